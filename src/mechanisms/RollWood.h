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

class T_RexControl;

/// A log across the way: the T-Rex jumps onto it at the jump trigger and kicks it apart at
/// the kick trigger.
class RollWood : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> jumpTrigger;
  engine::Ref<engine::Object> kickTrigger;
  /// At least three pieces; the first has a kinematic body.
  std::vector<engine::Ref<engine::Object>> wood;

  void Fields(engine::FieldVisitor& v) {
    v("jumpTrigger", jumpTrigger);
    v("kickTrigger", kickTrigger);
    v("wood", wood);
  }
  void Start() override;
  void OnJump(engine::Collider2D& other);
  void OnKick(engine::Collider2D& other);
  T_RexControl* rex() const { return rex_.get(); }

 private:
  engine::Routine BreakRoutine();
  engine::Ref<T_RexControl> rex_;
};

}  // namespace game
