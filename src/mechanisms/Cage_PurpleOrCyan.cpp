/*
 * Lowers a hanging cage, opens its door and sends the dinosaur off. StartCage readies the door
 * beforehand and Release later swings the same door open through the matching helper. The rope is
 * optional, so MissingContent does not ask for it and Release skips it when absent.
 */
#include "src/mechanisms/Cage_PurpleOrCyan.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/services/CageSounds.h"

namespace game {

using engine::Wait;

void Cage_PurpleOrCyan::Fields(engine::FieldVisitor& v) {
  LeverFields(v);
  v("cameraPanDistance", cameraPanDistance);
  v("cage", cage);
  v("rope", rope);
  v("door", door);
  v("cageDownDis", cageDownDis);
  v("_dinosaurAI", _dinosaurAI);
}

std::string Cage_PurpleOrCyan::MissingContent() const {
  if (!cage) return "the cage (cage)";
  if (!door) return "the door (door)";
  if (!_dinosaurAI) return "the dinosaur (_dinosaurAI)";
  return {};
}

void Cage_PurpleOrCyan::ListSounds(std::vector<std::string>& names) const {
  LeverCage::ListSounds(names);
  names.emplace_back(Sound::kMetalDoorOpen);
}

void Cage_PurpleOrCyan::StartCage() { ReadyMetalDoor(stage_, door.get()); }

engine::Routine Cage_PurpleOrCyan::Release(engine::Vec3 c) {
  const engine::Ref<engine::Behaviour> self(this);
  const engine::Ref<T_RexControl> r = stage_.rex;
  stage_.Follow(false);
  stage_.CameraTo(c + engine::Vec3{cameraPanDistance, 0, 0}, 1.5f);
  co_await Wait(1.7f);
  if (CageGone(self, r)) co_return;
  if (engine::Object* line = rope.get()) TweenLocalScale(line, 2, {1, 7.5f, 1});
  // Only the height changes in the plane: x is kept and y goes to cageDownDis, by default -1.95.
  // The rope stretches over the same 2 s to keep pace.
  if (engine::Object* box = cage.get())
    TweenLocalPosition(box, 2, {box->transform().localPosition().x, cageDownDis, 0});
  PlaySound(Sound::kMetalDoorOpen);
  co_await Wait(0.3f);
  if (CageGone(self, r)) co_return;
  if (DinosaurAI* d = _dinosaurAI.get()) d->Rejoice(true);
  // 0.3 s plus 1.8 s is 2.1 s, just past the 2 s descent, so the door opens once the cage is at
  // rest.
  co_await Wait(1.8f);
  if (CageGone(self, r)) co_return;
  SwingOpenMetalDoor(stage_, door.get());
  co_await Wait(0.7f);
  if (CageGone(self, r)) co_return;
  std::vector<engine::Ref<DinosaurAI>> friends{_dinosaurAI};
  co_await SeeFriendsOff(self, stage_, c, std::move(friends));
}

}  // namespace game
