#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "src/mechanisms/CageStage.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

/// Plays the position / rotation / scale tweens the content set up on `part`, forwards or back.
void PlayContentTweens(engine::Object* part, bool forward);
/// A scale tween in game time with an easing curve.
void TweenLocalScaleEased(engine::Object* part, float seconds, engine::Vec3 to, engine::Ease ease);

}  // namespace game
