#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
}

namespace game {

/// A hinged deck standing up, let down by the T-Rex bumping the switch (this object's
/// trigger) with its head. Works once.
class Bridge_Blue : public engine::Behaviour {
 public:
  static constexpr float kTurnDelay = 0.5f;
  static constexpr float kTurnTime = 0.4f;

  /// The hinged deck.
  engine::Ref<engine::Object> bridge;

  void Fields(engine::FieldVisitor& v) { v("bridge", bridge); }

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
