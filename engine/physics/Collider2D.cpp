/*
 * Keeps a collider's settings and carries changes over to Box2D. Friction and bounciness go
 * straight onto the live fixtures, while changes to offset, density or trigger kind mark the shape
 * dirty for a later rebuild. Enabling registers the collider with Physics2D; disabling, destroying
 * or deleting it unregisters it if it still holds a slot.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

Vec2 Collider2D::ShapeFrame::ToBody(Vec2 local) const {
  const Vec2 world = collider->transform().TransformPoint(Vec3(local)).xy();
  // b2MulT applies the inverse of the body's transform: world point (12, 1) seen from an unrotated
  // body at (10, 0) is (2, 1).
  return physics_detail::FromB2(b2MulT(*body, physics_detail::ToB2(world)));
}

float Collider2D::ShapeFrame::RadiusScale() const {
  const Vec3 s = collider->transform().lossyScale();
  // Mirroring makes a scale negative, so signs are dropped: (-3, 2) gives 3.
  return std::max(std::fabs(s.x), std::fabs(s.y));
}

Collider2D::~Collider2D() {
  if (physics_ && slot_ >= 0) physics_->Unregister(*this);
}

void Collider2D::Awake() {}

void Collider2D::Fields(FieldVisitor& v) {
  v("isTrigger", isTrigger_);
  v("offset", offset_);
  v("friction", friction_);
  v("bounciness", bounciness_);
  v("density", density_);
  // The visitor may have written new values, which reach the fixtures only through a rebuild.
  ShapeChanged();
}

void Collider2D::OnEnable() {
  if (Physics2D* p = Physics2D::Of(runtime())) p->Register(*this);
}

void Collider2D::OnDisable() {
  if (physics_ && slot_ >= 0) physics_->Unregister(*this);
}

void Collider2D::OnDestroy() {
  if (physics_ && slot_ >= 0) physics_->Unregister(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (physics_ && slot_ >= 0) {
    // Old contacts end now, with their exits; the new kind begins in the next step.
    physics_->DestroyFixtures(*this);
    physics_->ForgetContacts(*this);
  }
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider2D::SetDensity(float density) {
  density_ = std::max(density, 0.0f);
  ShapeChanged();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  // The transform may have moved since the last step, so fixtures are brought up to date first. A
  // collider without fixtures contains no point.
  if (physics_) physics_->Sync();
  const b2Vec2 p = physics_detail::ToB2(worldPoint);
  return std::any_of(fixtures_.begin(), fixtures_.end(),
                     [&](const b2Fixture* f) { return f->TestPoint(p); });
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  return physics_ && physics_->Touching(*this, other);
}

}  // namespace engine
