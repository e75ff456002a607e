#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"
#include "src/dinosaurs/DinosaurKind.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace engine

namespace game {

/// A caged companion dinosaur. It sleeps unanimated until the T-Rex reaches its wake area, then
/// fidgets, and howls for help while the T-Rex is in its howl area. The cage that frees it makes
/// it rejoice and then run (or fly) out of the level, and removes it later.
class DinosaurAI : public engine::Behaviour, public engine::SoundUser {
 public:
  static constexpr float kFidgetEvery = 4;
  static constexpr float kHowlEvery = 7;
  /// After the T-Rex leaves the howl area, the first fidget comes this much later.
  static constexpr float kFidgetAfterHowl = 2;
  static constexpr float kTakeOff = 0.6f;
  static constexpr float kWingSeconds = 3;
  static constexpr float kWingPitch = 0.9f;
  static constexpr const char* kFidgetTimer = "Fidget";
  static constexpr const char* kHowlTimer = "Howl";

  // ---- content ---------------------------------------------------------------------------
  engine::Ref<engine::SkeletonAnimation> _sA;
  DinosaurAnimation _dAnimation;
  DinosaurKind _dinosaurKind = DinosaurKind::Protoceratops;
  /// World units per second while running off.
  engine::Vec2 runVelocity;
  bool isRunning = false;
  engine::Ref<engine::Object> howlTrigger;
  /// Running speed of the walking kinds, world units per second.
  float moveSpeed = 4;
  engine::Ref<engine::ParticleSystem> m_Particle;
  /// Seconds from the start of the howl animation to the voice.
  float howlDelay = 0;
  std::vector<std::string> howlVoice;
  engine::Ref<engine::Object> showSpineTrigger;

  void Fields(engine::FieldVisitor& v);

  void Start() override;
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // ---- what a cage does with it ----------------------------------------------------------
  /// Cheers with a howl; with the effect also sparkles and plays "milestone_1". From here on it
  /// no longer calls for help.
  void Rejoice(bool withEffect);
  /// Leaves the cage's hierarchy and runs (or flies) away at a constant velocity.
  void RunOff();

  // ---- read by tests -----------------------------------------------------------------------
  bool awakeNow() const { return woken_; }
  bool rejoiced() const { return rejoiced_; }
  bool fidgetTimerPending() const { return IsInvoking(kFidgetTimer); }
  bool howlTimerPending() const { return IsInvoking(kHowlTimer); }
  bool wingLoopOn() const { return wingLoopOn_; }
  /// Fidgets played so far.
  int fidgets() const { return fidgets_; }

 private:
  void Wake(engine::Collider2D& other);
  void HowlAreaEnter(engine::Collider2D& other);
  void HowlAreaExit(engine::Collider2D& other);
  void Fidget();
  void Howl();
  /// One of the voices, `howlDelay` seconds from now (a weak handle: nothing if it is gone).
  void VoiceLater();
  void StartFidgets(float first);
  void Fly();
  engine::Routine WingRoutine();
  void StopWingLoop();
  void SetAnimation(const std::string& name, bool loop);
  void QueueAnimation(const std::string& name, bool loop);

  engine::Ref<engine::Rigidbody2D> body_;
  bool woken_ = false;
  bool rejoiced_ = false;
  bool wingLoopOn_ = false;
  int fidgets_ = 0;
};

}  // namespace game
