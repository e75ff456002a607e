/*
 * Turns the bar to one of two angles when the player leaves the trigger, chosen by the horizontal
 * speed at that moment.
 */
#include "src/mechanisms/RockerBar.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Tweeners.h"
#include "src/core/Tags.h"
#include "src/relays/Collider2DEvent.h"

namespace game {

void RockerBar::Start() {
  Collider2DEvent::Get(object())->Event_TriggerExit2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnExit(other); });
}

void RockerBar::OnExit(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer)) return;
  // From 0 the count goes to 1 and stays there, so only the first pass gets the quicker swing.
  if (passCount <= 0) {
    ++passCount;
    swingTime = kFirstSwing;
  } else {
    swingTime = kLaterSwing;
  }
  const engine::Rigidbody2D* body = other.attachedRigidbody();
  const float vx = body ? body->velocity().x : 0;
  if (engine::Object* bar = m_bar.get()) {
    // Leaving at a speed of 1 or more gives 60 degrees; slower, leftwards or without a body gives
    // 120.
    engine::TweenRotation* swing =
        engine::TweenRotation::Begin(*bar, swingTime, vx >= 1 ? 60 : 120);
    swing->ignoreTimeScale = false;
  }
}

}  // namespace game
