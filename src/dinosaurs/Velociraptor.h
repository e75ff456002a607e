#pragma once

#include <string>

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

enum class RaptorState { Idle = 0, Come = 1, Smell = 2, Near = 3, Bellow = 4, Escape = 5 };
enum class RaptorDirection { Right = 1, Left = -1 };

/// The raptor's animations, all on track 0.
namespace RaptorAnim {
inline constexpr const char* kRun = "paoXIU2";
inline constexpr const char* kSniff = "ditouwen";
inline constexpr const char* kBreathe = "huxi";
inline constexpr const char* kBellow = "zhandouhoujiao";
inline constexpr const char* kFright = "Ashiyan2";
inline constexpr const char* kAll[] = {kRun, kSniff, kBreathe, kBellow, kFright};
}  // namespace RaptorAnim

/// The velociraptor of the battle: it runs in from the right, sniffs, comes closer, bellows,
/// hears the T-Rex's roar and flees to the right. Inactive in the content until the battle.
class Velociraptor : public engine::Behaviour, public engine::SoundUser {
 public:
  static constexpr float kRunSpeed = 8;
  static constexpr float kFleeSpeed = 14;
  /// How far left of its start it sniffs, and where it bellows.
  static constexpr float kSniffAt = 15;
  static constexpr float kBellowAt = 21.5f;

  engine::Ref<engine::SkeletonAnimation> _sA;

  void Fields(engine::FieldVisitor& v);
  void Start() override;
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  void FixedUpdate() override;

  RaptorState State() const { return state_; }
  void SetState(RaptorState state) {
    if (state_ != state) state_ = state;
  }
  RaptorDirection Direction() const { return direction_; }
  /// Mirrors the raptor: local scale (-1, 1) for Left, (1, 1) for Right, on a change only.
  void SetDirection(RaptorDirection direction);
  engine::Vec3 startPos() const { return startPos_; }
  /// After `delay` s, a keyed play of `name` (loop off, volume 1, pitch 1).
  void PlaySoundLater(const std::string& name, float delay);

 private:
  void Run();
  void Flee();
  void SetVelocityX(float vx);
  engine::Routine SniffRoutine();
  engine::Routine BellowRoutine();

  RaptorState state_ = RaptorState::Idle;
  RaptorDirection direction_ = RaptorDirection::Left;
  engine::Vec3 startPos_;
  bool started_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::RaptorState> {
  static constexpr std::pair<game::RaptorState, const char*> kValues[] = {
      {game::RaptorState::Idle, "Idle"},     {game::RaptorState::Come, "Come"},
      {game::RaptorState::Smell, "Smell"},   {game::RaptorState::Near, "Near"},
      {game::RaptorState::Bellow, "Bellow"}, {game::RaptorState::Escape, "Escape"}};
};
