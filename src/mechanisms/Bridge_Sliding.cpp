/*
 * Sends a deck to its other end when the player enters the trigger there, carrying the T-Rex
 * along. Both triggers lead to `OnEnter`, each with the state in which it may act, and `state`
 * flips at the start of the move. The movement comes from the deck's own content tweens, while the
 * ride keeps time by `moveTime`.
 */
#include "src/mechanisms/Bridge_Sliding.h"

#include "engine/physics/Collider2D.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/MechanismParts.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/SoundNames.h"

namespace game {

void Bridge_Sliding::ListSounds(std::vector<std::string>& names) const {
  for (const char* name : {Sound::kMachineMoveEnd, Sound::kMachineMoveLoop})
    names.emplace_back(name);
}

void Bridge_Sliding::Fields(engine::FieldVisitor& v) {
  v("state", state);
  v("m_Bridge", m_Bridge);
  v("leftTrigger", leftTrigger);
  v("rightTrigger", rightTrigger);
  v("moveTime", moveTime);
  v("rex", rex);
}

void Bridge_Sliding::Start() {
  // The right trigger passes Left because it calls a deck that is still at the left end; the left
  // trigger is the mirror case.
  if (engine::Object* right = rightTrigger.get())
    Collider2DEvent::Get(*right)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& c) { OnEnter(c, SlidingState::Left); });
  if (engine::Object* left = leftTrigger.get())
    Collider2DEvent::Get(*left)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& c) { OnEnter(c, SlidingState::Right); });
}

void Bridge_Sliding::OnEnter(engine::Collider2D& other, SlidingState from) {
  if (!other.object().CompareTag(Tag::kPlayer) || state != from) return;
  engine::Object* deck = m_Bridge.get();
  if (!deck) return;
  const bool forward = from == SlidingState::Left;
  state = forward ? SlidingState::Right : SlidingState::Left;
  rex = engine::Ref<T_RexControl>(RexOfCollider(other));
  PlaySound(Sound::kMachineMoveLoop, true, kLoopVolume, kLoopPitch);
  PlayContentTweens(deck, forward);
  // `moveTime` isn't read from the tweens, so a change to their duration needs the same change
  // here. The callback captures nothing and so doesn't depend on the bridge.
  ride_.Begin(*this, *deck, rex.get(), moveTime, [] {
    StopSound(Sound::kMachineMoveLoop);
    PlaySound(Sound::kMachineMoveEnd);
  });
}

}  // namespace game
