#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// The standard easing curves. Each maps 0 to 0 and 1 to 1; back and elastic overshoot between.
// clang-format off
enum class Ease : std::uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The curve's value at `t` (clamped to 0..1).
float Evaluate(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace engine
