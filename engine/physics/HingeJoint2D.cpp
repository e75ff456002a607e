/*
 * Holds the settings of a revolute joint and passes them on in two ways. Limits and motor go
 * straight to the live Box2D joint when there is one, while a change of body or anchor only marks
 * the joint dirty, and Physics2D builds a new one at its next Sync. Enabling registers the
 * component with Physics2D, which creates the Box2D joint and fills in joint_; unregistering
 * destroys that joint again.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

HingeJoint2D::~HingeJoint2D() {
  // Unregister sets slot_ to -1, so a joint already taken out by OnDisable or OnDestroy is not
  // removed twice.
  if (physics_ && slot_ >= 0) physics_->Unregister(*this);
}

void HingeJoint2D::OnEnable() {
  if (Physics2D* p = Physics2D::Of(runtime())) p->Register(*this);
}

void HingeJoint2D::OnDisable() {
  if (physics_ && slot_ >= 0) physics_->Unregister(*this);
}

void HingeJoint2D::OnDestroy() {
  if (physics_ && slot_ >= 0) physics_->Unregister(*this);
}

void HingeJoint2D::Fields(FieldVisitor& v) {
  v("connectedBody", connectedBody_);
  v("anchor", anchor_);
  v("connectedAnchor", connectedAnchor_);
  v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
  v("enableCollision", enableCollision);
  v("useLimits", useLimits_);
  v("limits", limits_);
  v("useMotor", useMotor_);
  v("motor", motor_);
  Rebuild();
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  Rebuild();
}

void HingeJoint2D::SetAnchor(Vec2 anchor) {
  anchor_ = anchor;
  Rebuild();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  // If this stayed on, SyncJoint would overwrite the given point with one worked out from the
  // anchor.
  autoConfigureConnectedAnchor = false;
  Rebuild();
}

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  if (joint_) joint_->EnableLimit(on);
}

// Box2D needs lower <= upper, so the bounds are put in order: min 30 and max -30 become -30 to 30
// degrees.
void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  limits_ = limits;
  if (joint_)
    joint_->SetLimits(std::min(limits.min, limits.max) * Mathf::kDeg2Rad,
                      std::max(limits.min, limits.max) * Mathf::kDeg2Rad);
}

void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (joint_) {
    joint_->EnableMotor(on);
    joint_->GetBodyB()->SetAwake(true);
  }
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
  motor_ = motor;
  if (joint_) {
    joint_->SetMotorSpeed(motor.motorSpeed * Mathf::kDeg2Rad);
    joint_->SetMaxMotorTorque(motor.maxMotorTorque);
    joint_->GetBodyB()->SetAwake(true);
  }
}

float HingeJoint2D::jointAngle() const {
  return joint_ ? joint_->GetJointAngle() * Mathf::kRad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
  return joint_ ? joint_->GetJointSpeed() * Mathf::kRad2Deg : 0.0f;
}

}  // namespace engine
