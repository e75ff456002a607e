/*
 * Raises a frozen dinosaur on a lift, then leaves the player to break the ice. Release plays the
 * lift sequence, brings the camera back and ends by arming the shell through AwaitCharge. From
 * then on the guide button or a screen tap leads to RequestCharge, which starts the shared
 * IceShell charge routine. The shell carries the state between these two halves: the camera's rest
 * position and whether a charge is awaited.
 */
#include "src/mechanisms/Cage_HoistIce.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/level/GuideButton.h"
#include "src/services/CageSounds.h"

namespace game {

using engine::Wait;

void Cage_HoistIce::ListSounds(std::vector<std::string>& names) const {
  LeverCage::ListSounds(names);
  for (const char* name : {Sound::kBridgeEnd, Sound::kSmallGearLoop}) names.emplace_back(name);
}

void Cage_HoistIce::Fields(engine::FieldVisitor& v) {
  HoistFields(v);
  LeverFields(v);
  v("ground", ground);
  v("_dinosaurAI", _dinosaurAI);
  v("iceCage", shell.iceCage);
  v("ices", shell.ices);
  v("guideButton", shell.guideButton);
  v("awaitingCharge", shell.awaitingCharge);
  v("cameraRestPosition", shell.cameraRestPosition);
}

void Cage_HoistIce::Start() {
  // MissingContent demands a guide button, so the lookup runs ahead of the base start-up.
  shell.FindGuide(*this);
  Hoist::Start();
}

std::string Cage_HoistIce::MissingContent() const {
  if (std::string lift = Hoist::MissingContent(); !lift.empty()) return lift;
  if (!ground) return "the pit floor (ground)";
  if (!_dinosaurAI) return "the dinosaur (_dinosaurAI)";
  if (!shell.iceCage) return "the ice shell (iceCage)";
  if (!shell.guideButton) return "the guide button (guideButton)";
  return {};
}

void Cage_HoistIce::StartCage() {
  Hoist::StartCage();
  // The handler is kept by the button's listener rather than by the cage, so it holds a Ref and
  // does nothing if the cage is gone.
  const engine::Ref<Cage_HoistIce> self(this);
  engine::UIEventListener::Get(shell.guideButton->object())->onPress +=
      [self](engine::Object*, bool down) {
        if (Cage_HoistIce* cage = self.get()) cage->OnGuidePress(down);
      };
}

void Cage_HoistIce::OnGuidePress(bool pressed) {
  if (pressed) RequestCharge();
}

void Cage_HoistIce::Update() {
  Hoist::Update();
  if (shell.awaitingCharge && IceShell::RightHalfTapped(runtime())) RequestCharge();
}

void Cage_HoistIce::RequestCharge() {
  // Both the button and the tap end here, and a refused request starts no routine.
  if (!shell.TakeRequest()) return;
  if (T_RexControl* r = stage_.rex.get())
    r->StartRoutine(IceShell::ChargeRoutine(engine::Ref<engine::Behaviour>(this), shell, stage_,
                                            _dinosaurAI, kShellPan));
}

engine::Routine Cage_HoistIce::Release(engine::Vec3 c) {
  const engine::Ref<engine::Behaviour> self(this);
  const engine::Ref<T_RexControl> r = stage_.rex;
  // Kept in the shell, not just in this routine, because the charge routine receives the shell
  // later.
  shell.cameraRestPosition = c;
  stage_.Follow(false);
  stage_.CameraTo(c + engine::Vec3{16, 0, 0}, 1.5f);
  co_await Wait(1.7f);
  if (CageGone(self, r)) co_return;
  SetCollider(ground.get(), false);
  isLifting = true;
  TweenLocalPosition(board.get(), 3, {0, kLiftHeight, 0});
  PlaySound(Sound::kSmallGearLoop, true);
  co_await Wait(2.5f);
  if (CageGone(self, r)) co_return;
  PlaySound(Sound::kBridgeEnd);
  StopSound(Sound::kSmallGearLoop);
  // 2.5 s plus 0.5 s equals the board's 3 s tween, so isLifting drops and the floor returns when
  // the board is up.
  co_await Wait(0.5f);
  if (CageGone(self, r)) co_return;
  SetCollider(ground.get(), true);
  isLifting = false;
  LayOut();
  co_await Wait(0.5f);
  if (CageGone(self, r)) co_return;
  stage_.CameraTo(shell.cameraRestPosition, 1.5f);
  // Following resumes only after the 1.5 s return pan, or the two would steer the camera at once.
  co_await Wait(1.5f);
  if (CageGone(self, r)) co_return;
  stage_.Follow(true);
  // The T-Rex stays under the sequence's control: the only input now is the charge request.
  shell.AwaitCharge();
}

}  // namespace game
