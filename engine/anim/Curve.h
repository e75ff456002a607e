#pragma once

#include <cstdint>

namespace engine {

enum class CurveKind : std::uint8_t { Linear, Stepped, Bezier };

/// How a key eases into the next one. A bezier curve runs from (0, 0) to (1, 1) through the two
/// control points; x is the fraction of the time between the keys, y the fraction of the value.
struct Curve {
  CurveKind kind = CurveKind::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

  /// The value fraction at time fraction `t` (0..1).
  float Apply(float t) const;
};

}  // namespace engine
