/*
 * Runs the breaking of a frozen dinosaur's ice shell. AwaitCharge shows the guide and arms a
 * request, TakeRequest consumes it, and ChargeRoutine plays the charge, camera pan, rejoicing,
 * run-off and roar as a chain of timed waits. Along the way it starts ShatterRoutine on the cage,
 * which throws the chunks and fades the shell. The shell and stage are passed to ChargeRoutine by
 * reference and must live as long as the cage, so CageGone is checked after each wait before they
 * are used.
 */
#include "src/mechanisms/IceShell.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Tweeners.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/level/GuideButton.h"
#include "src/mechanisms/CageStage.h"
#include "src/mechanisms/LeverCage.h"
#include "src/services/CageSounds.h"

namespace game {

using engine::Wait;

void IceShell::FindGuide(engine::Component& owner) {
  if (!guideButton)
    guideButton = engine::Ref<GuideButton>(owner.world().FindObjectOfType<GuideButton>(true));
}

void IceShell::AwaitCharge() {
  if (GuideButton* guide = guideButton.get()) guide->Show();
  awaitingCharge = true;
}

bool IceShell::RightHalfTapped(engine::Runtime& runtime) {
  const engine::Input* input = engine::Input::Of(runtime);
  if (!input) return false;
  // Only a finger going down counts, and the middle belongs to the right half: on a screen 1000
  // wide, x 500 counts and 499 does not.
  for (const engine::FingerEvent& e : input->events())
    if (e.phase == engine::FingerPhase::Down && e.position.x >= input->screenSize().x / 2)
      return true;
  return false;
}

bool IceShell::TakeRequest() {
  if (!awaitingCharge) return false;
  // Clearing the flag makes the request one-shot: another call returns false until AwaitCharge
  // runs again.
  awaitingCharge = false;
  if (GuideButton* guide = guideButton.get()) guide->Hide();
  return true;
}

engine::Routine IceShell::ChargeRoutine(engine::Ref<engine::Behaviour> cage, IceShell& shell,
                                        CageStage& stage, engine::Ref<DinosaurAI> dinosaur,
                                        engine::Vec3 pan) {
  // Copied up front, because the stage may be gone with the cage when CageGone needs the T-Rex to
  // give its control back.
  const engine::Ref<T_RexControl> r = stage.rex;
  if (T_RexControl* rx = r.get()) {
    // It charges the way it faces: one that walked in facing away would charge off and miss.
    if (const engine::Object* ice = shell.iceCage.get()) {
      const float iceX = ice->transform().position().x;
      rx->SetDirection(iceX >= rx->object().transform().position().x ? RexDirection::Right
                                                                     : RexDirection::Left);
    }
    rx->StartCharge();
  }
  co_await Wait(kShatterAfter);
  if (CageGone(cage, r)) co_return;
  // Done before the chunks are thrown, so they do not block the charging T-Rex.
  for (const auto& chunk : shell.ices) stage.LetRexThrough(chunk.get());
  // Runs as a routine of its own on the cage, so its wait and fade overlap the camera work below.
  cage->StartRoutine(ShatterRoutine(cage->runtime(), shell.ices, shell.iceCage));
  co_await Wait(1);
  if (CageGone(cage, r)) co_return;
  stage.Follow(false);
  // Recorded after following stops and before the pan, so the later move returns to where the pan
  // began.
  shell.cameraRestPosition = stage.CameraPosition();
  stage.CameraTo(shell.cameraRestPosition + pan, 1);
  co_await Wait(1);
  if (CageGone(cage, r)) co_return;
  if (DinosaurAI* d = dinosaur.get()) d->Rejoice(true);
  co_await Wait(1.5f);
  if (CageGone(cage, r)) co_return;
  stage.CameraTo(shell.cameraRestPosition, 1);
  co_await Wait(1);
  if (CageGone(cage, r)) co_return;
  stage.Follow(true);
  if (DinosaurAI* d = dinosaur.get()) d->RunOff();
  co_await Wait(1);
  if (CageGone(cage, r)) co_return;
  if (T_RexControl* rx = r.get()) rx->StartVictoryRoar();
  co_await Wait(2);
  if (CageGone(cage, r)) co_return;
  // The dinosaur is removed before control returns, 3.1 + 1 + 1 + 1.5 + 1 + 1 + 2 = 10.6 seconds
  // after the charge began.
  RemoveDinosaur(cage->world(), dinosaur.get());
  if (T_RexControl* rx = r.get()) rx->ReturnControl();
}

engine::Routine IceShell::ShatterRoutine(engine::Runtime& runtime,
                                         std::vector<engine::Ref<engine::Object>> chunks,
                                         engine::Ref<engine::Object> shell) {
  engine::Random& random = runtime.random;
  for (const auto& chunk : chunks) {
    engine::Rigidbody2D* b = MakeDynamic(chunk.get());
    if (!b) continue;
    // Draws of 30 and 2 give a force of (300, 20). The torque below is negative for each draw, so
    // the chunks all turn the same way.
    const float a = static_cast<float>(random.Range(25, 39));
    const float up = static_cast<float>(random.Range(-2, 3));
    b->AddForce({10 * a, 10 * up});
    b->AddTorque(-10.0f * static_cast<float>(random.Range(4, 8)));
  }
  PlaySound(Sound::kIceSmash4);
  co_await Wait(1);
  engine::Object* s = shell.get();
  // The shell may have been destroyed during the wait.
  if (!s) co_return;
  for (engine::SpriteRenderer* sprite : s->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    engine::Object& o = sprite->object();
    if (auto* fade = engine::TweenAlpha::Begin(o, 1, 0)) fade->ignoreTimeScale = false;
    // The delay equals the fade's length, so each sprite's object is removed as it finishes
    // fading.
    runtime.world().Destroy(&o, 1);
  }
}

}  // namespace game
