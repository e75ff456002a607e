/*
 * Turns a curve and a time into an eased value. Evaluate clamps the time, settles both ends
 * exactly, and then picks a formula. Most families are written once as an "in" curve, from which
 * the out and in-out forms are made by mirroring; bounce starts from its out form instead.
 * EaseName is separate and relies on its table following the order of the enum.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::kPi;
constexpr float kBack = 1.70158f;
// InOut halves its curve, overshoot included. This larger constant dips to about -0.2 where kBack
// dips to about -0.1, so the halved curve still overshoots by about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of one parabola, each shifted along t and raised so that neighbours meet at 1. This
// works because n is d squared. For t = 0.5 the second arc applies: t becomes about -0.045, giving
// 0.0156 + 0.75 = 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

/// In-out built from an in curve: the in curve over the first half, its mirror after.
template <class F>
float InOut(F in, float t) {
  // The halves meet at 0.5 because in(1) is 1. For a square at t = 0.75 the mirror gives 1 - 0.25
  // * 0.5 = 0.875.
  return t < 0.5f ? in(2 * t) * 0.5f : 1 - in(2 - 2 * t) * 0.5f;
}

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  // Exact ends for every curve: the float forms of expo and elastic miss them by a hair.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  auto inPow = [](int n) { return [n](float x) { return Power(x, n); }; };
  auto inSine = [](float x) { return 1 - std::cos(x * kPi / 2); };
  // At x = 0 this is 2^-10, about 0.001, which is why Evaluate returns the ends before getting
  // here.
  auto inExpo = [](float x) { return std::pow(2.0f, 10 * x - 10); };
  auto inCirc = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
  auto inBack = [](float x) { return (kBack + 1) * x * x * x - kBack * x * x; };
  auto inBackIO = [](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; };
  auto inElastic = [](float x) {
    // InOut passes exactly 1 at t = 0.5, so these returns keep the midpoint exact as well.
    if (x <= 0) return 0.0f;
    if (x >= 1) return 1.0f;
    return -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * kPi / 3));
  };
  auto inBounce = [](float x) { return 1 - OutBounce(1 - x); };
  // Runs the in curve backwards and upside down: a square at t = 0.25 gives 1 - 0.75 * 0.75 =
  // 0.4375.
  auto out = [t](auto in) { return 1 - in(1 - t); };

  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return inPow(2)(t);
    case Ease::OutQuad: return out(inPow(2));
    case Ease::InOutQuad: return InOut(inPow(2), t);
    case Ease::InCubic: return inPow(3)(t);
    case Ease::OutCubic: return out(inPow(3));
    case Ease::InOutCubic: return InOut(inPow(3), t);
    case Ease::InQuart: return inPow(4)(t);
    case Ease::OutQuart: return out(inPow(4));
    case Ease::InOutQuart: return InOut(inPow(4), t);
    case Ease::InQuint: return inPow(5)(t);
    case Ease::OutQuint: return out(inPow(5));
    case Ease::InOutQuint: return InOut(inPow(5), t);
    case Ease::InSine: return inSine(t);
    case Ease::OutSine: return out(inSine);
    case Ease::InOutSine: return InOut(inSine, t);
    case Ease::InExpo: return inExpo(t);
    case Ease::OutExpo: return out(inExpo);
    case Ease::InOutExpo: return InOut(inExpo, t);
    case Ease::InCirc: return inCirc(t);
    case Ease::OutCirc: return out(inCirc);
    case Ease::InOutCirc: return InOut(inCirc, t);
    case Ease::InBack: return inBack(t);
    case Ease::OutBack: return out(inBack);
    case Ease::InOutBack: return InOut(inBackIO, t);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return out(inElastic);
    case Ease::InOutElastic: return InOut(inElastic, t);
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(inBounce, t);
  }
  // Reached only when the value is not one of the enumerators; it then acts as Linear.
  return t;
}

const char* EaseName(Ease ease) {
  // Must be kept in the enum's order. A name too many does not compile, but a name too few leaves
  // a null pointer at the end.
  static constexpr const char* kNames[kEaseCount] = {
      "Linear",     "InQuad",    "OutQuad",    "InOutQuad",    "InCubic",  "OutCubic",
      "InOutCubic", "InQuart",   "OutQuart",   "InOutQuart",   "InQuint",  "OutQuint",
      "InOutQuint", "InSine",    "OutSine",    "InOutSine",    "InExpo",   "OutExpo",
      "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
      "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
      "InOutBounce"};
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

}  // namespace engine
