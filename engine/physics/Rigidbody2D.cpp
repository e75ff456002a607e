/*
 * Keeps the component's own copy of every physics setting and passes it on to a Box2D body when
 * there is one. Setters store the value first and touch body_ second, so a call made before the
 * body exists still leaves its value in the field. Getters for motion and position prefer the live
 * body, because the simulation changes it without updating the fields. Angles are degrees on this
 * side and radians in Box2D, and are converted where they cross over.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include "engine/core/Object.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {
b2BodyType ToB2Type(BodyType2D type) {
  switch (type) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
  }
  // Only a value outside the three enumerators gets here; it is treated as dynamic, the same as
  // the field's default.
  return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // A component that was never registered still has a null physics_ and slot -1 and skips the
  // call. OnDisable and OnDestroy use the same guard, since any of the three may be the one that
  // ends a registration.
  if (physics_ && slot_ >= 0) physics_->Unregister(*this);
}

void Rigidbody2D::Awake() {}

void Rigidbody2D::Fields(FieldVisitor& v) {
  v("bodyType", bodyType_);
  v("mass", mass_);
  v("useAutoMass", useAutoMass_);
  v("gravityScale", gravityScale_);
  v("drag", drag_);
  v("angularDrag", angularDrag_);
  v("constraints", constraints_);
  v("simulated", simulated_);
  v("velocity", velocity_);
  v("angularVelocity", angularVelocity_);
  // Loaded values reach a body that already exists at the next step.
  massDirty_ = true;
  if (body_) {
    // Handing each field back to its own setter pushes it to the body at once. SetGravityScale
    // also wakes the body.
    SetGravityScale(gravityScale_);
    SetDrag(drag_);
    SetAngularDrag(angularDrag_);
    SetConstraints(constraints_);
  }
}

void Rigidbody2D::OnEnable() {
  // A runtime without physics is allowed: the setters then only fill the fields.
  if (Physics2D* p = Physics2D::Of(runtime())) {
    p->Register(*this);
    p->TopologyChanged();
  }
}

void Rigidbody2D::OnDisable() {
  if (physics_ && slot_ >= 0) physics_->Unregister(*this);
}

void Rigidbody2D::OnDestroy() {
  if (physics_ && slot_ >= 0) physics_->Unregister(*this);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (body_) {
    body_->SetType(ToB2Type(type));
    if (type != BodyType2D::Static) body_->SetAwake(true);
    // Box2D works the mass out from the fixtures again when the type changes, so the mass asked
    // for has to be put back on a body that has become dynamic.
    massDirty_ = true;
    ApplyMass();
  }
}

Vec2 Rigidbody2D::velocity() const {
  return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) {
    body_->SetLinearVelocity(ToB2(v));
    // A zero velocity leaves a sleeping body asleep.
    if (v.SqrLength() > 0) body_->SetAwake(true);
  }
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * Mathf::kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) {
    body_->SetAngularVelocity(degreesPerSecond * Mathf::kDeg2Rad);
    if (degreesPerSecond != 0) body_->SetAwake(true);
  }
}

float Rigidbody2D::mass() const {
  // With automatic mass on, a static or kinematic body reads 0, because Box2D gives mass only to
  // dynamic ones.
  if (body_ && useAutoMass_) return body_->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float mass) {
  // Zero, negative and NaN values all fail the comparison and become 1e-4, so this setter never
  // stores a mass that cannot be divided by.
  mass_ = mass > 1e-4f ? mass : 1e-4f;
  massDirty_ = true;
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  useAutoMass_ = on;
  massDirty_ = true;
  ApplyMass();
}

void Rigidbody2D::ApplyMass() {
  if (!body_) return;
  massDirty_ = false;
  if (body_->GetType() != b2_dynamicBody) return;
  // Drops any mass set earlier, so the data read below is the fixtures' own. With automatic mass
  // on, this is already the final result.
  body_->ResetMassData();
  if (useAutoMass_) return;
  b2MassData md;
  body_->GetMassData(&md);
  // Keep the shape's distribution of mass, scaled to the mass asked for.
  if (md.mass > 0) {
    // Inertia grows in proportion to mass, so a shape of mass 2 and inertia 0.5 that is asked to
    // weigh 6 gets 0.5 * 6 / 2 = 1.5. The centre of mass stays where it is.
    md.I *= mass_ / md.mass;
  } else {
    // The fixtures give no mass to scale from, so the body gets a made-up inertia about its origin
    // (0.1 for mass 1) and can still be turned by a torque.
    md.center.SetZero();
    md.I = mass_ * 0.1f;
  }
  md.mass = mass_;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // A sleeping body is not moved by gravity, so without this it would hang on under the old
    // scale.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetConstraints(int constraints) {
  constraints_ = constraints;
  // Only the rotation bit goes to Box2D, which has no lock for a single axis of movement; the
  // position bits are just stored here.
  if (body_) body_->SetFixedRotation((constraints & kFreezeRotation) != 0);
}

void Rigidbody2D::SetSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  if (!body_) return;
  body_->SetEnabled(on);
  if (!on && physics_)
    for (Collider2D* c : colliders_) physics_->ForgetContacts(*c);
}

Vec2 Rigidbody2D::position() const {
  return body_ ? FromB2(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * Mathf::kRad2Deg : transform().rotation();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // A force is not kept in any field, so a missing body is asked for right away. If there is still
  // none after the sync, the force is dropped.
  if (!body_ && physics_) physics_->Sync();
  if (!body_) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter(ToB2(force), true);
  else
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!body_ && physics_) physics_->Sync();
  if (!body_) return;
  // A force acts over the coming step, while an impulse changes the velocity at once. Applied away
  // from the centre of mass, either one also turns the body.
  if (mode == ForceMode2D::Force)
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  else
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ && physics_) physics_->Sync();
  if (!body_) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyTorque(torque, true);
  else
    body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
  // Only the target is recorded, so a second call before the next step replaces the first.
  moveTarget_ = position;
  moving_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  rotateTarget_ = degrees;
  rotating_ = true;
}

// A component without a body counts as awake.
bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace engine
