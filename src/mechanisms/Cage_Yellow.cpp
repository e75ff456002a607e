/*
 * Unlocks a padlocked cage, opens its door and sends the dinosaur off. StartCage readies the door
 * and Release opens it with the matching helper, after the two lock tweens have been played. Those
 * tweens are optional: MissingContent ignores them and Release skips an absent one, with the
 * timing unchanged.
 */
#include "src/mechanisms/Cage_Yellow.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Tweeners.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/services/CageSounds.h"

namespace game {

using engine::Wait;

void Cage_Yellow::Fields(engine::FieldVisitor& v) {
  LeverFields(v);
  v("cameraMoveDis", cameraMoveDis);
  v("door", door);
  v("_dinosaurAI", _dinosaurAI);
  v("lockTween_1", lockTween_1);
  v("lockTween_2", lockTween_2);
}

std::string Cage_Yellow::MissingContent() const {
  if (!door) return "the door (door)";
  if (!_dinosaurAI) return "the dinosaur (_dinosaurAI)";
  return {};
}

void Cage_Yellow::ListSounds(std::vector<std::string>& names) const {
  LeverCage::ListSounds(names);
  names.emplace_back(Sound::kMetalDoorOpen);
}

void Cage_Yellow::StartCage() { ReadyMetalDoor(stage_, door.get()); }

engine::Routine Cage_Yellow::Release(engine::Vec3 c) {
  const engine::Ref<engine::Behaviour> self(this);
  const engine::Ref<T_RexControl> r = stage_.rex;
  stage_.Follow(false);
  stage_.CameraTo(c + engine::Vec3{cameraMoveDis, 0, 0}, 1.5f);
  co_await Wait(1.7f);
  if (CageGone(self, r)) co_return;
  // The sound leads the picture: 0.3, 1.3 and 0.5 s pass, 2.1 s in all, before the door swings.
  PlaySound(Sound::kMetalDoorOpen);
  co_await Wait(0.3f);
  if (CageGone(self, r)) co_return;
  if (DinosaurAI* d = _dinosaurAI.get()) d->Rejoice(true);
  co_await Wait(1.3f);
  if (CageGone(self, r)) co_return;
  if (engine::TweenPosition* t = lockTween_1.get()) t->PlayForward();
  if (engine::TweenPosition* t = lockTween_2.get()) t->PlayForward();
  // Gives the lock half a second to move before the door does.
  co_await Wait(0.5f);
  if (CageGone(self, r)) co_return;
  SwingOpenMetalDoor(stage_, door.get());
  co_await Wait(0.7f);
  if (CageGone(self, r)) co_return;
  // SeeFriendsOff takes a list, so the single dinosaur is wrapped in one.
  std::vector<engine::Ref<DinosaurAI>> friends{_dinosaurAI};
  co_await SeeFriendsOff(self, stage_, c, std::move(friends));
}

}  // namespace game
