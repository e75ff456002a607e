/*
 * Makes the T-Rex jump when it enters this object's trigger. OnEnter finds its control, then lets
 * the configured direction decide: Left and Right need enough speed that way, while Twoway jumps
 * at any speed.
 */
#include "src/dinosaurs/PlayerJump.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/relays/Collider2DEvent.h"

namespace game {

void PlayerJump::Start() {
  Collider2DEvent::Get(object())->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnEnter(other); });
}

void PlayerJump::OnEnter(engine::Collider2D& other) {
  engine::Object& entering = other.object();
  if (!entering.CompareTag(Tag::kPlayer)) return;
  // The control may sit on the entering collider's object or on a parent; once found, it is kept
  // for later entries.
  if (!rex_) {
    T_RexControl* found = entering.GetComponent<T_RexControl>();
    if (!found) found = entering.GetComponentInParent<T_RexControl>();
    rex_ = engine::Ref<T_RexControl>(found);
  }
  T_RexControl* rex = rex_.get();
  if (!rex) return;
  const engine::Rigidbody2D* body = other.attachedRigidbody();
  const float vx = body ? body->velocity().x : 0;
  switch (_jumpDirection) {
    case JumpDirection::Left:
      if (vx < -kMinimumRunSpeed) rex->StartJump(velocity, time);
      break;
    case JumpDirection::Right:
      if (vx > kMinimumRunSpeed) rex->StartJump(velocity, time);
      break;
    // Only the sign of x follows the facing: a velocity of (5, 8) becomes (-5, 8) when facing
    // left. The other cases pass velocity unchanged.
    case JumpDirection::Twoway: {
      const float x = rex->Direction() == RexDirection::Left ? -velocity.x : velocity.x;
      rex->StartJump({x, velocity.y}, time);
      break;
    }
  }
}

}  // namespace game
