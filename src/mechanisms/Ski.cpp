/*
 * Runs a ski track whose state is held in which trigger colliders are on and whether the terrain
 * blocks. OnStart arms the end trigger, OnHave and OnNone hand over to each other as the ground
 * turns solid and passable, and OnEnd restores the starting state.
 */
#include "src/mechanisms/Ski.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/ContactHelpers.h"

namespace game {

void Ski::Listen(engine::Object* o, void (Ski::*handler)(engine::Collider2D&)) {
  if (!o) return;
  // The player tag is tested here for all four handlers, so they can act on a contact without
  // checking it again.
  Collider2DEvent::Get(*o)->Event_TriggerEnter2D.Add(
      this, [this, handler](engine::Object&, engine::Collider2D& other) {
        if (other.object().CompareTag(Tag::kPlayer)) (this->*handler)(other);
      });
}

void Ski::Start() {
  Listen(&object(), &Ski::OnStart);
  Listen(haveTrigger.get(), &Ski::OnHave);
  Listen(noneTrigger.get(), &Ski::OnNone);
  Listen(endTrigger.get(), &Ski::OnEnd);
}

void Ski::OnStart(engine::Collider2D& other) {
  T_RexControl* rex = other.object().GetComponentInParent<T_RexControl>();
  if (!rex) return;
  rex_ = engine::Ref<T_RexControl>(rex);
  contact::SetColliderOn(&object(), false);
  contact::SetColliderOn(endTrigger.get(), true);
  rex->StartSkiJump();
}

void Ski::OnHave(engine::Collider2D&) {
  contact::SetColliderOn(haveTrigger.get(), false);
  contact::SetColliderOn(noneTrigger.get(), true);
  contact::SetTrigger(terrain.get(), false);
}

void Ski::OnNone(engine::Collider2D&) {
  contact::SetColliderOn(noneTrigger.get(), false);
  contact::SetColliderOn(haveTrigger.get(), true);
  contact::SetTrigger(terrain.get(), true);
}

// Sets every collider outright instead of toggling, so the result is the same whether the T-Rex
// arrives with the ground solid or passable.
void Ski::OnEnd(engine::Collider2D&) {
  contact::SetColliderOn(endTrigger.get(), false);
  contact::SetColliderOn(&object(), true);
  contact::SetTrigger(terrain.get(), true);
  contact::SetColliderOn(noneTrigger.get(), false);
  contact::SetColliderOn(haveTrigger.get(), true);
}

}  // namespace game
