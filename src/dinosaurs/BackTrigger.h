#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
class Object;
}  // namespace engine

namespace game {

/// Sets a tilted bridge straight again, once, when the T-Rex's head reaches this trigger.
class BackTrigger : public engine::Behaviour {
 public:
  static constexpr float kTurnSeconds = 0.4f;

  engine::Ref<engine::Object> bridgeTrigger;
  engine::Ref<engine::Object> bridge;
  engine::Ref<engine::Object> bigStone;

  void Fields(engine::FieldVisitor& v) {
    v("bridgeTrigger", bridgeTrigger);
    v("bridge", bridge);
    v("bigStone", bigStone);
  }

  void Start() override;
  void OnEnter(engine::Collider2D& other);

  bool fired() const { return fired_; }

 private:
  bool fired_ = false;
};

}  // namespace game
