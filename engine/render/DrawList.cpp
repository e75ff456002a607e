/*
 * Gathers triangles into one shared vertex array and one index array, with an item per call
 * recording its run of indices, its state and its place in the order. AddRect goes through
 * AddQuad, and AddQuad through AddTriangles, which alone appends to the arrays. Indices are stored
 * already offset into the shared vertices, so Sort moves only items and leaves both arrays as they
 * are.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void Bounds2::Encapsulate(Vec2 p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

Affine2 Affine2::Of(const Transform& transform) {
  Affine2 m;
  transform.WorldAxes(m.ex, m.ey, m.origin);
  return m;
}

void DrawList::AddTriangles(const DrawState& state, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
  if (vertices.empty()) return;
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  Item item;
  item.state = state;
  item.layerBit = layerBit_;
  // The serial sits above the low 20 bits, so a drawable's submissions stay together: serial 3,
  // submission 2 gives 3145730.
  item.sequence = (serial_ << 20) | submission_++;
  item.firstIndex = static_cast<std::uint32_t>(indices_.size());
  const int count = static_cast<int>(vertices.size());
  if (indices.empty()) {
    // Leftover vertices short of a triangle are ignored: 7 vertices make two triangles.
    for (int i = 0; i + 2 < count; i += 3)
      indices_.insert(indices_.end(), {base + i, base + i + 1, base + i + 2});
  } else {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      // An index outside the given vertices would read another drawable's corners.
      if (indices[i] < 0 || indices[i + 1] < 0 || indices[i + 2] < 0 || indices[i] >= count ||
          indices[i + 1] >= count || indices[i + 2] >= count)
        continue;
      indices_.insert(indices_.end(),
                      {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
    }
  }
  item.indexCount = static_cast<std::uint32_t>(indices_.size()) - item.firstIndex;
  // With no triangle kept, no item is added; the vertices stay unreferenced until Clear.
  if (item.indexCount > 0) items_.push_back(item);
}

void DrawList::AddQuad(const DrawState& state, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                       Color color) {
  const Vertex v[4] = {{corners[0], color, uvs[0]},
                       {corners[1], color, uvs[1]},
                       {corners[2], color, uvs[2]},
                       {corners[3], color, uvs[3]}};
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(state, v, kIdx);
}

void DrawList::AddRect(const DrawState& state, Bounds2 rect, Color color) {
  const Vec2 corners[4] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
  // v is 1 at rect.min because uv counts down from the image's top.
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  AddQuad(state, corners, uvs, color);
}

void DrawList::Clear() {
  items_.clear();
  vertices_.clear();
  indices_.clear();
  submission_ = 0;
}

void DrawList::Sort() {
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.state.key.layer != b.state.key.layer) return a.state.key.layer < b.state.key.layer;
    if (a.state.key.order != b.state.key.order) return a.state.key.order < b.state.key.order;
    if (a.state.key.depth != b.state.key.depth) return a.state.key.depth > b.state.key.depth;
    // std::sort keeps no order among equals, so the sequence has to settle ties.
    return a.sequence < b.sequence;
  });
}

}  // namespace engine
