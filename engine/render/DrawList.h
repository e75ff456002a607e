#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Transform;

/// A texture the renderer knows: an atlas page, a text image, a loaded picture. 0 is "no
/// texture": the triangles are filled with their vertex colours only.
using TextureId = std::uint32_t;

/// One corner of a triangle. `position` is in the world units of the camera that draws it (UI
/// objects: the UI camera's units); `uv` is 0..1 across the texture, (0, 0) top-left as in the
/// image file. `color` multiplies the texture (straight alpha).
struct Vertex {
  Vec2 position;
  Color color = Color::White();
  Vec2 uv;
};

/// An axis-aligned box in world units.
struct Bounds2 {
  Vec2 min, max;

  bool Overlaps(const Bounds2& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  void Encapsulate(Vec2 p);
  /// A box around one point; grow it with Encapsulate.
  static Bounds2 At(Vec2 p) { return {p, p}; }
};

/// A 2D affine map (columns ex, ey and the origin). `Of(transform)` maps an object's local
/// x/y to world x/y, with rotation, scale and flips up the hierarchy.
struct Affine2 {
  Vec2 ex{1, 0}, ey{0, 1}, origin{};

  Vec2 Apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
  static Affine2 Of(const Transform& transform);
};

enum class BlendMode : std::uint8_t { Alpha, Additive };

/// Draw order, compared field by field: sorting layer, then order in layer, then depth (larger
/// z is farther away, so drawn first), then the drawable that submitted it, then submission.
struct SortKey {
  int layer = 0;
  int order = 0;
  float depth = 0;
};

/// What a batch of triangles is drawn with.
struct DrawState {
  SortKey key;
  TextureId texture = 0;
  BlendMode blend = BlendMode::Alpha;
  /// When set, nothing outside `clip` (world units) is drawn.
  bool clipped = false;
  Bounds2 clip;
};

/// The triangles one frame draws, filled by every visible Drawable's Draw() and then sorted and
/// drawn by each camera whose culling mask takes the item's layer bit. Items keep what they are
/// given by value, so a drawable may reuse its buffers the moment a call returns.
class DrawList {
 public:
  struct Item {
    DrawState state;
    std::uint32_t layerBit = 1;  // 1 << object layer
    std::uint64_t sequence = 0;  // drawable serial << 20 | submission, the last tie-break
    std::uint32_t firstIndex = 0, indexCount = 0;
  };

  /// Triangles from `vertices`; `indices` in threes (empty: every three vertices are one).
  void AddTriangles(const DrawState& state, std::span<const Vertex> vertices,
                    std::span<const int> indices = {});
  /// A quad given by its corners in order around it (bottom-left, bottom-right, top-right,
  /// top-left of the image, whatever the flips).
  void AddQuad(const DrawState& state, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);
  /// An untextured quad.
  void AddRect(const DrawState& state, Bounds2 rect, Color color);

  void Clear();
  bool empty() const { return items_.empty(); }
  const std::vector<Item>& items() const { return items_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  /// Sorts the items into drawing order (stable for equal keys by their sequence).
  void Sort();

  // Set by the renderer around each Drawable::Draw call.
  void BeginDrawable(std::uint32_t layerBit, std::uint64_t serial) {
    layerBit_ = layerBit;
    serial_ = serial;
    submission_ = 0;
  }

 private:
  std::vector<Item> items_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::uint32_t layerBit_ = 1;
  std::uint64_t serial_ = 0;
  std::uint32_t submission_ = 0;
};

}  // namespace engine
