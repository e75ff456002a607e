/*
 * Listens for the head on its own trigger and, at the first contact, rights the bridge and moves
 * the stone. The colliders of this trigger and of bridgeTrigger go off as well.
 */
#include "src/dinosaurs/BackTrigger.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Tweeners.h"
#include "src/core/Tags.h"
#include "src/relays/Collider2DEvent.h"

namespace game {

void BackTrigger::Start() {
  Collider2DEvent::Get(object())->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnEnter(other); });
}

void BackTrigger::OnEnter(engine::Collider2D& other) {
  if (fired_ || !other.object().CompareTag(Tag::kPlayerHead)) return;
  // Set before the colliders go off, so a second contact reported in the same step does nothing.
  fired_ = true;
  if (auto* own = object().GetComponent<engine::Collider2D>()) own->SetEnabled(false);
  if (engine::Object* t = bridgeTrigger.get())
    if (auto* c = t->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
  if (engine::Object* b = bridge.get()) engine::TweenRotation::Begin(*b, kTurnSeconds, 0);
  // The stone jumps at once, while the bridge takes 0.4 s to turn to angle 0.
  if (engine::Object* s = bigStone.get()) s->transform().SetLocalPosition({-0.25f, -5, 0});
}

}  // namespace game
