#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
}

namespace game {

/// A bar on a pivot that the T-Rex flips as it leaves the bar's trigger: forwards when it
/// leaves running right, backwards otherwise.
class RockerBar : public engine::Behaviour {
 public:
  static constexpr float kFirstSwing = 0.1f;
  static constexpr float kLaterSwing = 0.2f;

  engine::Ref<engine::Object> m_bar;
  int passCount = 0;
  float swingTime = 0;

  void Fields(engine::FieldVisitor& v) {
    v("m_bar", m_bar);
    v("passCount", passCount);
    v("swingTime", swingTime);
  }
  void Start() override;
  void OnExit(engine::Collider2D& other);
};

}  // namespace game
