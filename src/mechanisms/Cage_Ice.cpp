/*
 * Shows a dinosaur frozen beside the path, then lets the player smash the ice by charging. Start
 * resolves the references and hooks up the look zone and the guide button, but only if nothing is
 * missing. Entering the zone locks the T-Rex and runs LookRoutine on it, which pans the camera
 * there and back and then arms the shell. A button press or a screen tap then goes through
 * RequestCharge to the shared IceShell routine.
 */
#include "src/mechanisms/Cage_Ice.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/level/GuideButton.h"
#include "src/mechanisms/LeverCage.h"
#include "src/relays/Collider2DEvent.h"

namespace game {

using engine::Wait;

void Cage_Ice::Fields(engine::FieldVisitor& v) {
  v("rex", rex);
  v("cameraObject", cameraObject);
  v("lookTrigger", lookTrigger);
  v("_dinosaurAI", _dinosaurAI);
  v("iceCage", shell.iceCage);
  v("ices", shell.ices);
  v("guideButton", shell.guideButton);
  v("awaitingCharge", shell.awaitingCharge);
  v("cameraRestPosition", shell.cameraRestPosition);
}

void Cage_Ice::Start() {
  // The scene's references seed the stage, Find runs on them, and the results are copied back, so
  // rex and stage_.rex name the same T-Rex for the zone handler and the routines.
  stage_.rex = rex;
  stage_.camera = cameraObject;
  stage_.Find(*this);
  rex = stage_.rex;
  cameraObject = stage_.camera;
  shell.FindGuide(*this);
  std::string missing;
  if (!lookTrigger)
    missing = "the look zone (lookTrigger)";
  else if (!_dinosaurAI)
    missing = "the dinosaur (_dinosaurAI)";
  else if (!shell.iceCage)
    missing = "the ice shell (iceCage)";
  else if (!shell.guideButton)
    missing = "the guide button (guideButton)";
  // Returning here leaves usable_ false and adds no handlers, so neither the zone nor the button
  // reacts.
  if (!missing.empty()) {
    log().Error("Cage_Ice: \"" + object().name() + "\" is missing " + missing +
                "; it stays closed");
    return;
  }
  usable_ = true;
  Collider2DEvent::Get(*lookTrigger)
      ->Event_TriggerEnter2D.Add(
          this, [this](engine::Object&, engine::Collider2D& other) { OnLookEnter(other); });
  const engine::Ref<Cage_Ice> self(this);
  engine::UIEventListener::Get(shell.guideButton->object())->onPress +=
      [self](engine::Object*, bool down) {
        if (Cage_Ice* cage = self.get()) cage->OnGuidePress(down);
      };
}

void Cage_Ice::OnLookEnter(engine::Collider2D& other) {
  if (!usable_ || !other.object().CompareTag(Tag::kPlayer)) return;
  // Switching the zone off first makes the look a one-time event, even if the T-Rex walks back
  // through.
  SetCollider(lookTrigger.get(), false);
  T_RexControl* r = rex.get();
  if (!r) return;
  r->LockControl();
  r->StartRoutine(LookRoutine());
}

engine::Routine Cage_Ice::LookRoutine() {
  const engine::Ref<engine::Behaviour> self(this);
  const engine::Ref<T_RexControl> r = stage_.rex;
  co_await Wait(0.2f);
  if (CageGone(self, r)) co_return;
  // The pan is relative to this position: a camera at x 40, y 3 goes to x 56, y 5 and later
  // returns to exactly 40, 3.
  shell.cameraRestPosition = stage_.CameraPosition();
  stage_.Follow(false);
  stage_.CameraTo(shell.cameraRestPosition + kLookPan, 1.5f);
  co_await Wait(1.5f);
  if (CageGone(self, r)) co_return;
  if (DinosaurAI* d = _dinosaurAI.get()) d->Rejoice(false);
  co_await Wait(1.5f);
  if (CageGone(self, r)) co_return;
  stage_.CameraTo(shell.cameraRestPosition, 1.5f);
  co_await Wait(1.5f);
  if (CageGone(self, r)) co_return;
  stage_.Follow(true);
  // Armed last, so a tap during the pan cannot start the charge.
  shell.AwaitCharge();
}

void Cage_Ice::OnGuidePress(bool pressed) {
  if (pressed) RequestCharge();
}

void Cage_Ice::Update() {
  if (shell.awaitingCharge && IceShell::RightHalfTapped(runtime())) RequestCharge();
}

void Cage_Ice::RequestCharge() {
  if (!shell.TakeRequest()) return;
  if (T_RexControl* r = stage_.rex.get())
    r->StartRoutine(IceShell::ChargeRoutine(engine::Ref<engine::Behaviour>(this), shell, stage_,
                                            _dinosaurAI, kShellPan));
}

}  // namespace game
