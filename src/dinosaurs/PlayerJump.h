#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
}

namespace game {

class T_RexControl;

/// Which way the T-Rex must be running for a jump zone to launch it.
enum class JumpDirection { Left = 0, Right = 1, Twoway = 2 };

/// A trigger zone that makes the T-Rex jump with a set launch velocity and air time. One-way
/// zones use the velocity as the content sets it (its x sign matches the zone); a two-way zone
/// mirrors x for a T-Rex facing left.
class PlayerJump : public engine::Behaviour {
 public:
  /// Horizontal speed a one-way zone needs before it launches.
  static constexpr float kMinimumRunSpeed = 1;

  JumpDirection _jumpDirection = JumpDirection::Right;
  engine::Vec2 velocity;
  float time = 0;

  void Fields(engine::FieldVisitor& v) {
    v("_jumpDirection", _jumpDirection);
    v("velocity", velocity);
    v("time", time);
  }
  void Start() override;
  void OnEnter(engine::Collider2D& other);

  T_RexControl* rex() const { return rex_.get(); }

 private:
  engine::Ref<T_RexControl> rex_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::JumpDirection> {
  static constexpr std::pair<game::JumpDirection, const char*> kValues[] = {
      {game::JumpDirection::Left, "Left"},
      {game::JumpDirection::Right, "Right"},
      {game::JumpDirection::Twoway, "Twoway"}};
};
