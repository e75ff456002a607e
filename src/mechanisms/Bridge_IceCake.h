#pragma once

#include <vector>

#include "engine/audio/SoundUser.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "src/mechanisms/LeverMechanism.h"

namespace engine {
class Collider2D;
}

namespace game {

class T_RexControl;

/// A lift of ice hanging on ropes, raised by the lever (id 601) with the T-Rex on it. At the top
/// the down trigger lowers it again with the T-Rex; the loop trigger puts it back down at once
/// for another go, though never from under a T-Rex standing on it.
class Bridge_IceCake : public LeverMechanism, public engine::SoundUser {
 public:
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  static constexpr int kLeverId = 601;
  static constexpr engine::Vec2 kStandOffset{-6.3f, -1};
  static constexpr float kLiftHeight = 16.2f;
  static constexpr float kMoveTime = 3;
  static constexpr float kRestAngle = 80;
  static constexpr engine::Vec3 kRopeUp{1, 1, 1};
  static constexpr engine::Vec3 kRopeDown{1.08f, 1.08f, 1};
  /// The instant reset stretches the ropes only lengthways.
  static constexpr engine::Vec3 kRopeReset{1, 1.08f, 1};

  engine::Ref<engine::Object> m_Switch;
  engine::Ref<engine::Object> m_SwitchBar;
  engine::Vec2 standPoint;
  engine::Ref<T_RexControl> rex;
  /// The lift platform; local (0, 0) is down.
  engine::Ref<engine::Object> iceCake;
  engine::Ref<engine::Object> downTrigger;
  engine::Ref<engine::Object> loopTrigger;
  std::vector<engine::Ref<engine::Object>> ropes;
  engine::Ref<engine::Object> otherRope;

  void Fields(engine::FieldVisitor& v);

  std::string_view MechanismName() const override { return "Bridge_IceCake"; }
  /// The lifting routine, started on the T-Rex after its lever pull.
  engine::Routine LeverRoutine(std::optional<engine::Vec3> cameraStart) override;
  engine::Routine LowerRoutine();

  void Start() override;
  void OnSwitchPress(bool pressed);
  void OnDownEnter(engine::Collider2D& other);
  /// Enter and stay alike: a T-Rex still on the lift defers the reset until it has stepped off.
  void OnLoop(engine::Collider2D& other);
  /// The lift is moving, or the T-Rex stands on it.
  bool Ridden() const;

 private:
  bool moving_ = false;
};

}  // namespace game
