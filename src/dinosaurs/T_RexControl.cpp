/*
 * Drives the T-Rex from the player's finger, from its own walks to food, levers and ropes, and
 * from what its head touches. The touch handlers, head contacts and WalkTo calls mainly set shared
 * state (control mode, action, move kind, direction, target range), and FixedUpdate turns that
 * state into animation and horizontal velocity. A walk ends by arriving, which takes control away
 * and starts a routine, or by stalling, which hands control back to the player. Start has to run
 * first, because it finds the body and subscribes the touch and contact handlers.
 */
#include "src/dinosaurs/T_RexControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIInput.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

namespace {

// Timers are started, cancelled and queried by these names, so both sides must use the same
// constant.
constexpr const char* kIdleTimer = "GoIdle";
constexpr const char* kFidgetTimer = "Fidget";
constexpr const char* kRollingStoneLoop = Sound::kRollingStoneLoop;
constexpr const char* kSnowRollsLoop = Sound::kSnowRollsLoop;
constexpr const char* kYawnSound = Sound::kDinosaurYawn;

// Depth first, testing the root itself before its children; the first match in child order wins,
// and null means the name is nowhere in the tree.
engine::Object* FindByName(engine::Object& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (const auto& child : root.children())
    if (engine::Object* found = FindByName(*child, name)) return found;
  return nullptr;
}

}  // namespace

void T_RexControl::Fields(engine::FieldVisitor& v) {
  v("_sA", _sA);
  v("playerHead", playerHead);
  v("playerHand", playerHand);
  v("biteRopeMoveRatio", biteRopeMoveRatio);
}

// ---- start-up --------------------------------------------------------------------------------

void T_RexControl::Start() {
  body_ = engine::Ref<engine::Rigidbody2D>(object().GetComponent<engine::Rigidbody2D>());
  // A missing part is reported and start-up goes on; later code tests the reference before using
  // it.
  if (!body_) Missing("the Rigidbody2D");
  if (engine::Transform* eat = object().transform().Find("EatPosition")) {
    eatPosition_ = engine::Ref<engine::Object>(&eat->object());
    eatParticle_ = engine::Ref<engine::ParticleSystem>(
        eat->object().GetComponentInChildren<engine::ParticleSystem>(true));
  } else {
    Missing("the child \"EatPosition\"");
  }
  if (!_sA) Missing("the skeleton (_sA)");
  if (!playerHand) Missing("the hand (playerHand)");
  if (engine::Object* head = playerHead.get()) {
    // The head is an object of its own, so its trigger contacts reach the controller through a
    // relay placed on it.
    Collider2DEvent* relay = Collider2DEvent::Get(*head);
    relay->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& other) { OnHeadEnter(other); });
    relay->Event_TriggerStay2D.Add(
        this, [this](engine::Object&, engine::Collider2D& other) { OnHeadStay(other); });
    relay->Event_TriggerExit2D.Add(
        this, [this](engine::Object&, engine::Collider2D& other) { OnHeadExit(other); });
  } else {
    Missing("the head (playerHead)");
  }
  Collider2DEvent::Get(object())->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnBodyEnter(other); });

  // The touch recogniser is a service of the scene; a level without one still gets touch.
  auto* gestures = world().FindObjectOfType<engine::GestureInput>();
  if (!gestures) {
    engine::Object* holder = world().CreateObject("FingerGesture");
    gestures = holder->AddComponent<engine::GestureInput>();
  }
  gestures_ = engine::Ref<engine::GestureInput>(gestures);
  // The gesture input may belong to the scene and not to the T-Rex, so its callbacks hold a Ref
  // and test it in case the T-Rex goes first.
  gestures->onFingerDown.Add([self = engine::Ref<T_RexControl>(this)](const engine::Gesture& g) {
    if (T_RexControl* rex = self.get()) rex->OnFingerDown(g);
  });
  gestures->onFingerUp.Add([self = engine::Ref<T_RexControl>(this)](const engine::Gesture& g) {
    if (T_RexControl* rex = self.get()) rex->OnFingerUp(g);
  });
  // Read with the level already; a copy made later reads them here.
  if (MgrAudio* audio = App::Audio()) audio->Preload(*this);
  // Comes after the body and skeleton checks, because it stops the body and starts the breathing
  // loop.
  GoIdle();
}

void T_RexControl::ListSounds(std::vector<std::string>& names) const {
  // Everything the T-Rex and its routines may say, read with the level so that no first push,
  // jump or roar stalls a frame reading its file.
  static constexpr const char* kSounds[] = {Sound::kDinosaurOh1,
                                            Sound::kDinosaurOh2,
                                            Sound::kDinosaurPush1,
                                            Sound::kDinosaurPush2,
                                            Sound::kDinosaurPush3,
                                            Sound::kChain1,
                                            Sound::kChain2,
                                            Sound::kChain3,
                                            Sound::kChain4,
                                            Sound::kDinosaurYawn,
                                            Sound::kDinosaurSmell2,
                                            kRollingStoneLoop,
                                            kSnowRollsLoop,
                                            Sound::kDinosaueJumpWater,
                                            Sound::kDinosaurEat1,
                                            Sound::kDinosaurEat2,
                                            Sound::kDinosaurEat3,
                                            Sound::kRotateDown,
                                            Sound::kDinosaurJump,
                                            Sound::kDinosaurLand1,
                                            Sound::kDinosaurLand2,
                                            Sound::kSkiLoop,
                                            Sound::kSkiEnd,
                                            Sound::kBridgeHit,
                                            Sound::kTyrannosaurusRoar1,
                                            Sound::kTyrannosaurusRoar2,
                                            Sound::kDinoSteps1};
  for (const char* name : kSounds) names.emplace_back(name);
}

// The wording itself is the key. Callers such as SetAnimation may report the same part again and
// again, and the list keeps that to one line in the log; a differently worded text for the same
// part would log again.
void T_RexControl::Missing(const std::string& what) {
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), what) != reportedMissing_.end())
    return;
  reportedMissing_.push_back(what);
  log().Error("T_RexControl: \"" + object().name() + "\" is missing " + what +
              "; the T-Rex goes on without it");
}

// ---- properties ------------------------------------------------------------------------------

void T_RexControl::SetMoveKind(RexMoveKind kind) {
  // The approach steps may ask for Back on many physics steps in a row; without this return the
  // "oh" would sound on each of them.
  if (moveKind_ == kind) return;
  moveKind_ = kind;
  if (kind == RexMoveKind::Back && backVoiceOn) PlayNumbered(Sound::kRexOh);
}

void T_RexControl::SetDirection(RexDirection direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  // Replaces the whole local scale with unit size, so another size given to this object would not
  // survive a turn. Effects that scale the T-Rex belong on a child, as in RexWiggle.
  object().transform().SetLocalScale({direction == RexDirection::Left ? -1.0f : 1.0f, 1.0f, 1.0f});
}

void T_RexControl::SetRopePull(RexRopePull pull) {
  // RopeTracking can ask for the same pull on step after step; returning here keeps the pose from
  // restarting.
  if (ropePull_ == pull || actionState_ != RexAction::BiteRope) return;
  ropePull_ = pull;
  switch (pull) {
    case RexRopePull::Front:
      SetAnimation(RexAnim::kRopeDragged, true);
      // The rope speed is an int, so a fraction in kRopeSpeed would be cut off: 3 stays 3, but 3.5
      // would also give 3. Positive moves towards the rope's start, negative pulls towards its
      // end.
      ropeSpeed_ = static_cast<int>(kRopeSpeed);
      if (FindFootParticle()) footParticle_->Play();
      break;
    case RexRopePull::Back:
      SetAnimation(RexAnim::kRopePull, true);
      ropeSpeed_ = -static_cast<int>(kRopeSpeed);
      if (FindFootParticle()) footParticle_->Stop();
      break;
    case RexRopePull::Idle:
      SetAnimation(RexAnim::kRopeHold, true);
      ropeSpeed_ = 0;
      if (FindFootParticle()) footParticle_->Stop();
      break;
  }
}

// ---- touch -----------------------------------------------------------------------------------

void T_RexControl::OnFingerDown(const engine::Gesture& gesture) {
  // Stored ahead of the early returns below, so ReturnControl knows about a finger that went down
  // while a routine had the T-Rex.
  fingerDown_ = true;
  fingerScreenPos_ = gesture.screenPosition;
  if (engine::UIInput* ui = engine::UIInput::Of(runtime())) {
    if (engine::Object* hit = ui->Raycast(gesture.screenPosition))
      if (hit->CompareTag(Tag::kUI) || hit->CompareTag(Tag::kPressGameObject)) return;
  }
  if (controlMode_ != RexControlMode::PlayerControl) return;
  // An idle timer left from the last release would otherwise stop the new run part way.
  CancelTimers();
  if (actionState_ == RexAction::Idle || actionState_ == RexAction::Moving) {
    FaceTheFinger();
    SetActionState(RexAction::Moving);
    if (SoundPlaying(kYawnSound)) StopSound(kYawnSound);
    // The head is still against the stone or wall, so no new enter contact will come to play the
    // push sound; it is played here when the push goes on in the same direction.
    if (moveKind_ == RexMoveKind::Push && pushDirection_ == direction_)
      PlayNumbered(Sound::kRexPush);
  } else if (actionState_ == RexAction::BiteRope && ropeHeld_) {
    rexScreenPos_ = RexScreenPosition();
    // A finger level with the T-Rex or left of it starts the pull; one to the right leaves the
    // present pull as it is.
    if (fingerScreenPos_.x <= rexScreenPos_.x) SetRopePull(RexRopePull::Back);
  }
}

void T_RexControl::OnFingerUp(const engine::Gesture&) {
  // Cleared in whatever mode, since RopeTracking and ReturnControl read it later.
  fingerDown_ = false;
  if (controlMode_ != RexControlMode::PlayerControl) return;
  if (actionState_ == RexAction::Moving) {
    if (moveKind_ == RexMoveKind::Push) {
      // The T-Rex keeps moving for a moment after the release, so a short tap still gets
      // somewhere: a push at speed 4 covers about 4 x 0.66 = 2.6 units, a free run at 7 about 7 x
      // 0.36 = 2.5. The stone is braked after the same delay, when the pushing ends.
      Invoke(kIdleTimer, kPushOnAfterRelease, [this] { GoIdle(); });
      After(kPushOnAfterRelease, [self = engine::Ref<T_RexControl>(this)] {
        if (T_RexControl* rex = self.get()) rex->BrakePushedStone();
      });
    } else if (moveKind_ == RexMoveKind::Run) {
      Invoke(kIdleTimer, kRunOnAfterRelease, [this] { GoIdle(); });
    }
  }
  if (actionState_ == RexAction::BiteRope && ropeHeld_)
    SetRopePull(ropeInPullRange_ ? RexRopePull::Front : RexRopePull::Idle);
}

void T_RexControl::FaceTheFinger() {
  rexScreenPos_ = RexScreenPosition();
  // Both points are screen positions, and the finger's is the one stored by OnFingerDown. A tie
  // faces right.
  SetDirection(rexScreenPos_.x <= fingerScreenPos_.x ? RexDirection::Right : RexDirection::Left);
}

engine::Vec2 T_RexControl::RexScreenPosition() const {
  const engine::Vec3 p = object().transform().position();
  if (engine::Camera* camera = engine::Camera::main(runtime())) {
    const engine::Vec3 s = camera->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  return {p.x, p.y};
}

// ---- the physics step ------------------------------------------------------------------------

void T_RexControl::FixedUpdate() {
  // LoseControl matches neither branch, so no step here touches the velocity and the routine in
  // charge owns it. An idle T-Rex under player control gets no step either: GoIdle has already set
  // its speed to 0.
  if (controlMode_ == RexControlMode::SystemControl) {
    switch (actionState_) {
      case RexAction::Moving: MoveStep(); break;
      case RexAction::Eat: EatApproachStep(); break;
      case RexAction::OpenSwitch: TargetApproachStep(true); break;
      case RexAction::BiteRope: TargetApproachStep(false); break;
      case RexAction::Ski:
        LoopAnimation(RexAnim::kSkiSlide);
        SetVelocityX(kSkiSpeed);
        break;
      default: break;
    }
  } else if (controlMode_ == RexControlMode::PlayerControl) {
    if (actionState_ == RexAction::BiteRope)
      SetVelocityX(static_cast<float>(ropeSpeed_));
    else if (actionState_ == RexAction::Moving)
      MoveStep();
  }
  // Runs in every control mode, and returns at once unless a rope is held.
  RopeTracking();
}

void T_RexControl::MoveStep() {
  const char* animation = RexAnim::kRun;
  float speed = kRunSpeed;
  float sign = 1;
  switch (moveKind_) {
    case RexMoveKind::Run: break;
    case RexMoveKind::Push:
      animation = RexAnim::kPush;
      speed = kPushSpeed;
      break;
    case RexMoveKind::Back:
      animation = RexAnim::kBack;
      speed = kBackSpeed;
      sign = -1;
      break;
    case RexMoveKind::Knock:
      animation = RexAnim::kKnock;
      speed = kKnockSpeed;
      break;
    case RexMoveKind::Dash:
      animation = RexAnim::kDash;
      speed = kDashSpeed;
      break;
  }
  LoopAnimation(animation);
  // The direction's enum value, -1 or 1, is the factor. Running left gives 7 x 1 x -1 = -7;
  // backing while facing right gives 3 x -1 x 1 = -3, so the T-Rex moves left without turning.
  SetVelocityX(speed * sign * static_cast<float>(static_cast<int>(direction_)));
}

void T_RexControl::EatApproachStep() {
  // Moves with the kind and direction chosen on the previous step; the choice made below takes
  // effect on the next one.
  MoveStep();
  const float x = X();
  const float min = targetMinX_, max = targetMaxX_;
  // Measured to the nearer edge of the range, since the T-Rex may stop at either.
  if (ApproachStalled(std::min(std::fabs(x - min), std::fabs(x - max)))) return;
  // The T-Rex eats from an edge of the range, not from its middle. With a range of 2 to 5 it runs
  // right below 1.9, runs left above 5.1 and backs out between 2.05 and 4.95; the narrow bands
  // left around 2 and 5 count as arrived.
  if (x < min - 0.1f) {
    RunFacing(RexDirection::Right);
  } else if (x > max + 0.1f) {
    RunFacing(RexDirection::Left);
  } else if (x >= min + 0.05f && x <= max - 0.05f) {
    SetMoveKind(RexMoveKind::Back);  // too close: back out of the range
  } else {
    HoldForArrival();
    const engine::Object* food = food_.get();
    // Food that has gone by now is replaced by the middle of the range, so a side can still be
    // chosen.
    const float foodX = food ? food->transform().position().x : (min + max) / 2;
    // Right of the food it stands at the far edge facing left, otherwise at the near edge facing
    // right, so it looks at the food from both sides.
    if (x > foodX) {
      SetDirection(RexDirection::Left);
      SetX(max);
    } else {
      SetDirection(RexDirection::Right);
      SetX(min);
    }
    // HoldForArrival made the body kinematic for the placing; eating goes on with a dynamic body
    // again, while the lever routine starts from a kinematic one.
    SetBodyKinematic(false);
    StartRoutine(EatRoutine());
  }
}

void T_RexControl::RunFacing(RexDirection direction) {
  SetDirection(direction);
  SetMoveKind(RexMoveKind::Run);
}

void T_RexControl::BeginApproach(std::function<void()> giveUp) {
  giveUp_ = std::move(giveUp);
  // Starting from the largest float makes the first measured distance count as progress.
  approachBest_ = std::numeric_limits<float>::max();
  approachSince_ = time().time;
}

bool T_RexControl::ApproachStalled(float distance) {
  // Progress is measured against the best distance so far, not the last one. From a best of 4.00,
  // reaching 3.97 changes nothing and 3.94 restarts the 3 s clock. Slow gains still add up,
  // because the best stays put until it is beaten by enough.
  if (distance < approachBest_ - kApproachProgress) {
    approachBest_ = distance;
    approachSince_ = time().time;
    return false;
  }
  if (time().time - approachSince_ < kApproachPatience) return false;
  GiveUpApproach();
  return true;
}

void T_RexControl::GiveUpApproach() {
  // Taken out before the reset and run last, when control is already back. The callback can then
  // start a new walk without this method wiping that walk's target or its callback. A moved-from
  // std::function has no specified content, hence the explicit null.
  std::function<void()> giveUp = std::move(giveUp_);
  giveUp_ = nullptr;
  food_ = nullptr;
  switchMechanism_ = nullptr;
  ropeEnd_ = nullptr;
  SetMoveKind(RexMoveKind::Run);
  SetVelocityX(0);
  SetActionState(RexAction::Idle);
  ReturnControl();
  if (giveUp) giveUp();
}

void T_RexControl::HoldForArrival() {
  // A walk that has arrived can no longer give up, so its callback is dropped.
  giveUp_ = nullptr;
  // Takes FixedUpdate out of play, so no further approach step can start the routine a second
  // time.
  SetControlMode(RexControlMode::LoseControl);
  SetMoveKind(RexMoveKind::Run);
  if (body_) body_->SetVelocity({0, 0});
  SetBodyKinematic(true);
}

void T_RexControl::TargetApproachStep(bool lever) {
  MoveStep();
  const float x = X();
  const float min = targetMinX_, max = targetMaxX_;
  // Here min is the one place to stand, so the distance is measured to it alone.
  if (ApproachStalled(std::fabs(x - min))) return;
  if (x < min - 0.1f) {
    RunFacing(RexDirection::Right);
  } else if (x > max) {
    RunFacing(RexDirection::Left);
  } else if (x >= min + 0.1f) {
    // Both choices move left, back to the stand point: facing right it backs up, facing left it
    // runs. With min at 20, a T-Rex at 25 facing right backs up at speed 3, and anything from 19.9
    // to just under 20.1 counts as arrived.
    SetMoveKind(direction_ == RexDirection::Right ? RexMoveKind::Back : RexMoveKind::Run);
  } else {
    HoldForArrival();
    SetDirection(RexDirection::Right);
    SetX(min);
    if (lever) {
      StartRoutine(LeverRoutine());
    } else {
      // The rope routine starts with a dynamic body, the lever routine with the kinematic one from
      // HoldForArrival.
      SetBodyKinematic(false);
      StartRoutine(RopeBiteRoutine());
    }
  }
}

void T_RexControl::RopeTracking() {
  if (!ropeHeld_) return;
  const float x = X();
  // The start lies to the right of the end, and pulling moves the T-Rex left. At or beyond the
  // start nothing has been pulled out, and with the finger up the T-Rex stops there instead of
  // being dragged further.
  if (x >= ropeStartX_) {
    ropeInPullRange_ = false;
    biteRopeMoveRatio = 0;
    if (!fingerDown_) SetRopePull(RexRopePull::Idle);
  } else if (x > ropeEndX_) {
    ropeInPullRange_ = true;
    // A quarter per unit: from a start of 10, standing at 8 gives (10 - 8) x 0.25 = 0.5. The ratio
    // meets the 1 set at the end without a jump when start and end are 4 units apart.
    biteRopeMoveRatio = (ropeStartX_ - x) * 0.25f;
  } else {
    // Clearing the hold makes later calls return at the top, so the ratio stays at 1.
    ropeHeld_ = false;
    ropeInPullRange_ = false;
    biteRopeMoveRatio = 1;
    SetRopePull(RexRopePull::Idle);
  }
}

// ---- contacts --------------------------------------------------------------------------------

void T_RexControl::OnHeadEnter(engine::Collider2D& other) {
  const engine::Object& o = other.object();
  // A chain switches the hand's collider on in any control mode; walls and stones count only while
  // the player steers.
  if (o.CompareTag(Tag::kChain)) {
    SetHandCollider(true);
    PlayNumbered(Sound::kChain);
  }
  if ((o.CompareTag(Tag::kWall) || o.CompareTag(Tag::kStone)) &&
      controlMode_ == RexControlMode::PlayerControl) {
    SetHandCollider(true);
    PlayNumbered(Sound::kRexPush);
    SetMoveKind(RexMoveKind::Push);
    // Kept so that OnFingerDown can tell a renewed push from a turn away.
    pushDirection_ = direction_;
  }
}

void T_RexControl::OnHeadStay(engine::Collider2D& other) {
  engine::Object& o = other.object();
  if (!o.CompareTag(Tag::kStone) || controlMode_ != RexControlMode::PlayerControl) return;
  pushedStone_ = engine::Ref<engine::Object>(&o);
  // Set again on each stay contact, because a change to Run while the head still touches the stone
  // would bring no new enter contact to restore the push.
  SetMoveKind(RexMoveKind::Push);
  // With the finger up the drag is left alone; otherwise this contact would undo the brake that
  // BrakePushedStone puts on.
  if (!fingerDown_) return;
  // The stone's body may sit on the collider's object or above it.
  if (engine::Rigidbody2D* stone = other.attachedRigidbody()) stone->SetAngularDrag(kRollingDrag);
  const char* loop = o.name() == "Snowball" ? kSnowRollsLoop : kRollingStoneLoop;
  // One pending start at a time, and only if the head still rolls a stone when it comes: a
  // loop started after the head left would roll on with nothing to stop it.
  if (SoundPlaying(loop) || rollLoopPending_) return;
  rollLoopPending_ = true;
  After(0.2f, [self = engine::Ref<T_RexControl>(this), loop] {
    T_RexControl* rex = self.get();
    if (!rex) return;
    // Cleared before the conditions, so a start that is refused now can be tried again on a later
    // contact.
    rex->rollLoopPending_ = false;
    if (rex->fingerDown_ && rex->moveKind_ == RexMoveKind::Push && rex->pushedStone_)
      rex->PlaySound(loop, true);
  });
}

void T_RexControl::OnHeadExit(engine::Collider2D& other) {
  const engine::Object& o = other.object();
  if (!(o.CompareTag(Tag::kWall) || o.CompareTag(Tag::kStone)) ||
      controlMode_ != RexControlMode::PlayerControl)
    return;
  SetHandCollider(false);
  SetMoveKind(RexMoveKind::Run);
  // Which loop is playing depends on the object's name and is not remembered, so both are stopped.
  StopSound(kRollingStoneLoop);
  StopSound(kSnowRollsLoop);
}

void T_RexControl::OnBodyEnter(engine::Collider2D& other) {
  // The splash belongs to a jump; entering the water in another action is silent here.
  if (other.object().CompareTag(Tag::kIntoWater) && actionState_ == RexAction::Jump)
    PlaySound(Sound::kDinosaueJumpWater);
}

void T_RexControl::BrakePushedStone() {
  StopSound(kRollingStoneLoop);
  StopSound(kSnowRollsLoop);
  engine::Object* stone = pushedStone_.get();
  // A stone of this name rolls on unbraked; for it, and when no stone was ever pushed, only the
  // loops stop.
  if (!stone || stone->name() == "SpecialRollStone") return;
  engine::Rigidbody2D* body = stone->GetComponent<engine::Rigidbody2D>();
  if (!body) body = stone->GetComponentInParent<engine::Rigidbody2D>();
  // Angular drag goes from 1 to 10000, which all but stops the spin. The next stay contact with a
  // finger down sets it back to kRollingDrag.
  if (body) body->SetAngularDrag(kBrakeDrag);
}

// ---- idling ----------------------------------------------------------------------------------

void T_RexControl::GoIdle() {
  // The move kind is left alone: a T-Rex resting against a stone stays in Push, which OnFingerDown
  // needs to recognise a renewed push.
  SetActionState(RexAction::Idle);
  SetVelocityX(0);
  LoopAnimation(RexAnim::kBreathe);
  // Cancelled before it is started again, so repeated calls do not stack up several fidget timers.
  // The first fidget comes after a full 4 s.
  CancelInvoke(kFidgetTimer);
  InvokeRepeating(kFidgetTimer, kFidgetEvery, kFidgetEvery, [this] { Fidget(); });
}

void T_RexControl::Fidget() {
  static constexpr const char* kFidgets[] = {RexAnim::kYawn, RexAnim::kSniff, RexAnim::kBlink,
                                             RexAnim::kBlinkLook, RexAnim::kBlinkTurn};
  const int draw = runtime().random.Range(1, 5);
  // Draws count from 1 and the table from 0, so draw 2 plays kSniff. A new entry needs a wider
  // draw as well, and the sound branches below depend on the order of the first two.
  SetAnimation(kFidgets[draw - 1]);
  // The fidget plays once; the queued breathing takes over when it ends.
  QueueAnimation(RexAnim::kBreathe, true);
  auto self = engine::Ref<T_RexControl>(this);
  if (draw == 1)
    After(0.5f, [self] {
      if (T_RexControl* rex = self.get()) rex->PlaySound(kYawnSound, false, 1, 0.9f);
    });
  else if (draw == 2)
    After(0.8f, [self] {
      if (T_RexControl* rex = self.get()) rex->PlaySound(Sound::kDinosaurSmell2, false, 1, 0.9f);
    });
}

bool T_RexControl::idleTimerPending() const { return IsInvoking(kIdleTimer); }
bool T_RexControl::fidgetTimerPending() const { return IsInvoking(kFidgetTimer); }

// Reaches only the two named timers. Calls made through After run on, so their actions check for
// themselves when they fire.
void T_RexControl::CancelTimers() {
  CancelInvoke(kIdleTimer);
  CancelInvoke(kFidgetTimer);
}

// ---- control operations ----------------------------------------------------------------------

void T_RexControl::StartAutoRun() {
  // A pending idle timer would otherwise fire during the new action and put the T-Rex back to
  // Idle; the other takeovers cancel the timers for the same reason.
  CancelTimers();
  SetControlMode(RexControlMode::SystemControl);
  SetActionState(RexAction::Moving);
  SetMoveKind(RexMoveKind::Run);
}

void T_RexControl::LockControl() {
  CancelTimers();
  SetControlMode(RexControlMode::LoseControl);
  SetActionState(RexAction::Idle);
  // Breathes like GoIdle but starts no fidget timer, so the T-Rex stays in this pose until
  // something else takes over.
  SetAnimation(RexAnim::kBreathe, true);
}

void T_RexControl::ReturnControl() {
  SetControlMode(RexControlMode::PlayerControl);
  if (!fingerDown_) {
    GoIdle();
  } else {
    // A finger that is already down sends no new touch event, so the run towards it has to start
    // here.
    FaceTheFinger();
    SetActionState(RexAction::Moving);
  }
}

void T_RexControl::WalkToEat(engine::Object* food, float minX, float maxX,
                             std::function<void()> giveUp) {
  CancelTimers();
  BeginApproach(std::move(giveUp));
  SetControlMode(RexControlMode::SystemControl);
  SetActionState(RexAction::Eat);
  food_ = engine::Ref<engine::Object>(food);
  targetMinX_ = minX;
  targetMaxX_ = maxX;
}

void T_RexControl::WalkToSwitch(engine::Object* mechanism, int leverId, engine::Object* switchBar,
                                engine::Vec2 standPoint, std::function<void()> giveUp) {
  CancelTimers();
  BeginApproach(std::move(giveUp));
  SetControlMode(RexControlMode::SystemControl);
  SetActionState(RexAction::OpenSwitch);
  switchMechanism_ = engine::Ref<engine::Object>(mechanism);
  leverId_ = leverId;
  switchBar_ = engine::Ref<engine::Object>(switchBar);
  standPoint_ = standPoint;
  targetMinX_ = standPoint.x;
  // The 10 units do not widen the arrival zone: they decide whether an overshooting T-Rex may back
  // up to the stand point or must turn and run.
  targetMaxX_ = standPoint.x + 10;
}

void T_RexControl::WalkToRope(float ropeX, engine::Object* ropeEnd, std::function<void()> giveUp) {
  CancelTimers();
  BeginApproach(std::move(giveUp));
  SetControlMode(RexControlMode::SystemControl);
  SetActionState(RexAction::BiteRope);
  ropeEnd_ = engine::Ref<engine::Object>(ropeEnd);
  targetMinX_ = ropeX;
  targetMaxX_ = ropeX + 10;
  // Looked up early, so a missing particle system is reported as the walk begins; the result is
  // not needed yet.
  FindFootParticle();
}

// ---- parts found when first needed -----------------------------------------------------------

bool T_RexControl::FindMouthPoint() {
  // The flag records that the search was made, not that it succeeded, so a missing part is not
  // searched for on each call. The return value tests the reference itself.
  if (!mouthPointSought_) {
    mouthPointSought_ = true;
    if (engine::Transform* mouth = object().transform().Find("RopePosition")) {
      mouthPoint_ = engine::Ref<engine::Object>(&mouth->object());
      mouthPointHome_ = mouth->localPosition();
    } else {
      Missing("the child \"RopePosition\"");
    }
  }
  return static_cast<bool>(mouthPoint_);
}

bool T_RexControl::FindHeadBone() {
  if (!headBoneSought_) {
    headBoneSought_ = true;
    engine::Object* bone = FindByName(object(), "bone33");
    // The T-Rex's own tree comes first, so a bone of the same name elsewhere in the world is taken
    // only as a fallback.
    if (!bone) bone = world().Find("bone33");
    if (bone)
      headBone_ = engine::Ref<engine::Object>(bone);
    else
      Missing("the head bone \"bone33\"");
  }
  return static_cast<bool>(headBone_);
}

bool T_RexControl::FindFootParticle() {
  if (!footParticleSought_) {
    footParticleSought_ = true;
    engine::Transform* foot = object().transform().Find("FootParticle");
    engine::ParticleSystem* ps =
        foot ? foot->object().GetComponent<engine::ParticleSystem>() : nullptr;
    if (ps)
      footParticle_ = engine::Ref<engine::ParticleSystem>(ps);
    else
      Missing("the particle system \"FootParticle\"");
  }
  return static_cast<bool>(footParticle_);
}

// ---- small helpers ---------------------------------------------------------------------------

void T_RexControl::SetAnimation(const char* name, bool loop) {
  if (engine::SkeletonAnimation* sa = _sA.get())
    sa->SetAnimation(0, name, loop);
  else
    Missing("the skeleton (_sA)");
}

void T_RexControl::QueueAnimation(const char* name, bool loop) {
  // Silent without a skeleton, since Fidget calls SetAnimation first and that reports it.
  if (engine::SkeletonAnimation* sa = _sA.get()) sa->AddAnimation(0, name, loop, 0);
}

void T_RexControl::LoopAnimation(const char* name) {
  engine::SkeletonAnimation* sa = _sA.get();
  if (!sa) return;
  // MoveStep calls this on every step; setting the same animation again would keep it from getting
  // past its beginning.
  if (sa->CurrentAnimation(0) != name) sa->SetAnimation(0, name, true);
}

void T_RexControl::SetVelocityX(float vx) {
  // The vertical speed is kept, so falling goes on undisturbed while the T-Rex is steered.
  if (engine::Rigidbody2D* b = body_.get()) b->SetVelocity({vx, b->velocity().y});
}

void T_RexControl::SetBodyKinematic(bool kinematic) {
  if (engine::Rigidbody2D* b = body_.get()) b->SetIsKinematic(kinematic);
}

void T_RexControl::SetGravityScale(float scale) {
  if (engine::Rigidbody2D* b = body_.get()) b->SetGravityScale(scale);
}

float T_RexControl::X() const { return object().transform().position().x; }

void T_RexControl::SetX(float x) {
  engine::Vec3 p = object().transform().position();
  p.x = x;
  object().transform().SetPosition(p);
}

void T_RexControl::SetHandCollider(bool on) {
  engine::Object* hand = playerHand.get();
  if (!hand) return;
  if (auto* c = hand->GetComponent<engine::Collider2D>()) c->SetEnabled(on);
}

void T_RexControl::PlaySound(const std::string& name, bool loop, float volume, float pitch) {
  if (MgrAudio* audio = App::Audio()) audio->Play(name, loop, volume, pitch);
}

void T_RexControl::PlayNumbered(const NumberedSound& family) {
  PlaySound(family.Name(runtime().random.Range(family.first, family.last)));
}

void T_RexControl::StopSound(const std::string& name) {
  if (MgrAudio* audio = App::Audio()) audio->Stop(name);
}

bool T_RexControl::SoundPlaying(const std::string& name) const {
  const MgrAudio* audio = App::Audio();
  // Without the audio service nothing counts as playing, and PlaySound and StopSound then do
  // nothing.
  return audio && audio->IsPlaying(name);
}

void T_RexControl::After(float delay, std::function<void()> action) {
  // The tool service runs the call apart from this component, so actions passed in should hold a
  // Ref and test it, as the callers above do. Without the service the component's own timer does
  // the waiting.
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(delay, std::move(action));
  else
    Invoke("After", delay, std::move(action));
}

}  // namespace game
