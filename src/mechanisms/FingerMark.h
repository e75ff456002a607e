#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/GestureInput.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// A soft ring where a finger touches the screen, so a child sees where it pressed. It only
/// looks: the touch goes on to whatever it steers or presses.
class FingerMark : public engine::Behaviour {
 public:
  /// Marks in flight at once; a new touch takes the oldest.
  static constexpr int kPool = 4;
  static constexpr float kLife = 0.45f;

  std::string sprite = "scenery/finger_mark";
  float startAlpha = 0.55f;

  void Fields(engine::FieldVisitor& v) {
    v("sprite", sprite);
    v("startAlpha", startAlpha);
  }
  void Start() override;
  void OnFingerDown(const engine::Gesture& gesture);
  /// The marks made so far (for tests): the pool's objects.
  const std::vector<engine::Ref<engine::Object>>& marks() const { return marks_; }

 private:
  std::vector<engine::Ref<engine::Object>> marks_;
  int next_ = 0;
  engine::Ref<engine::GestureInput> gestures_;
};

}  // namespace game
