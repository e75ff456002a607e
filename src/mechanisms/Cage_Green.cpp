/*
 * Links a rope, a gear and a cage door to how far the T-Rex has pulled. A tap on the rope handle
 * sends the T-Rex to the rope and arms the pull; `Update` then turns `biteRopeMoveRatio` into gear
 * angle and door height until it reaches 1. A full pull starts a routine on the T-Rex: the long
 * release the first time, the short reclose after that. Both end in `DropDoor` and `ResetRope`,
 * which make the rope ready for another pull. Nothing responds unless `Start` found every part it
 * needs.
 */
#include "src/mechanisms/Cage_Green.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Tweeners.h"
#include "engine/ui/UIEventListener.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/FingerTipClick.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/level/LeftGuideButton.h"
#include "src/mechanisms/LeverCage.h"
#include "src/services/CageSounds.h"

namespace game {

using engine::Wait;

void Cage_Green::ListSounds(std::vector<std::string>& names) const {
  for (const char* name : {Sound::kBalloonSuccess, Sound::kClickTouchCartoon, Sound::kQuickGear,
                           Sound::kSmallGearLoop})
    names.emplace_back(name);
}

void Cage_Green::Fields(engine::FieldVisitor& v) {
  v("ropePoint", ropePoint);
  v("gear", gear);
  v("ropeTargetX", ropeTargetX);
  v("rex", rex);
  v("cameraObject", cameraObject);
  v("cageDoor", cageDoor);
  v("_dinosaurAI", _dinosaurAI);
  v("finger", finger);
  v("leftGuideButton", leftGuideButton);
  v("isPulling", isPulling);
  v("isFirstRelease", isFirstRelease);
  v("isRopeHeld", isRopeHeld);
}

void Cage_Green::Start() {
  // References from the content go into the stage first, `Find` fills the gaps, and the results
  // are copied back so that both sets agree.
  stage_.rex = rex;
  stage_.camera = cameraObject;
  stage_.Find(*this);
  rex = stage_.rex;
  cameraObject = stage_.camera;
  engine::Transform* handle = ropePoint && ropePoint->transform().childCount() > 0
                                  ? ropePoint->transform().GetChild(0)
                                  : nullptr;
  // Only the first missing part is named, so a cage lacking several reports them one at a time.
  std::string missing;
  if (!ropePoint)
    missing = "the rope end (ropePoint)";
  else if (!handle)
    missing = "the rope handle (the first child of ropePoint)";
  else if (!gear)
    missing = "the gear (gear)";
  else if (!cageDoor)
    missing = "the door (cageDoor)";
  else if (!_dinosaurAI)
    missing = "the dinosaur (_dinosaurAI)";
  if (!missing.empty()) {
    log().Error("Cage_Green: \"" + object().name() + "\" is missing " + missing +
                "; it stays closed");
    return;
  }
  usable_ = true;
  // Replaces whatever the content held: a gear at x 10 gives a bite point at x 4.2.
  ropeTargetX = gear->transform().position().x + kBiteOffset;
  ropeHandle_ = engine::Ref<engine::Object>(&handle->object());
  // The listener sits on the handle, not on the cage, so it holds a reference that it tests on
  // each click.
  const engine::Ref<Cage_Green> self(this);
  engine::UIEventListener::Get(*ropeHandle_)->onClick += [self](engine::Object*) {
    if (Cage_Green* cage = self.get()) cage->OnRopeClick();
  };
}

void Cage_Green::OnRopeClick() {
  T_RexControl* r = rex.get();
  if (!usable_ || !r || r->ControlMode() != RexControlMode::PlayerControl) return;
  PlaySound(Sound::kClickTouchCartoon);
  Pop(ropeHandle_.get());
  // Stops further taps while the T-Rex is on its way or pulling; `WalkAbandoned` or `ResetRope`
  // turns the collider back on.
  SetCollider(ropeHandle_.get(), false);
  ShowTapMarks(ropeHandle_.get(), false);
  // The sway tweens would otherwise keep moving the rope end against the pull.
  if (auto* sway = ropePoint->GetComponent<engine::TweenPosition>()) sway->SetEnabled(false);
  if (auto* sway = ropePoint->GetComponent<engine::TweenRotation>()) sway->SetEnabled(false);
  if (auto* body = ropePoint->GetComponent<engine::Rigidbody2D>()) {
    body->AddForce({-100, -100});
    body->SetGravityScale(3);
  }
  const engine::Ref<Cage_Green> self(this);
  r->WalkToRope(ropeTargetX, ropePoint.get(), [self] {
    if (Cage_Green* cage = self.get()) cage->WalkAbandoned();
  });
  // Armed while the T-Rex is still walking: with a ratio of 0, `Update` leaves the door and gear
  // alone.
  isPulling = true;
  isRopeHeld = true;
  if (FingerTipClick* hint = finger.get()) hint->Dismiss();
}

// Undoes the tap's flags, collider, marks and sway, so that the next tap starts from the same
// point.
void Cage_Green::WalkAbandoned() {
  isPulling = false;
  isRopeHeld = false;
  SetCollider(ropeHandle_.get(), true);
  ShowTapMarks(ropeHandle_.get(), true);
  if (auto* sway = ropePoint->GetComponent<engine::TweenPosition>()) sway->SetEnabled(true);
  if (auto* sway = ropePoint->GetComponent<engine::TweenRotation>()) sway->SetEnabled(true);
}

void Cage_Green::Update() {
  T_RexControl* r = rex.get();
  if (!usable_ || !r) return;
  if (r->ControlMode() == RexControlMode::PlayerControl && isRopeHeld)
    ropePoint->transform().SetLocalPosition({0, 0, 0});
  if (!isPulling) return;
  const float ratio = r->biteRopeMoveRatio;
  // Door and gear follow the ratio both ways, so easing off lowers the door again. At 0.25 the
  // gear stands at 0.75 * 120 = 90 degrees and the door at 6.5 * 0.25 = 1.625.
  if (ratio > 0 && ratio < 1) {
    gear->transform().SetLocalRotation((1 - ratio) * kGearRest);
    cageDoor->transform().SetLocalPosition({0, kDoorTravel * ratio, 0});
    PlaySound(Sound::kSmallGearLoop, true);
    return;
  }
  // Reached at both ends of the range; at 0 or below only the gear sound stops and the pull stays
  // armed.
  StopSound(Sound::kSmallGearLoop);
  if (ratio < 1) return;
  PlaySound(Sound::kBalloonSuccess);
  // Cleared so that the finish runs once, not on each frame the ratio stays at 1.
  isPulling = false;
  // Sets the exact end values, because the last frame below 1 may have stopped short: at 0.97 the
  // door is only at 6.305.
  gear->transform().SetLocalRotation(0);
  cageDoor->transform().SetLocalPosition({0, kDoorTravel, 0});
  if (LeftGuideButton* guide = leftGuideButton.get()) guide->Hide();
  // The sequences take the T-Rex's control, so they run on the T-Rex: whatever happens to the
  // cage, they end by giving it back.
  r->StartRoutine(isFirstRelease ? ReleaseRoutine() : RecloseRoutine());
}

void Cage_Green::DropDoor() {
  // Cleared first, or `Update` would go on pinning the rope end to its local origin once the
  // player has control.
  isRopeHeld = false;
  if (engine::Object* end = ropePoint.get()) {
    if (auto* body = end->GetComponent<engine::Rigidbody2D>()) {
      body->SetConstraints(engine::kFreezeNone);
      body->SetIsKinematic(false);
    }
    end->transform().SetParent(nullptr, true);
  }
  // The same pose that a ratio of 0 gives, so the next pull starts without a jump.
  TweenLocalRotation(gear.get(), 0.3f, kGearRest);
  TweenLocalPosition(cageDoor.get(), 0.3f, {0, 0, 0});
  PlaySound(Sound::kQuickGear);
}

void Cage_Green::ResetRope() {
  if (T_RexControl* r = rex.get()) {
    r->ReleaseRope();
    // A ratio left at 1 could make `Update` finish the next pull as soon as the rope is tapped.
    r->biteRopeMoveRatio = 0;
  }
  SetCollider(ropeHandle_.get(), true);
  ShowTapMarks(ropeHandle_.get(), true);
  // Set only here, at the end, so a release that is cut short still counts as not done.
  isFirstRelease = false;
}

// Takes 10 s in all: pan 16 units right to the dinosaur, let it rejoice and run off, pan back,
// drop the door at 7.5 s, roar, then return control. It runs on the T-Rex, so the cage may vanish
// during a wait; hence the `CageGone` test after each one, before members are used.
engine::Routine Cage_Green::ReleaseRoutine() {
  const engine::Ref<engine::Behaviour> self(this);
  const engine::Ref<T_RexControl> r = stage_.rex;
  co_await Wait(0.5f);
  if (CageGone(self, r)) co_return;
  // Both positions are taken before the pan, so the way back is fixed: a T-Rex at (10, 2) brings
  // the camera to (11, 6) at its old z.
  const engine::Vec3 c = stage_.CameraPosition();
  const engine::Vec3 p = r ? r->object().transform().position() : c;
  stage_.CameraTo(c + engine::Vec3{16, 0, 0}, 1.5f);
  co_await Wait(1.7f);
  if (CageGone(self, r)) co_return;
  if (DinosaurAI* d = _dinosaurAI.get()) d->Rejoice(true);
  co_await Wait(2);
  if (CageGone(self, r)) co_return;
  if (DinosaurAI* d = _dinosaurAI.get()) d->RunOff();
  co_await Wait(1.5f);
  if (CageGone(self, r)) co_return;
  stage_.CameraTo({p.x + 1, p.y + 4, c.z}, 2);
  co_await Wait(1.8f);
  if (CageGone(self, r)) co_return;
  if (T_RexControl* rx = r.get()) rx->LockControl();
  DropDoor();
  co_await Wait(0.5f);
  if (CageGone(self, r)) co_return;
  // The follower resumes 2.3 s after the 2 s pan back began, so the tween has ended and the two
  // don't compete for the camera.
  stage_.Follow(true);
  if (T_RexControl* rx = r.get()) rx->StartVictoryRoar();
  co_await Wait(2);
  if (CageGone(self, r)) co_return;
  // Left until 5.8 s after `RunOff`, so the dinosaur has had that long to run before it is
  // removed.
  RemoveDinosaur(world(), _dinosaurAI.get());
  if (T_RexControl* rx = r.get()) rx->ReturnControl();
  ResetRope();
}

// The short form for later pulls, 1.5 s in all, with no dinosaur steps. The waits of 0.5 s on
// either side of the drop add up to the 1 s camera move, so the follower resumes as it ends.
engine::Routine Cage_Green::RecloseRoutine() {
  const engine::Ref<engine::Behaviour> self(this);
  const engine::Ref<T_RexControl> r = stage_.rex;
  const engine::Vec3 c = stage_.CameraPosition();
  const engine::Vec3 p = r ? r->object().transform().position() : c;
  co_await Wait(0.5f);
  if (CageGone(self, r)) co_return;
  stage_.CameraTo({p.x + 1, p.y + 4, c.z}, 1);
  co_await Wait(0.5f);
  if (CageGone(self, r)) co_return;
  if (T_RexControl* rx = r.get()) rx->LockControl();
  DropDoor();
  co_await Wait(0.5f);
  if (CageGone(self, r)) co_return;
  stage_.Follow(true);
  if (T_RexControl* rx = r.get()) rx->ReturnControl();
  SetCollider(ropeHandle_.get(), true);
  ResetRope();
}

}  // namespace game
