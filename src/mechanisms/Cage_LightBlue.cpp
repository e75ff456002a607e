/*
 * Opens a large barred cage and frees all the dinosaurs listed in it. MissingContent guarantees
 * the list sizes that Release relies on when it indexes doors 0 to 5 and dinosaurs 0 and 1
 * directly. The doors have fixed roles by position, so their order in the scene matters.
 */
#include "src/mechanisms/Cage_LightBlue.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/T_RexControl.h"

namespace game {

using engine::Wait;

void Cage_LightBlue::Fields(engine::FieldVisitor& v) {
  LeverFields(v);
  v("cameraPanDistance", cameraPanDistance);
  v("door", door);
  v("_dinosaurAI", _dinosaurAI);
}

std::string Cage_LightBlue::MissingContent() const {
  std::size_t doors = 0, dinosaurs = 0;
  for (const auto& d : door) doors += d ? 1 : 0;
  for (const auto& d : _dinosaurAI) dinosaurs += d ? 1 : 0;
  // Extra entries are allowed but empty ones are not: seven slots with one empty count as 6 < 7
  // and are refused.
  if (door.size() < kDoors || doors < door.size())
    return "doors: it needs " + std::to_string(kDoors) + " (door), has " + std::to_string(doors);
  if (_dinosaurAI.size() < kDinosaurs || dinosaurs < _dinosaurAI.size())
    return "dinosaurs: it needs " + std::to_string(kDinosaurs) + " (_dinosaurAI), has " +
           std::to_string(dinosaurs);
  return {};
}

engine::Routine Cage_LightBlue::Release(engine::Vec3 c) {
  const engine::Ref<engine::Behaviour> self(this);
  const engine::Ref<T_RexControl> r = stage_.rex;
  stage_.Follow(false);
  stage_.CameraTo(c + engine::Vec3{cameraPanDistance, 0, 0}, 1.5f);
  co_await Wait(2);
  if (CageGone(self, r)) co_return;
  // The bars turn in mirrored pairs, 0 with 4 by 80 degrees and 1 with 3 by 70, while door 2 grows
  // to full scale.
  TweenLocalRotation(door[0].get(), 1, 80);
  TweenLocalRotation(door[1].get(), 1, 70);
  TweenLocalRotation(door[3].get(), 1, -70);
  TweenLocalRotation(door[4].get(), 1, -80);
  TweenLocalScale(door[2].get(), 1, {1, 1, 1});
  co_await Wait(0.2f);
  if (CageGone(self, r)) co_return;
  TweenLocalPosition(door[5].get(), 0.7f, {0, -1, 0});
  if (DinosaurAI* d = _dinosaurAI[0].get()) d->Rejoice(true);
  co_await Wait(0.5f);
  if (CageGone(self, r)) co_return;
  if (DinosaurAI* d = _dinosaurAI[1].get()) d->Rejoice(true);
  co_await Wait(1.5f);
  if (CageGone(self, r)) co_return;
  // The whole list is passed, so dinosaurs beyond the two that cheer leave too.
  co_await SeeFriendsOff(self, stage_, c, _dinosaurAI);
}

}  // namespace game
