#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

/// One repeating timer of the tool service: fires after a random interval, then draws the next.
/// It lives only as long as its owner object.
struct RandomTimer {
  engine::Ref<engine::Object> owner;
  /// Either may be empty; both are called when both are set.
  std::function<void()> action;
  /// Gets the interval that just elapsed, in seconds.
  std::function<void(float)> floatAction;
  /// Unscaled seconds since the last firing.
  float elapsed = 0;
  /// The current interval, in seconds.
  float threshold = 0;
  float minimum = 0;
  float maximum = 0;
};

}  // namespace game
