/*
 * Opens a pit and lifts a caged dinosaur out of it once the lever hands control to Release.
 * MissingContent asks the Hoist check first and then names the first absent reference. Release
 * runs as one timed sequence: camera over, doors apart, lift up, then SeeFriendsOff with the
 * dinosaur. Its steps are spaced by waits that match the tween lengths, so changing one duration
 * means changing its partner.
 */
#include "src/mechanisms/Cage_Hoist.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/services/CageSounds.h"

namespace game {

using engine::Wait;

void Cage_Hoist::ListSounds(std::vector<std::string>& names) const {
  LeverCage::ListSounds(names);
  for (const char* name : {Sound::kBridgeEnd, Sound::kMachineMove, Sound::kSmallGearLoop})
    names.emplace_back(name);
}

void Cage_Hoist::Fields(engine::FieldVisitor& v) {
  HoistFields(v);
  LeverFields(v);
  v("leftDoor", leftDoor);
  v("rightDoor", rightDoor);
  v("ground", ground);
  v("_dinosaurAI", _dinosaurAI);
}

std::string Cage_Hoist::MissingContent() const {
  if (std::string lift = Hoist::MissingContent(); !lift.empty()) return lift;
  if (!leftDoor || !rightDoor) return "a pit door (leftDoor, rightDoor)";
  if (!ground) return "the pit floor (ground)";
  if (!_dinosaurAI) return "the dinosaur (_dinosaurAI)";
  return {};
}

engine::Routine Cage_Hoist::Release(engine::Vec3 c) {
  const engine::Ref<engine::Behaviour> self(this);
  const engine::Ref<T_RexControl> r = stage_.rex;
  stage_.Follow(false);
  stage_.CameraTo(c + engine::Vec3{15, 0, 0}, 1.5f);
  // The camera move takes 1.5 s, so this wait lets it settle before the doors start.
  co_await Wait(1.7f);
  if (CageGone(self, r)) co_return;
  for (engine::Object* d : {leftDoor.get(), rightDoor.get()}) {
    // The doors part symmetrically: local x goes to -11.5 for the left and 11.5 for the right,
    // while y is kept.
    const float x = d == leftDoor.get() ? -kDoorTravel : kDoorTravel;
    TweenLocalPosition(d, 2, {x, d->transform().localPosition().y, 0}, engine::Ease::InOutQuad);
  }
  PlaySound(Sound::kMachineMove, false, 1, 1.1f);
  co_await Wait(2);
  if (CageGone(self, r)) co_return;
  SetCollider(ground.get(), false);
  isLifting = true;
  TweenLocalPosition(board.get(), 3, {0, kLiftHeight, 0});
  PlaySound(Sound::kSmallGearLoop, true);
  co_await Wait(2.5f);
  if (CageGone(self, r)) co_return;
  PlaySound(Sound::kBridgeEnd);
  StopSound(Sound::kSmallGearLoop);
  // Together with the 2.5 s before it this makes 3 s, the length of the board's tween, so the
  // floor becomes solid again only when the lift has stopped.
  co_await Wait(0.5f);
  if (CageGone(self, r)) co_return;
  if (DinosaurAI* d = _dinosaurAI.get()) d->Rejoice(true);
  SetCollider(ground.get(), true);
  isLifting = false;
  LayOut();
  co_await Wait(1.5f);
  if (CageGone(self, r)) co_return;
  std::vector<engine::Ref<DinosaurAI>> friends{_dinosaurAI};
  co_await SeeFriendsOff(self, stage_, c, std::move(friends));
}

}  // namespace game
