#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

/// A stone the T-Rex rolls: it thuds once on reaching the ground and sinks behind hot water.
class RollStone : public engine::Behaviour {
 public:
  static constexpr const char* kGroundName = "Di";
  static constexpr int kBehindWaterOrder = 19;

  bool hasLanded = false;

  void Fields(engine::FieldVisitor& v) { v("hasLanded", hasLanded); }
  void Start() override;
  void OnHit(const engine::Collision2D& c);
  void OnEnter(engine::Collider2D& other);
};

}  // namespace game
