/*
 * Turns a list of points into a ribbon of triangles whose width and colour blend along its length.
 * WorldPoints gives WorldBounds and Draw the same world-space path, so the box and the drawn
 * ribbon agree. Draw rebuilds its vertex and index buffers on each call before handing them to the
 * draw list.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void LineRenderer::Fields(FieldVisitor& v) {
  DrawableFields(v);
  v("points", points);
  v("useWorldSpace", useWorldSpace);
  v("startWidth", startWidth);
  v("endWidth", endWidth);
  v("startColor", startColor);
  v("endColor", endColor);
  v("loop", loop);
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> out = points;
  if (!useWorldSpace) {
    const Affine2 m = Affine2::Of(transform());
    for (Vec2& p : out) p = m.Apply(p);
  }
  // Repeating the first point closes the loop; with only two points it would just retrace the same
  // segment.
  if (loop && out.size() > 2) out.push_back(out.front());
  return out;
}

bool LineRenderer::WorldBounds(Bounds2& out) const {
  if (points.size() < 2) return false;
  const auto pts = WorldPoints();
  out = Bounds2::At(pts[0]);
  for (Vec2 p : pts) out.Encapsulate(p);
  // A mitre scales half the width by at most 2, so padding by the full width covers it: 0.1 wide
  // gives 0.05 * 2 = 0.1.
  const float pad = std::max(startWidth, endWidth);
  out.min -= Vec2{pad, pad};
  out.max += Vec2{pad, pad};
  return true;
}

void LineRenderer::Draw(DrawList& list) {
  const auto pts = WorldPoints();
  const int n = static_cast<int>(pts.size());
  if (n < 2) return;
  vertices_.clear();
  indices_.clear();
  float total = 0;
  std::vector<float> along(n, 0.0f);
  for (int i = 1; i < n; ++i) along[i] = total += Vec2::Distance(pts[i - 1], pts[i]);
  for (int i = 0; i < n; ++i) {
    const Vec2 in = i > 0 ? (pts[i] - pts[i - 1]).Normalized() : Vec2{};
    const Vec2 out = i + 1 < n ? (pts[i + 1] - pts[i]).Normalized() : Vec2{};
    Vec2 dir = (in + out).Normalized();
    // Segments that double back cancel to zero, so one segment's own direction stands in.
    if (dir.SqrLength() == 0) dir = out.SqrLength() > 0 ? out : in;
    const Vec2 normal{-dir.y, dir.x};
    // The miter keeps the strip's width across a bend; cap it so sharp turns stay short.
    float scale = 1;
    const Vec2 seg = out.SqrLength() > 0 ? out : in;
    const float cosHalf = Vec2::Dot(normal, Vec2{-seg.y, seg.x});
    // A 90 degree turn has cosHalf 0.707 and scale 1.41; from 120 degrees on, the scale stays at
    // 2.
    if (cosHalf > 0.5f)
      scale = 1 / cosHalf;
    else
      scale = 2;
    // When all points coincide, total is 0 and must not be a divisor.
    const float t = total > 0 ? along[i] / total : 0;
    const float half = Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f * scale;
    const Color c = Lerp(startColor, endColor, t);
    vertices_.push_back({pts[i] + normal * half, c, {t, 0}});
    vertices_.push_back({pts[i] - normal * half, c, {t, 1}});
    if (i > 0) {
      const int a = 2 * (i - 1);
      indices_.insert(indices_.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
  }
  DrawState state;
  state.key = key();
  list.AddTriangles(state, vertices_, indices_);
}

}  // namespace engine
