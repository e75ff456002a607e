#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;
struct b2Transform;

namespace engine {

class Physics2D;
class FieldVisitor;
class Rigidbody2D;

namespace physics_detail {
/// One convex piece of a collider in its body's frame: a polygon, a circle or a segment.
struct ShapePiece {
  enum Kind { Polygon, Circle, Segment } kind = Polygon;
  std::vector<Vec2> points;  // polygon corners, the circle's centre, or the segment's ends
  float radius = 0;
};
}  // namespace physics_detail

/// The shape part of a physics object. It belongs to the nearest Rigidbody2D at or above its
/// object (compound bodies); without one it is static where its transform puts it. Shapes follow
/// the transform's world scale.
class Collider2D : public Behaviour {
 public:
  /// Maps collider-local points into the body's frame.
  struct ShapeFrame {
    const Collider2D* collider;
    const b2Transform* body;
    Vec2 ToBody(Vec2 local) const;
    /// The factor lengths grow by (the larger of the two world scale axes).
    float RadiusScale() const;
  };

  Collider2D() { receivesContacts_ = false; }
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  /// Switching ends current contacts (their exits are sent) and starts anew as the other kind.
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  /// Used for the body's mass only when the body asks for automatic mass.
  float density() const { return density_; }
  void SetDensity(float density);

  /// The body this collider moves with, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  /// Whether a world point lies inside the shape (as last synchronised with the transform).
  bool OverlapPoint(Vec2 worldPoint) const;
  /// Whether the two colliders touch now.
  bool IsTouching(const Collider2D& other) const;
  std::uint32_t colliderId() const { return id_; }

  void Fields(FieldVisitor& v);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Appends the shape's pieces in the body's frame; the offset is the shape's to apply.
  virtual void BuildPieces(std::vector<physics_detail::ShapePiece>& out,
                           const ShapeFrame& frame) const = 0;
  /// Call when a shape property changes: the fixtures are rebuilt before the next step.
  void ShapeChanged() { shapeDirty_ = true; }

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  friend class ContactTracker;

  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
  Vec2 offset_;
  bool isTrigger_ = false;

  // Bridge state, owned by Physics2D.
  Physics2D* physics_ = nullptr;
  std::uint32_t id_ = 0;
  int slot_ = -1;  // index in the physics' collider list
  std::vector<b2Fixture*> fixtures_;
  b2Body* body_ = nullptr;     // the body the fixtures are on
  b2Body* ownBody_ = nullptr;  // this collider's static body, when it has no Rigidbody2D
  Rigidbody2D* rigidbody_ = nullptr;
  std::uint64_t syncedVersion_ = ~0ull;
  std::uint64_t attachEpoch_ = 0;
  Vec3 builtScale_;
  Vec2 builtRelPos_;
  float builtRelRot_ = 0;
  int builtLayer_ = 0;
  bool shapeDirty_ = true;
};

}  // namespace engine
