#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2RevoluteJoint;
class b2Body;

namespace engine {

class Physics2D;
class FieldVisitor;
class Rigidbody2D;

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 0;
  template <class V>
  void Fields(V& v) {
    v("min", min);
    v("max", max);
  }
};

struct JointMotor2D {
  float motorSpeed = 0;  // degrees per second
  float maxMotorTorque = 10000;
  template <class V>
  void Fields(V& v) {
    v("motorSpeed", motorSpeed);
    v("maxMotorTorque", maxMotorTorque);
  }
};

/// Pins this object's Rigidbody2D to another body, or to a point in the world, letting it turn
/// about the anchor. Angles are counterclockwise, of this body relative to the connected one
/// (or to the world), zero where the joint was made.
class HingeJoint2D : public Behaviour {
 public:
  HingeJoint2D() { receivesContacts_ = false; }
  ~HingeJoint2D() override;

  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  /// In this object's local space.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor);
  /// In the connected body's local space, or a world point without a connected body.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 anchor);
  /// On (the default): the connected anchor is worked out to sit where the anchor is now.
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;

  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D motor);

  /// Degrees, and degrees per second.
  float jointAngle() const;
  float jointSpeed() const;

  void Fields(FieldVisitor& v);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2D;

  void Rebuild() { dirty_ = true; }

  Ref<Rigidbody2D> connectedBody_;
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;

  Physics2D* physics_ = nullptr;
  int slot_ = -1;
  b2RevoluteJoint* joint_ = nullptr;
  b2Body* builtA_ = nullptr;
  b2Body* builtB_ = nullptr;
  bool dirty_ = true;
};

}  // namespace engine
