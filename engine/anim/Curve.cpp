#include "engine/anim/Curve.h"

#include <cmath>

namespace engine {

namespace {

float BezierAxis(float p1, float p2, float s) {
  const float u = 1 - s;
  return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

float BezierSlope(float p1, float p2, float s) {
  const float u = 1 - s;
  return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

float Curve::Apply(float t) const {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (kind) {
    case CurveKind::Linear: return t;
    case CurveKind::Stepped: return 0;
    case CurveKind::Bezier: break;
  }
  // Find s with x(s) = t: Newton steps from a good guess, bisection when the slope is flat.
  // The control x values are kept in 0..1 by the loader, so x(s) is monotonic.
  float lo = 0, hi = 1, s = t;
  for (int i = 0; i < 8; ++i) {
    const float x = BezierAxis(cx1, cx2, s) - t;
    if (std::fabs(x) < 1e-5f) break;
    if (x > 0)
      hi = s;
    else
      lo = s;
    const float slope = BezierSlope(cx1, cx2, s);
    float next = slope > 1e-4f ? s - x / slope : (lo + hi) * 0.5f;
    if (next <= lo || next >= hi) next = (lo + hi) * 0.5f;
    s = next;
  }
  return BezierAxis(cy1, cy2, s);
}

}  // namespace engine
