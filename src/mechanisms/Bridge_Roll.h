#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
}

namespace game {

/// A deck of segments folded away, turned into place one after another once the T-Rex bumps
/// the switch with its head. Works once.
class Bridge_Roll : public engine::Behaviour {
 public:
  static constexpr float kFirstDelay = 0.5f;
  static constexpr float kSegmentTime = 0.5f;

  engine::Ref<engine::Object> m_Trigger;
  std::vector<engine::Ref<engine::Object>> m_bridge;
  /// Each segment's target z rotation in degrees.
  std::vector<int> m_angle;

  void Fields(engine::FieldVisitor& v) {
    v("m_Trigger", m_Trigger);
    v("m_bridge", m_bridge);
    v("m_angle", m_angle);
  }

  void Start() override;
  void OnHeadEnter(engine::Collider2D& other);
  engine::Routine RollRoutine();
};

}  // namespace game
