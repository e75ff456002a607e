/*
 * Carries a lever cage from the tap on its switch to the release of its friends. Start completes
 * the references and, if the content is whole, subscribes OnSwitchPress, which disables the switch
 * and sends the T-Rex walking. LeverRoutine hands over to the derived cage's Release, while
 * WalkAbandoned makes the switch usable again. The free functions are steps such sequences share:
 * doors, the closing scene and the check for a vanished cage.
 */
#include "src/mechanisms/LeverCage.h"
#include "src/core/App.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/UIEventListener.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/services/CageSounds.h"
#include "src/services/MgrAudio.h"

namespace game {

void LeverCage::LeverFields(engine::FieldVisitor& v) {
  v("m_Switch", m_Switch);
  v("m_SwitchBar", m_SwitchBar);
  v("standPoint", standPoint);
  v("rex", rex);
  v("cameraObject", cameraObject);
}

void LeverCage::ListSounds(std::vector<std::string>& names) const {
  names.emplace_back(Sound::kClickTouchCartoon);
}

void LeverCage::Start() {
  // The references go into the stage and come back after Find, so the public fields also hold
  // whatever Find filled in.
  stage_.rex = rex;
  stage_.camera = cameraObject;
  stage_.Find(*this);
  rex = stage_.rex;
  cameraObject = stage_.camera;
  std::string missing = MissingContent();
  // One gap is reported at a time, and the derived cage's answer comes before a missing switch.
  if (!m_Switch) missing = missing.empty() ? "the switch (m_Switch)" : missing;
  if (!missing.empty()) {
    // One line for the level's maker; the cage stays shut and the rest of the level plays on.
    log().Error(std::string(MechanismName()) + ": \"" + object().name() + "\" is missing " +
                missing + "; it stays closed");
    return;
  }
  usable_ = true;
  // Read with the level (a copy made later reads them here), not in the frame the switch is
  // pressed.
  if (MgrAudio* audio = App::Audio()) audio->Preload(*this);
  const engine::Vec3 s = m_Switch->transform().position();
  // A value loaded from the content is overwritten: a switch at (20, 3) gives a stand point of
  // (13.7, 2).
  standPoint = {s.x + kStandOffset.x, s.y + kStandOffset.y};
  const engine::Ref<LeverCage> self(this);
  engine::UIEventListener::Get(*m_Switch)->onPress += [self](engine::Object*, bool down) {
    if (LeverCage* cage = self.get()) cage->OnSwitchPress(down);
  };
  // Reached only when nothing is missing, so overrides can rely on what MissingContent checks.
  StartCage();
}

void LeverCage::OnSwitchPress(bool pressed) {
  T_RexControl* r = rex.get();
  // Releases are ignored, and so are presses while the T-Rex is not under player control.
  if (!pressed || !usable_ || !r || r->ControlMode() != RexControlMode::PlayerControl) return;
  PlaySound(Sound::kClickTouchCartoon);
  Pop(m_Switch.get());
  Pop(m_SwitchBar.get());
  // With its collider off the switch cannot be pressed again during the walk; WalkAbandoned turns
  // it back on.
  SetCollider(m_Switch.get(), false);
  ShowTapMarks(m_Switch.get(), false);
  const engine::Ref<LeverCage> self(this);
  r->WalkToSwitch(&object(), LeverId(), m_SwitchBar.get(), standPoint, [self] {
    if (LeverCage* cage = self.get()) cage->WalkAbandoned();
  });
}

void LeverCage::WalkAbandoned() {
  SetCollider(m_Switch.get(), true);
  ShowTapMarks(m_Switch.get(), true);
}

engine::Routine LeverCage::LeverRoutine(std::optional<engine::Vec3> cameraStart) {
  // Without a recorded start, the camera's position at this moment is used.
  return Release(cameraStart.value_or(stage_.CameraPosition()));
}

bool CageGone(const engine::Ref<engine::Behaviour>& cage, const engine::Ref<T_RexControl>& rex) {
  // A live cage changes nothing. A true result means control has already been returned, so the
  // caller should only end its sequence.
  if (cage) return false;
  if (T_RexControl* r = rex.get()) r->ReturnControl();
  return true;
}

void ReadyMetalDoor(const CageStage& stage, engine::Object* door) { stage.LetRexThrough(door); }

void SwingOpenMetalDoor(const CageStage& stage, engine::Object* door) {
  stage.LetRexThrough(door);
  if (engine::Rigidbody2D* b = MakeDynamic(door)) {
    // The push follows the door's own right axis, so it turns with the door's rotation.
    b->AddForce(door->transform().right() * 2);
    b->AddTorque(-1);
  }
}

// The stage and the list are taken by value, so the coroutine keeps its own copies even if the
// cage is destroyed during a wait.
engine::Routine SeeFriendsOff(engine::Ref<engine::Behaviour> cage, CageStage stage,
                              engine::Vec3 cameraStart,
                              std::vector<engine::Ref<DinosaurAI>> friends) {
  const engine::Ref<T_RexControl> r = stage.rex;
  for (const auto& dinosaur : friends)
    if (DinosaurAI* d = dinosaur.get()) d->RunOff();
  co_await engine::Wait(1);
  if (CageGone(cage, r)) co_return;
  stage.CameraTo(cameraStart, 1.5f);
  // Matches the camera move's 1.5 seconds, so following resumes only when the move is due to be
  // over.
  co_await engine::Wait(1.5f);
  if (CageGone(cage, r)) co_return;
  stage.Follow(true);
  if (T_RexControl* rx = r.get()) rx->StartVictoryRoar();
  co_await engine::Wait(2);
  if (CageGone(cage, r)) co_return;
  // The friends have had 1 + 1.5 + 2 = 4.5 seconds to run off before they are removed.
  for (const auto& dinosaur : friends) RemoveDinosaur(cage->world(), dinosaur.get());
  if (T_RexControl* rx = r.get()) rx->ReturnControl();
}

}  // namespace game
