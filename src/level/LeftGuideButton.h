#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

/// The tap hint near the lower left corner, shown while the T-Rex holds a rope. The rope
/// routine finds it by its object's name.
class LeftGuideButton : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "LeftGuideButton";
  static constexpr engine::Vec3 kCornerOffset{2.2f, 2, 0};

  void Start() override;
  void Show();
  void Hide();
  void Place();
};

}  // namespace game
