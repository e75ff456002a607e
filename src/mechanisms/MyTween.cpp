/*
 * Starts position, rotation, scale and alpha tweens through the engine's Begin calls, then passes
 * each one to a shared template that applies the curve, style and delay. The configured tween is
 * returned to the caller.
 */
#include "src/mechanisms/MyTween.h"

namespace game {

namespace {

// The time flag is set before the early return, so it holds for a jump too. A jump skips the rest,
// since the object already stands at its target. Otherwise the reset comes last, so the tween
// starts over with its settings in place.
template <class T>
T* Configure(T* tween, float duration, engine::Ease method, engine::TweenStyle style, float delay) {
  tween->ignoreTimeScale = false;
  if (duration <= 0) return tween;  // already at the target and switched off
  tween->method = method;
  tween->style = style;
  tween->delay = delay;
  tween->ResetToBeginning();
  return tween;
}

}  // namespace

engine::TweenPosition* MyTween::TweenPositionTo(engine::Object& o, float duration, engine::Vec3 to,
                                                engine::Ease method, engine::TweenStyle style,
                                                float delay) {
  // The duration is passed twice: Begin uses it as the tween's length, Configure only to tell a
  // jump from a real tween.
  return Configure(engine::TweenPosition::Begin(o, duration, to), duration, method, style, delay);
}

engine::TweenRotation* MyTween::TweenRotationTo(engine::Object& o, float duration, float to,
                                                engine::Ease method, engine::TweenStyle style,
                                                float delay) {
  return Configure(engine::TweenRotation::Begin(o, duration, to), duration, method, style, delay);
}

engine::TweenScale* MyTween::TweenScaleTo(engine::Object& o, float duration, engine::Vec3 to,
                                          engine::Ease method, engine::TweenStyle style,
                                          float delay) {
  return Configure(engine::TweenScale::Begin(o, duration, to), duration, method, style, delay);
}

engine::TweenAlpha* MyTween::TweenAlphaTo(engine::Object& o, float duration, float to,
                                          engine::Ease method, engine::TweenStyle style,
                                          float delay) {
  return Configure(engine::TweenAlpha::Begin(o, duration, to), duration, method, style, delay);
}

}  // namespace game
