#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

class Collider2D;
class Physics2D;
class FieldVisitor;

/// Puts its object under the physics simulation. Colliders on this object and below it (down to
/// the next Rigidbody2D) make up its shape. Velocities are in world units per second, angular
/// velocity in degrees per second (counterclockwise positive). The body is written back to the
/// transform after every step; moving the transform teleports the body.
class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  BodyType2D bodyType() const { return bodyType_; }
  /// May change at any time, also from a contact handler.
  void SetBodyType(BodyType2D type);
  bool isKinematic() const { return bodyType_ == BodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic);
  }

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Mass in kilograms. With automatic mass off (the default) the body weighs this whatever
  /// its shape; with it on, mass comes from the colliders' density and area.
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool on);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  int constraints() const { return constraints_; }
  /// RigidbodyConstraints2D bits.
  void SetConstraints(int constraints);
  /// Off: the body leaves the simulation (no contacts, no gravity) but keeps its state.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  /// World position and rotation of the body (its transform's, between steps).
  Vec2 position() const;
  float rotation() const;

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  /// Moves to `position` during the next step, pushing what is in the way (kinematic bodies
  /// sweep there; the velocity the body had comes back afterwards).
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  bool IsSleeping() const;
  void WakeUp();

  void Fields(FieldVisitor& v);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2D;
  friend class Collider2D;
  friend class HingeJoint2D;

  void ApplyMass();

  BodyType2D bodyType_ = BodyType2D::Dynamic;
  Vec2 velocity_;
  float angularVelocity_ = 0;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  int constraints_ = kFreezeNone;
  bool simulated_ = true;

  // Bridge state, owned by Physics2D.
  Physics2D* physics_ = nullptr;
  int slot_ = -1;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  std::uint64_t syncedVersion_ = ~0ull;
  bool massDirty_ = true;
  bool moving_ = false;
  bool rotating_ = false;
  Vec2 moveTarget_;
  float rotateTarget_ = 0;
  Vec2 savedVelocity_;
  float savedAngular_ = 0;
  Vec2 frozenPosition_;
};

}  // namespace engine
