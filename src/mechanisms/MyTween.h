#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Tweeners.h"

namespace game {

/// Tweens of an object from where it is now, in scaled time; a duration of 0 or less jumps to
/// the target and leaves the tween switched off.
struct MyTween {
  static engine::TweenPosition* TweenPositionTo(engine::Object& o, float duration, engine::Vec3 to,
                                                engine::Ease method,
                                                engine::TweenStyle style = engine::TweenStyle::Once,
                                                float delay = 0);
  static engine::TweenRotation* TweenRotationTo(engine::Object& o, float duration, float to,
                                                engine::Ease method,
                                                engine::TweenStyle style = engine::TweenStyle::Once,
                                                float delay = 0);
  static engine::TweenScale* TweenScaleTo(engine::Object& o, float duration, engine::Vec3 to,
                                          engine::Ease method,
                                          engine::TweenStyle style = engine::TweenStyle::Once,
                                          float delay = 0);
  static engine::TweenAlpha* TweenAlphaTo(engine::Object& o, float duration, float to,
                                          engine::Ease method,
                                          engine::TweenStyle style = engine::TweenStyle::Once,
                                          float delay = 0);
};

}  // namespace game
