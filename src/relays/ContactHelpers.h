#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Drawable.h"

namespace game {

/// Small shared steps of the level pieces that react to the T-Rex: who touched, and the
/// switches they flip on their own parts. Each does nothing on a missing part.
namespace contact {

/// A collision counts as the T-Rex's when the collider's object or the body it hangs on is
/// tagged `tag` (the T-Rex's body colliders sit on children of its tagged root).
inline bool CollidedWith(const engine::Collision2D& c, const char* tag) {
  if (c.gameObject && c.gameObject->CompareTag(tag)) return true;
  return c.rigidbody && c.rigidbody->object().CompareTag(tag);
}

inline void SetColliderOn(engine::Object* o, bool on) {
  if (!o) return;
  if (auto* c = o->GetComponent<engine::Collider2D>()) c->SetEnabled(on);
}

inline void SetTrigger(engine::Object* o, bool trigger) {
  if (!o) return;
  if (auto* c = o->GetComponent<engine::Collider2D>()) c->SetIsTrigger(trigger);
}

inline void SetSortingOrder(engine::Object* o, int order) {
  if (!o) return;
  if (auto* d = o->GetComponentInChildren<engine::Drawable>(true)) d->sortingOrder = order;
}

inline engine::Rigidbody2D* BodyOf(engine::Object* o) {
  return o ? o->GetComponent<engine::Rigidbody2D>() : nullptr;
}

inline void MakeDynamic(engine::Object* o) {
  if (auto* rb = BodyOf(o)) rb->SetBodyType(engine::BodyType2D::Dynamic);
}

inline void Push(engine::Object* o, engine::Vec2 force, float torque = 0) {
  auto* rb = BodyOf(o);
  if (!rb) return;
  rb->AddForce(force);
  if (torque != 0) rb->AddTorque(torque);
}

}  // namespace contact
}  // namespace game
