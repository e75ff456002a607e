#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/GestureInput.h"
#include "engine/routine/Routine.h"

namespace game {

class T_RexControl;

/// The T-Rex answers a finger on itself with a happy wiggle when it stood idle. The touch still
/// steers it as any other: the wiggle only plays over the run.
class RexWiggle : public engine::Behaviour {
 public:
  static constexpr float kQuietFor = 1;
  static constexpr float kVolume = 0.3f;

  void Start() override;
  void LateUpdate() override;
  void OnFingerDown(const engine::Gesture& gesture);
  int wiggles() const { return wiggles_; }

 private:
  bool OnTheRex(engine::Object* hit) const;
  engine::Routine WiggleRoutine(engine::Ref<engine::Object> skeleton);
  engine::Ref<T_RexControl> rex_;
  engine::Ref<engine::GestureInput> gestures_;
  bool wasIdle_ = false;
  double lastWiggle_ = -1e9;
  int wiggles_ = 0;
  engine::Vec3 homeScale_;
  bool homeScaleKnown_ = false;
};

}  // namespace game
