#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class FieldVisitor;

/// A strip through points (ropes, chains, pointers): width and colour blend from the start to
/// the end; corners are mitred (up to twice the width, then cut flat).
class LineRenderer : public Drawable {
 public:
  std::vector<Vec2> points;
  /// Points in world units; off: in the object's local space.
  bool useWorldSpace = true;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::White(), endColor = Color::White();
  bool loop = false;

  void SetPosition(int index, Vec2 point) {
    if (index >= 0 && index < static_cast<int>(points.size())) points[index] = point;
  }
  void SetPositionCount(int count) { points.resize(count > 0 ? count : 0); }

  void Fields(FieldVisitor& v);

  bool WorldBounds(Bounds2& out) const override;
  void Draw(DrawList& list) override;

 private:
  std::vector<Vec2> WorldPoints() const;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
