#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/GestureInput.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace game {

struct NumberedSound;

/// Who drives the T-Rex: the player's finger, the controller itself (auto-run, walking to a
/// target, the ski slide) or nobody (a routine or a level mechanism is in charge).
enum class RexControlMode { PlayerControl = 0, SystemControl = 1, LoseControl = 2 };
enum class RexAction {
  Idle = 0,
  Moving = 1,
  Eat = 2,
  OpenSwitch = 3,
  BiteRope = 4,
  Jump = 5,
  Howl = 6,
  Hithead = 7,
  Ski = 8,
  Kick = 9
};
enum class RexMoveKind { Run = 0, Push = 1, Back = 2, Knock = 3, Dash = 4 };
/// The artwork faces right; Left mirrors the whole T-Rex.
enum class RexDirection { Left = -1, Right = 1 };
/// What the T-Rex does while it holds a rope in its mouth.
enum class RexRopePull { Front = 0, Back = 1, Idle = 2 };

/// The skeleton's animations, all on track 0.
namespace RexAnim {
inline constexpr const char* kBreathe = "huxi";
inline constexpr const char* kYawn = "dahaqian";
inline constexpr const char* kSniff = "ditouwen";
inline constexpr const char* kBlink = "huxizayan";
inline constexpr const char* kBlinkLook = "huxizayansichukan";
inline constexpr const char* kBlinkTurn = "huxizayanyuyanzuzhuan";
inline constexpr const char* kRun = "paoXIU2";
inline constexpr const char* kBack = "houtui2";
inline constexpr const char* kPush = "tuishitou";
inline constexpr const char* kKnock = "paoZhuang";
inline constexpr const char* kDash = "paoZhuang3";
inline constexpr const char* kKick = "Ashiyan";
inline constexpr const char* kCrash = "paoZhuang4";
inline constexpr const char* kEat = "chi";
inline constexpr const char* kLever = "ladongyaogan1";
inline constexpr const char* kJumpTakeOff = "paotiao2";
inline constexpr const char* kJumpAir = "paotiao3";
inline constexpr const char* kJumpLand = "paotiao4";
inline constexpr const char* kSkiLand = "tiaohenghua";
inline constexpr const char* kSkiSlide = "tiaohenghua2";
inline constexpr const char* kHit = "beiza";
inline constexpr const char* kVictoryRoar = "shenglihoujiao";
inline constexpr const char* kBattleRoar = "zhandouhoujiao";
inline constexpr const char* kRopeTake = "yaoshengzi1-5";
inline constexpr const char* kRopeHold = "yaoshengzi1-6";
inline constexpr const char* kRopePull = "yaoshengzi2";
inline constexpr const char* kRopeDragged = "yaoshengzi4";
/// Every name above: the content checker holds the T-Rex's skeleton to them.
inline constexpr const char* kAll[] = {
    kBreathe,     kYawn,        kSniff,    kBlink,    kBlinkLook, kBlinkTurn,  kRun,
    kBack,        kPush,        kKnock,    kDash,     kKick,      kCrash,      kEat,
    kLever,       kJumpTakeOff, kJumpAir,  kJumpLand, kSkiLand,   kSkiSlide,   kHit,
    kVictoryRoar, kBattleRoar,  kRopeTake, kRopeHold, kRopePull,  kRopeDragged};
}  // namespace RexAnim

/// The T-Rex the child steers by touch alone: a finger down turns it towards the finger's side
/// and runs it there; its head pushes walls and stones; food, levers and ropes send it walking
/// by itself; routines (eat, lever, rope, jump, ski, knock, kick, hit, roars, charge) script it.
///
/// Level content sets `_sA`, `playerHead`, `playerHand` and `biteRopeMoveRatio`; everything else
/// is the controller's own state.
class T_RexControl : public engine::Behaviour, public engine::SoundUser {
 public:
  // ---- tuning ----------------------------------------------------------------------------
  static constexpr float kRunSpeed = 7;
  static constexpr float kPushSpeed = 4;
  static constexpr float kBackSpeed = 3;
  static constexpr float kKnockSpeed = 7;
  static constexpr float kDashSpeed = 8;
  static constexpr float kSkiSpeed = 15;
  static constexpr float kRopeSpeed = 3;
  static constexpr float kRunOnAfterRelease = 0.36f;
  static constexpr float kPushOnAfterRelease = 0.66f;
  static constexpr float kFidgetEvery = 4;
  static constexpr float kNormalGravity = 1.5f;
  static constexpr float kRollingDrag = 1;
  static constexpr float kBrakeDrag = 10000;
  /// A walk to food, a lever or a rope that gets no closer for this long gives up.
  static constexpr float kApproachPatience = 3;
  /// How much closer counts as getting closer, world units.
  static constexpr float kApproachProgress = 0.05f;

  // ---- content ---------------------------------------------------------------------------
  engine::Ref<engine::SkeletonAnimation> _sA;
  engine::Ref<engine::Object> playerHead;
  engine::Ref<engine::Object> playerHand;
  float biteRopeMoveRatio = 0;

  void Fields(engine::FieldVisitor& v);

  void Start() override;
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  void FixedUpdate() override;

  // ---- state (each setter acts only on a change) -----------------------------------------
  RexControlMode ControlMode() const { return controlMode_; }
  void SetControlMode(RexControlMode mode) {
    controlMode_ = mode;
    ++controlClaims_;
  }
  /// Counts every setting of the control mode (also to the same mode), so a mechanism handing
  /// control back later can tell whether another one has taken the T-Rex since.
  unsigned controlClaims() const { return controlClaims_; }
  RexAction ActionState() const { return actionState_; }
  void SetActionState(RexAction action) { actionState_ = action; }
  RexMoveKind MoveKind() const { return moveKind_; }
  /// Changing to Back says "oh" while backVoiceOn.
  void SetMoveKind(RexMoveKind kind);
  RexDirection Direction() const { return direction_; }
  /// Mirrors the T-Rex (local scale x -1 for Left).
  void SetDirection(RexDirection direction);
  RexRopePull RopePull() const { return ropePull_; }
  /// Only while biting a rope: the pose, the rope speed and the foot dust.
  void SetRopePull(RexRopePull pull);

  bool backVoiceOn = true;

  // ---- touch -----------------------------------------------------------------------------
  void OnFingerDown(const engine::Gesture& gesture);
  void OnFingerUp(const engine::Gesture& gesture);

  // ---- control operations ----------------------------------------------------------------
  /// Stand and breathe, with a fidget every 4 s.
  void GoIdle();
  /// Runs on by itself in its current facing; the player no longer steers (virtual so the goal
  /// tests can watch it).
  virtual void StartAutoRun();
  void LockControl();
  void ReturnControl();
  /// The walks to a target. One that stops getting closer (the way is blocked) gives up after
  /// kApproachPatience s: control goes back to the player and `giveUp` runs, so the caller can
  /// make its target tappable again.
  void WalkToEat(engine::Object* food, float minX, float maxX,
                 std::function<void()> giveUp = nullptr);
  void WalkToSwitch(engine::Object* mechanism, int leverId, engine::Object* switchBar,
                    engine::Vec2 standPoint, std::function<void()> giveUp = nullptr);
  void WalkToRope(float ropeX, engine::Object* ropeEnd, std::function<void()> giveUp = nullptr);
  /// The rope cage takes the pulled rope back out of the mouth.
  void ReleaseRope();

  // ---- routines that take control, run on the T-Rex itself ---------------------------------
  // Each ends by handing control back (or locking it, for the charge). Started on a caller's
  // runner they would end with the caller (a zone switched off, a coconut gone) and leave the
  // T-Rex without control for good, so callers start them through these.
  engine::RoutineHandle StartJump(engine::Vec2 velocity, float airTime);
  engine::RoutineHandle StartSkiJump();
  engine::RoutineHandle StartKnock();
  engine::RoutineHandle StartKick();
  engine::RoutineHandle StartHitHead();
  engine::RoutineHandle StartVictoryRoar();
  engine::RoutineHandle StartBattleRoar();
  engine::RoutineHandle StartCharge();

  // ---- the routines themselves ---------------------------------------------------------------
  engine::Routine JumpRoutine(engine::Vec2 velocity, float airTime);
  engine::Routine SkiJumpRoutine();
  engine::Routine KnockRoutine();
  engine::Routine KickRoutine();
  engine::Routine HitHeadRoutine();
  virtual engine::Routine VictoryRoarRoutine();
  engine::Routine BattleRoarRoutine();
  engine::Routine ChargeRoutine();

  // ---- read by tests and tools -----------------------------------------------------------
  bool fingerDown() const { return fingerDown_; }
  bool ropeHeld() const { return ropeHeld_; }
  bool ropeInPullRange() const { return ropeInPullRange_; }
  int ropeSpeed() const { return ropeSpeed_; }
  float ropeStartX() const { return ropeStartX_; }
  float ropeEndX() const { return ropeEndX_; }
  RexDirection pushDirection() const { return pushDirection_; }
  engine::Object* pushedStone() const { return pushedStone_.get(); }
  engine::Rigidbody2D* body() const { return body_.get(); }
  int leverId() const { return leverId_; }
  /// A timer of the controller is pending (the idle timer runs GoIdle, the fidget timer fidgets).
  bool idleTimerPending() const;
  bool fidgetTimerPending() const;

  // ---- steps of the physics step (public for the routines' file) ---------------------------
  void MoveStep();
  void EatApproachStep();
  /// The lever and rope approaches share their arrival rule; `lever` picks what follows.
  void TargetApproachStep(bool lever);
  void RopeTracking();

  void OnHeadEnter(engine::Collider2D& other);
  void OnHeadStay(engine::Collider2D& other);
  void OnHeadExit(engine::Collider2D& other);
  void OnBodyEnter(engine::Collider2D& other);
  void BrakePushedStone();

 private:
  // Animation helpers on track 0; all do nothing without a skeleton.
  void SetAnimation(const char* name, bool loop = false);
  void QueueAnimation(const char* name, bool loop);
  void LoopAnimation(const char* name);
  void SetVelocityX(float vx);
  void SetBodyKinematic(bool kinematic);
  void SetGravityScale(float scale);
  void PlaySound(const std::string& name, bool loop = false, float volume = 1, float pitch = 1);
  void PlayNumbered(const NumberedSound& family);
  void StopSound(const std::string& name);
  bool SoundPlaying(const std::string& name) const;
  /// After `delay` seconds of scaled time (the tool service's delayed call).
  void After(float delay, std::function<void()> action);
  void CancelTimers();
  void FaceTheFinger();
  void RunFacing(RexDirection direction);
  /// An approach has arrived: the routine takes over from a standing, kinematic T-Rex.
  void HoldForArrival();
  /// Starts the patience clock of a new walk.
  void BeginApproach(std::function<void()> giveUp);
  /// True (and the walk given up) when it has been stuck for kApproachPatience s.
  bool ApproachStalled(float distance);
  void GiveUpApproach();
  engine::Vec2 RexScreenPosition() const;
  void SetX(float x);
  float X() const;
  void SetHandCollider(bool on);
  void Fidget();
  /// One error line for a missing part, once per part.
  void Missing(const std::string& what);
  bool FindMouthPoint();
  bool FindHeadBone();
  bool FindFootParticle();

  engine::Routine EatRoutine();
  engine::Routine LeverRoutine();
  engine::Routine RopeBiteRoutine();
  void StartLeverMechanism(engine::Vec3 cameraStart);

  RexControlMode controlMode_ = RexControlMode::PlayerControl;
  unsigned controlClaims_ = 0;
  RexAction actionState_ = RexAction::Idle;
  RexMoveKind moveKind_ = RexMoveKind::Run;
  RexDirection direction_ = RexDirection::Right;
  int ropeSpeed_ = 0;
  bool ropeHeld_ = false;
  bool ropeInPullRange_ = false;
  RexRopePull ropePull_ = RexRopePull::Idle;

  engine::Ref<engine::Object> eatPosition_;
  engine::Ref<engine::ParticleSystem> eatParticle_;
  engine::Ref<engine::Rigidbody2D> body_;
  engine::Ref<engine::Object> pushedStone_;
  bool fingerDown_ = false;
  RexDirection pushDirection_ = static_cast<RexDirection>(0);
  engine::Vec2 rexScreenPos_;
  engine::Vec2 fingerScreenPos_;
  float targetMinX_ = 0, targetMaxX_ = 0;
  engine::Ref<engine::Object> food_;
  engine::Vec2 standPoint_;
  engine::Ref<engine::Object> switchMechanism_;
  int leverId_ = 0;
  engine::Ref<engine::Object> switchBar_;
  engine::Ref<engine::Object> ropeEnd_;
  engine::Ref<engine::Object> mouthPoint_;
  engine::Vec3 mouthPointHome_;
  bool mouthPointSought_ = false;
  engine::Ref<engine::Object> headBone_;
  bool headBoneSought_ = false;
  engine::Ref<engine::ParticleSystem> footParticle_;
  bool footParticleSought_ = false;
  float ropeStartX_ = 0, ropeEndX_ = 0;
  bool rollLoopPending_ = false;
  float approachBest_ = 0;
  double approachSince_ = 0;
  std::function<void()> giveUp_;

  engine::Ref<engine::GestureInput> gestures_;
  std::vector<std::string> reportedMissing_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::RexControlMode> {
  static constexpr std::pair<game::RexControlMode, const char*> kValues[] = {
      {game::RexControlMode::PlayerControl, "PlayerControl"},
      {game::RexControlMode::SystemControl, "SystemControl"},
      {game::RexControlMode::LoseControl, "LoseControl"}};
};
