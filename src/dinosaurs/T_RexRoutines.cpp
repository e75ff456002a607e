// The T-Rex's scripted actions. Each routine holds a weak handle to the controller: the ones
// other components start run on their runner and may outlive the T-Rex.
#include <optional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Tweeners.h"
#include "src/core/App.h"
#include "src/dinosaurs/FollowTarget.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/level/LeftGuideButton.h"
#include "src/mechanisms/LeverMechanism.h"
#include "src/services/MgrAudio.h"
#include "src/services/SoundNames.h"

namespace game {

using engine::Wait;

namespace {

const std::string kEatSounds[] = {Sound::kDinosaurEat1, Sound::kDinosaurEat2, Sound::kDinosaurEat3};

engine::Vec3 MainCameraPosition(const engine::Runtime& runtime) {
  if (engine::Camera* camera = engine::Camera::main(runtime))
    return camera->object().transform().position();
  return {};
}

}  // namespace

// ---- started by the controller itself --------------------------------------------------------

engine::Routine T_RexControl::EatRoutine() {
  // Every wait may outlast the controller, so self is tested after each one before any member is
  // touched.
  engine::Ref<T_RexControl> self(this);
  SetAnimation(RexAnim::kEat);
  co_await Wait(0.4f);
  if (!self) co_return;
  if (MgrAudio* audio = App::Audio()) audio->PlayRandom(kEatSounds, false);
  co_await Wait(0.1f);
  if (!self) co_return;
  if (engine::Object* food = food_.get()) {
    // The food leaves its parent but keeps its world pose, so the mouth's world position can serve
    // directly as the tween target.
    food->transform().SetParent(nullptr, true);
    engine::TweenScale::Begin(*food, 0.4f, {0, 0, 0});
    const engine::Vec3 mouth =
        eatPosition_ ? eatPosition_->transform().position() : object().transform().position();
    engine::TweenPosition::Begin(*food, 0.4f, mouth);
    world().Destroy(food, 0.4f);
  }
  if (engine::ParticleSystem* particle = eatParticle_.get()) particle->Play();
  co_await Wait(1.2f);
  if (!self) co_return;
  SetControlMode(RexControlMode::PlayerControl);
  GoIdle();
}

// Pulls the lever on a fixed timeline: the bar turns at 0.69 s, the mechanism starts at 1.2 s
// (0.69 + 0.51), and the body turns non-kinematic at 1.4 s. That last step waits for the 0.2 s
// tween back to the starting point, so physics does not move the body while the tween does. The
// control mode is left as it was.
engine::Routine T_RexControl::LeverRoutine() {
  engine::Ref<T_RexControl> self(this);
  object().transform().SetLocalScale({1, 1, 1});
  const engine::Vec3 here = object().transform().position();
  const engine::Vec2 returnPoint{here.x, here.y};
  // Read before the pull begins, since the mechanism starts only 1.2 s later and the camera may
  // have moved by then.
  const engine::Vec3 cameraStart = MainCameraPosition(runtime());
  engine::TweenPosition::Begin(object(), 0.2f, {standPoint_.x, standPoint_.y, here.z});
  SetAnimation(RexAnim::kLever);
  co_await Wait(0.69f);
  if (!self) co_return;
  if (engine::Object* bar = switchBar_.get()) engine::TweenRotation::Begin(*bar, 0.2f, 30);
  PlaySound(Sound::kRotateDown);
  co_await Wait(0.51f);
  if (!self) co_return;
  StartLeverMechanism(cameraStart);
  SetAnimation(RexAnim::kBreathe, true);
  engine::TweenPosition::Begin(object(), 0.2f, {returnPoint.x, returnPoint.y, here.z});
  co_await Wait(0.2f);
  if (!self) co_return;
  SetBodyKinematic(false);
}

// Matches the entry for leverId_ by name against the LeverMechanism components on the switch's
// object and starts the first match only. An unknown lever, a lost object or no matching name
// means nothing starts. The camera position goes along only when the entry's passesCamera is set.
void T_RexControl::StartLeverMechanism(engine::Vec3 cameraStart) {
  const LeverEntry* entry = FindLeverEntry(leverId_);
  engine::Object* mechanism = switchMechanism_.get();
  if (!entry || !mechanism) return;
  for (LeverMechanism* m : mechanism->GetComponents<LeverMechanism>()) {
    if (m->MechanismName() != entry->mechanism) continue;
    StartRoutine(m->LeverRoutine(entry->passesCamera ? std::optional(cameraStart) : std::nullopt));
    return;
  }
}

engine::Routine T_RexControl::RopeBiteRoutine() {
  engine::Ref<T_RexControl> self(this);
  object().transform().SetLocalScale({1, 1, 1});
  SetAnimation(RexAnim::kRopeTake);
  co_await Wait(0.1f);
  if (!self) co_return;
  // Kept for the whole routine: without a mouth point the rope end is still frozen, but it is not
  // attached and the rope still counts as held.
  const bool haveMouth = FindMouthPoint();
  if (engine::Object* end = ropeEnd_.get()) {
    // The rope end sways on its own until it is bitten.
    if (auto* sway = end->GetComponent<engine::TweenPosition>()) sway->SetEnabled(false);
    if (auto* sway = end->GetComponent<engine::TweenRotation>()) sway->SetEnabled(false);
    if (auto* rb = end->GetComponent<engine::Rigidbody2D>()) {
      rb->SetConstraints(engine::kFreezeAll);
      rb->SetIsKinematic(true);
    }
    if (haveMouth) {
      end->transform().SetParent(&mouthPoint_->transform(), true);
      engine::TweenPosition::Begin(*end, 0.4f, {0, 0, 0});
      end->transform().SetLocalRotation(-0.1f);
      engine::TweenRotation::Begin(*end, 0.2f, -55);
    }
  }
  co_await Wait(0.5f);
  if (!self) co_return;
  // From here the mouth point, with the rope end under it, rides on the head bone; ReleaseRope
  // undoes this.
  if (haveMouth && FindHeadBone())
    mouthPoint_->transform().SetParent(&headBone_->transform(), true);
  SetAnimation(RexAnim::kRopeHold, true);
  SetControlMode(RexControlMode::PlayerControl);
  ropeHeld_ = true;
  // The range runs leftward from half a unit left of the T-Rex: at x = 10 it starts at 9.5 and
  // ends at 5.5.
  ropeStartX_ = X() - 0.5f;
  ropeEndX_ = ropeStartX_ - 4;
  if (engine::Camera* camera = engine::Camera::main(runtime()))
    if (auto* follow = camera->object().GetComponent<FollowTarget>()) follow->isFollow = false;
  if (engine::Object* guide = world().Find("LeftGuideButton"))
    if (auto* button = guide->GetComponent<LeftGuideButton>()) button->Show();
}

// Returns the mouth point to the T-Rex's own transform, then resets its local pose 0.1 s later.
// The callback captures a weak handle and a copy of the home position rather than this, so it
// reads nothing from the controller when it fires.
void T_RexControl::ReleaseRope() {
  if (!FindMouthPoint()) return;
  mouthPoint_->transform().SetParent(&object().transform(), true);
  engine::Ref<engine::Object> mouth = mouthPoint_;
  const engine::Vec3 home = mouthPointHome_;
  After(0.1f, [mouth, home] {
    if (engine::Object* m = mouth.get()) {
      m->transform().SetLocalPosition(home);
      m->transform().SetLocalRotation(0);
    }
  });
}

// ---- built for other components --------------------------------------------------------------

engine::RoutineHandle T_RexControl::StartJump(engine::Vec2 velocity, float airTime) {
  return StartRoutine(JumpRoutine(velocity, airTime));
}
engine::RoutineHandle T_RexControl::StartSkiJump() { return StartRoutine(SkiJumpRoutine()); }
engine::RoutineHandle T_RexControl::StartKnock() { return StartRoutine(KnockRoutine()); }
engine::RoutineHandle T_RexControl::StartKick() { return StartRoutine(KickRoutine()); }
engine::RoutineHandle T_RexControl::StartHitHead() { return StartRoutine(HitHeadRoutine()); }
engine::RoutineHandle T_RexControl::StartVictoryRoar() {
  return StartRoutine(VictoryRoarRoutine());
}
engine::RoutineHandle T_RexControl::StartBattleRoar() { return StartRoutine(BattleRoarRoutine()); }
engine::RoutineHandle T_RexControl::StartCharge() { return StartRoutine(ChargeRoutine()); }

// The landing is timed, not detected: with airTime 0.8 the push comes at 0.2 s, the air animation
// at 0.3 s, the landing at 1.1 s and control returns at 1.6 s. The caller has to pick an airTime
// that suits the velocity and the gravity scale of 3, which holds until the end.
engine::Routine T_RexControl::JumpRoutine(engine::Vec2 velocity, float airTime) {
  engine::Ref<T_RexControl> self(this);
  CancelTimers();
  SetControlMode(RexControlMode::LoseControl);
  SetActionState(RexAction::Jump);
  SetAnimation(RexAnim::kJumpTakeOff);
  PlaySound(Sound::kDinosaurJump);
  co_await Wait(0.2f);
  if (!self) co_return;
  if (body_) body_->SetVelocity(velocity);
  co_await Wait(0.1f);
  if (!self) co_return;
  SetGravityScale(3);
  SetAnimation(RexAnim::kJumpAir);
  co_await Wait(airTime);
  if (!self) co_return;
  SetAnimation(RexAnim::kJumpLand);
  PlayNumbered(Sound::kRexLand);
  co_await Wait(0.5f);
  if (!self) co_return;
  SetGravityScale(kNormalGravity);
  ReturnControl();
}

// Runs 3.5 s in all: 1.1 s of jump, 1.9 s of slide and 0.5 s to finish. The gravity scale is 3 in
// the air and 11 from the landing on, and turns normal only just before control returns.
engine::Routine T_RexControl::SkiJumpRoutine() {
  engine::Ref<T_RexControl> self(this);
  CancelTimers();
  SetControlMode(RexControlMode::LoseControl);
  SetActionState(RexAction::Ski);
  engine::Ref<engine::ParticleSystem> snow;
  if (engine::Transform* t = object().transform().Find("SnowParticle"))
    snow = engine::Ref<engine::ParticleSystem>(t->object().GetComponent<engine::ParticleSystem>());
  if (!snow) Missing("the particle system \"SnowParticle\"");
  SetAnimation(RexAnim::kJumpTakeOff);
  PlaySound(Sound::kDinosaurJump);
  co_await Wait(0.2f);
  if (!self) co_return;
  if (body_) body_->SetVelocity({11, 10});
  co_await Wait(0.1f);
  if (!self) co_return;
  SetGravityScale(3);
  SetAnimation(RexAnim::kJumpAir);
  co_await Wait(0.8f);
  if (!self) co_return;
  SetAnimation(RexAnim::kSkiLand);
  SetGravityScale(11);
  SetControlMode(RexControlMode::SystemControl);
  if (engine::ParticleSystem* s = snow.get()) s->Play();
  PlaySound(Sound::kSkiLoop, true, 0.8f);
  co_await Wait(0.7f);
  if (!self) co_return;
  PlayNumbered(Sound::kRexLand);
  co_await Wait(1.2f);
  if (!self) co_return;
  StopSound(Sound::kSkiLoop);
  // The slide is over: no more snow from the skis on the ground that follows.
  if (engine::ParticleSystem* s = snow.get()) s->Stop();
  PlaySound(Sound::kSkiEnd);
  co_await Wait(0.5f);
  if (!self) co_return;
  SetGravityScale(kNormalGravity);
  ReturnControl();
}

// Holds the Knock move kind for one second under system control, then restores Run before handing
// back control, so the next movement does not start as a knock.
engine::Routine T_RexControl::KnockRoutine() {
  engine::Ref<T_RexControl> self(this);
  CancelTimers();
  SetControlMode(RexControlMode::SystemControl);
  SetActionState(RexAction::Moving);
  SetMoveKind(RexMoveKind::Knock);
  co_await Wait(0.2f);
  if (!self) co_return;
  PlaySound(Sound::kBridgeHit, false, 0.5f, 0.8f);
  co_await Wait(0.8f);
  if (!self) co_return;
  SetMoveKind(RexMoveKind::Run);
  ReturnControl();
}

engine::Routine T_RexControl::KickRoutine() {
  engine::Ref<T_RexControl> self(this);
  CancelTimers();
  SetControlMode(RexControlMode::LoseControl);
  SetActionState(RexAction::Kick);
  SetAnimation(RexAnim::kKick);
  co_await Wait(1.26f);
  if (!self) co_return;
  SetControlMode(RexControlMode::PlayerControl);
  GoIdle();
}

engine::Routine T_RexControl::HitHeadRoutine() {
  // A blow counts only while the player has control, so it cannot cut into a scripted action that
  // has taken control away. The test sits in the routine, so StartHitHead returns a handle even
  // when nothing happens.
  if (controlMode_ != RexControlMode::PlayerControl) co_return;
  engine::Ref<T_RexControl> self(this);
  CancelTimers();
  SetControlMode(RexControlMode::LoseControl);
  SetActionState(RexAction::Hithead);
  SetAnimation(RexAnim::kHit);
  co_await Wait(0.8f);
  if (!self) co_return;
  ReturnControl();
}

// Ends without giving control back, so the T-Rex stays in LoseControl and Howl until something
// else changes them.
engine::Routine T_RexControl::VictoryRoarRoutine() {
  engine::Ref<T_RexControl> self(this);
  CancelTimers();
  SetControlMode(RexControlMode::LoseControl);
  SetActionState(RexAction::Howl);
  SetAnimation(RexAnim::kVictoryRoar);
  co_await Wait(0.8f);
  if (!self) co_return;
  PlaySound(Sound::kTyrannosaurusRoar2);
  // Keeps the routine running to 1.9 s, so whoever waits for it resumes 1.1 s after the sound
  // starts.
  co_await Wait(1.1f);
}

// Touches only animation and sound, not the control mode or action state. The slowed time scale
// lasts 2.8 s (1.2 + 1.6), the same span Velociraptor::BellowRoutine waits after starting this,
// and is set back to 1 before breathing starts.
engine::Routine T_RexControl::BattleRoarRoutine() {
  engine::Ref<T_RexControl> self(this);
  if (engine::SkeletonAnimation* sa = _sA.get()) sa->timeScale = 0.68f;
  SetAnimation(RexAnim::kBattleRoar);
  co_await Wait(1.2f);
  if (!self) co_return;
  PlaySound(Sound::kTyrannosaurusRoar1);
  co_await Wait(1.6f);
  if (!self) co_return;
  if (engine::SkeletonAnimation* sa = _sA.get()) sa->timeScale = 1;
  SetAnimation(RexAnim::kBreathe, true);
}

// Backs up for 1.5 s, dashes for 1.4 s and crashes for 0.5 s, then calls LockControl instead of
// returning control to the player. The move kind goes back to Run before the crash, so Dash does
// not carry over into later movement. backVoiceOn is off while it backs up and on again for the
// dash.
engine::Routine T_RexControl::ChargeRoutine() {
  engine::Ref<T_RexControl> self(this);
  SetControlMode(RexControlMode::SystemControl);
  SetActionState(RexAction::Moving);
  backVoiceOn = false;
  SetMoveKind(RexMoveKind::Back);
  co_await Wait(1.5f);
  if (!self) co_return;
  backVoiceOn = true;
  SetMoveKind(RexMoveKind::Dash);
  co_await Wait(1.4f);
  if (!self) co_return;
  SetControlMode(RexControlMode::LoseControl);
  SetActionState(RexAction::Idle);
  SetMoveKind(RexMoveKind::Run);
  SetAnimation(RexAnim::kCrash);
  co_await Wait(0.5f);
  if (!self) co_return;
  LockControl();
}

}  // namespace game
