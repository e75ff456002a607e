#pragma once

#include <vector>

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
}

namespace game {

class MyRope;

/// A balloon on a rope, drifting: the T-Rex reaching its anchor frees it (it flies off with
/// the rope); a tap pops it.
class Balloon : public engine::Behaviour, public engine::SoundUser {
 public:
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  static constexpr float kFirstDrift = 2;
  static constexpr float kDriftEvery = 5;
  static constexpr float kFlownAfter = 10;

  /// The trigger at the balloon's anchor.
  engine::Ref<engine::Object> m_Trigger;
  engine::Color balloonColor = engine::Color::White();
  /// The burst: a collider, a sprite renderer and a disabled animator.
  engine::Ref<engine::Object> m_Sprite;
  engine::Ref<MyRope> rope;

  void Fields(engine::FieldVisitor& v);
  void Start() override;
  void OnAnchor(engine::Collider2D& other);
  void OnClick();
  bool freed() const { return freed_; }
  bool popped() const { return popped_; }

 private:
  void Drift();
  bool freed_ = false;
  bool popped_ = false;
};

/// Shows a group of balloons when the T-Rex reaches its trigger.
class BalloonMost : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> balloonShowTrigger;
  std::vector<engine::Ref<engine::Object>> balloons;

  void Fields(engine::FieldVisitor& v) {
    v("balloonShowTrigger", balloonShowTrigger);
    v("balloons", balloons);
  }
  void Start() override;
  void OnEnter(engine::Collider2D& other);
};

}  // namespace game
