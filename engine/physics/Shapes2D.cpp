/*
 * Turns the settings of each collider shape into pieces Box2D can take: convex polygons, circles
 * and segments, all in body coordinates. Setters store the new value and then call ShapeChanged;
 * BuildPieces later reads the stored values and appends to the caller's list. Points have the
 * collider's offset added first and go through the frame afterwards, so the offset is moved along
 * with the shape. Outlines that cannot be one Box2D polygon are cut into triangles.
 */
#include "engine/physics/Shapes2D.h"

#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldVisitor.h"

namespace engine {

using physics_detail::ShapePiece;

namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn, 0 on a line. With o (0,0), a (1,0) and b (0,1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum: positive for a counterclockwise outline, negative for a clockwise one.
float SignedArea(const std::vector<Vec2>& p) {
  float area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return 0.5f * area;
}

// Needs a, b, c counterclockwise. A point on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

ShapePiece Polygon(const std::vector<Vec2>& localPoints, Vec2 offset,
                   const Collider2D::ShapeFrame& frame) {
  ShapePiece piece;
  piece.kind = ShapePiece::Polygon;
  for (Vec2 p : localPoints) piece.points.push_back(frame.ToBody(p + offset));
  return piece;
}

}  // namespace

bool IsConvex(const std::vector<Vec2>& outline) {
  const std::size_t n = outline.size();
  if (n < 3) return false;
  float sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float c = Cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]);
    // Nearly straight corners have no turning direction to compare, so extra points along an edge
    // do not spoil the result.
    if (std::fabs(c) < 1e-9f) continue;
    if (sign == 0)
      sign = c;
    else if ((c > 0) != (sign > 0))
      return false;
  }
  // Still 0 when all the points lie on one line, which is no polygon.
  return sign != 0;
}

std::vector<std::array<Vec2, 3>> Triangulate(const std::vector<Vec2>& outline) {
  std::vector<std::array<Vec2, 3>> out;
  std::vector<Vec2> ring = outline;
  if (ring.size() < 3) return out;
  // The ear test below takes a positive cross product as a convex corner, which holds only for
  // counterclockwise order.
  if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  // Ear clipping: O(n^3) worst case, fine for the dozen corners a content outline has.
  std::size_t guard = ring.size() * ring.size();
  // Each pass cuts off one corner or ends the loop. An L shape with 6 corners loses 3 ears and
  // leaves a last triangle, 4 in all.
  while (ring.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const std::size_t n = ring.size();
      const Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;  // reflex corner
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j) {
        const Vec2 p = ring[j];
        // Compared by position, not index, so another corner lying on the same spot as one of the
        // ear's own does not block the cut.
        if (p == a || p == b || p == c) continue;
        empty = !InTriangle(p, a, b, c);
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      // The erase has shifted the later corners, so the search starts again from the first.
      break;
    }
    if (!clipped) break;  // self-intersecting outline: keep what we have
  }
  if (ring.size() == 3) out.push_back({ring[0], ring[1], ring[2]});
  return out;
}

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildPieces(std::vector<ShapePiece>& out, const ShapeFrame& frame) const {
  // The corners lie half a size either way: a size of (2, 1) spans -1 to 1 and -0.5 to 0.5.
  const float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
  out.push_back(Polygon({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, offset(), frame));
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildPieces(std::vector<ShapePiece>& out, const ShapeFrame& frame) const {
  ShapePiece piece;
  piece.kind = ShapePiece::Circle;
  piece.points.push_back(frame.ToBody(offset()));
  // A piece has a single radius, so a circle stays a circle whatever the frame's scale.
  piece.radius = radius_ * frame.RadiusScale();
  out.push_back(std::move(piece));
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildPieces(std::vector<ShapePiece>& out, const ShapeFrame& frame) const {
  // Box2D polygons must be convex and have a limited number of corners, so a convex outline above
  // the limit is cut up as well. Fewer than three points fail IsConvex and give no triangles,
  // hence no pieces.
  if (points_.size() <= b2_maxPolygonVertices && IsConvex(points_)) {
    out.push_back(Polygon(points_, offset(), frame));
    return;
  }
  for (const auto& tri : Triangulate(points_))
    out.push_back(Polygon({tri[0], tri[1], tri[2]}, offset(), frame));
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildPieces(std::vector<ShapePiece>& out, const ShapeFrame& frame) const {
  // Four points give three segments, as the last is not joined to the first. Writing i + 1 on the
  // left keeps an empty list from wrapping size() - 1 round to a huge number.
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    ShapePiece piece;
    piece.kind = ShapePiece::Segment;
    piece.points = {frame.ToBody(points_[i] + offset()), frame.ToBody(points_[i + 1] + offset())};
    out.push_back(std::move(piece));
  }
}

void BoxCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("size", size_);
}

void CircleCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("radius", radius_);
}

void PolygonCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("points", points_);
}

void EdgeCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("points", points_);
}

}  // namespace engine
