#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
}

namespace game {

/// A snowball that grows as it rolls right (0.8 at its start, 1.1 fifteen units on) and
/// shrinks rolling left, never below kMinScale: the physics drops a collider scaled to nothing,
/// and the ball would fall through the ground.
class Snowball : public engine::Behaviour {
 public:
  static constexpr const char* kGroundName = "Di";
  static constexpr float kStartScale = 0.8f;
  static constexpr float kGrowthPerUnit = 0.02f;
  static constexpr float kMaxScale = 1.1f;
  static constexpr float kMinScale = 0.4f;

  float startX = 0;
  bool hasLanded = false;

  void Fields(engine::FieldVisitor& v) {
    v("startX", startX);
    v("hasLanded", hasLanded);
  }
  void Start() override;
  void Update() override;
  void OnEnter(engine::Collider2D& other);
};

}  // namespace game
