/*
 * Lets the deck down when the T-Rex's head enters the switch, whose own collider goes off first so
 * that it works once.
 */
#include "src/mechanisms/Bridge_Blue.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/DeckRide.h"
#include "src/mechanisms/MechanismParts.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void Bridge_Blue::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayerHead)) return;
  SetCollider(&object(), false);
  if (T_RexControl* rex = RexOfCollider(other)) rex->StartKnock();
  // The delayed call holds the deck by Ref, not this component, so either may be destroyed during
  // the wait.
  engine::Ref<engine::Object> deck = bridge;
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(kTurnDelay, [deck] {
      if (engine::Object* d = deck.get()) TweenLocalRotation(d, kTurnTime, 0);
      PlaySound(Sound::kHandleTurn);
    });
}

}  // namespace game
