/*
 * Moves two hanging decks through one shared handler. Start binds each of the four triggers to
 * OnEnter with flags for the deck and the direction. OnEnter checks the tag and the state, starts
 * the tweens and the loop sound, then gives the deck's own DeckRide the rider and the duration.
 */
#include "src/mechanisms/Bridge_Hang.h"

#include "engine/physics/Collider2D.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/MechanismParts.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/SoundNames.h"

namespace game {

void Bridge_Hang::ListSounds(std::vector<std::string>& names) const {
  for (const char* name : {Sound::kMachineMoveEnd, Sound::kMachineMoveLoop})
    names.emplace_back(name);
}

void Bridge_Hang::Fields(engine::FieldVisitor& v) {
  v("smallState", smallState);
  v("bigState", bigState);
  v("smallBridge", smallBridge);
  v("smallRope", smallRope);
  v("bigBridge", bigBridge);
  v("bigRope", bigRope);
  v("bigPoint", bigPoint);
  v("sLTrigger", sLTrigger);
  v("sRTrigger", sRTrigger);
  v("bLTrigger", bLTrigger);
  v("bRTrigger", bRTrigger);
  v("rex", rex);
}

void Bridge_Hang::Start() {
  auto listen = [this](engine::Object* trigger, bool big, bool lift) {
    if (!trigger) return;
    Collider2DEvent::Get(*trigger)->Event_TriggerEnter2D.Add(
        this, [this, big, lift](engine::Object&, engine::Collider2D& c) { OnEnter(c, big, lift); });
  };
  listen(sRTrigger.get(), false, true);
  listen(sLTrigger.get(), false, false);
  listen(bRTrigger.get(), true, true);
  listen(bLTrigger.get(), true, false);
}

void Bridge_Hang::OnEnter(engine::Collider2D& other, bool big, bool lift) {
  if (!other.object().CompareTag(Tag::kPlayer)) return;
  LiftState& state = big ? bigState : smallState;
  // A deck must be at the opposite end to move. After the small right trigger sets Up, entering it
  // again does nothing until the small left trigger has set Down.
  if (state != (lift ? LiftState::Down : LiftState::Up)) return;
  engine::Object* deck = (big ? bigBridge : smallBridge).get();
  if (!deck) return;
  state = lift ? LiftState::Up : LiftState::Down;
  // Both decks write this one reference, so it names the T-Rex of the latest move.
  rex = engine::Ref<T_RexControl>(RexOfCollider(other));
  PlayContentTweens(deck, lift);
  PlayContentTweens((big ? bigRope : smallRope).get(), lift);
  if (big) PlayContentTweens(bigPoint.get(), lift);
  PlaySound(Sound::kMachineMoveLoop, true, kLoopVolume, big ? kBigPitch : kSmallPitch);
  DeckRide& ride = big ? bigRide_ : smallRide_;
  // The callback captures nothing, so it needs neither this component nor the deck to be alive.
  ride.Begin(*this, *deck, rex.get(), big ? kBigRide : kSmallRide, [] {
    StopSound(Sound::kMachineMoveLoop);
    PlaySound(Sound::kMachineMoveEnd, false, kEndVolume);
  });
}

}  // namespace game
