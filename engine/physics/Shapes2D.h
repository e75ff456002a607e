#pragma once

#include <array>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle of `size` centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  void Fields(FieldVisitor& v);

 protected:
  void BuildPieces(std::vector<physics_detail::ShapePiece>& out,
                   const ShapeFrame& frame) const override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  void Fields(FieldVisitor& v);

 protected:
  void BuildPieces(std::vector<physics_detail::ShapePiece>& out,
                   const ShapeFrame& frame) const override;

 private:
  float radius_ = 0.5f;
};

/// A closed outline; concave outlines are cut into triangles.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

  void Fields(FieldVisitor& v);

 protected:
  void BuildPieces(std::vector<physics_detail::ShapePiece>& out,
                   const ShapeFrame& frame) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

/// An open line of segments, solid from both sides.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

  void Fields(FieldVisitor& v);

 protected:
  void BuildPieces(std::vector<physics_detail::ShapePiece>& out,
                   const ShapeFrame& frame) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

/// Cuts a simple polygon (either winding) into triangles by ear clipping.
std::vector<std::array<Vec2, 3>> Triangulate(const std::vector<Vec2>& outline);
bool IsConvex(const std::vector<Vec2>& outline);

}  // namespace engine
