#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "src/mechanisms/KeyedSound.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

/// Switches the first 2D collider of `object` on or off; nothing without one.
void SetColliderOn(engine::Object* object, bool on);

/// One-shot sound of the audio manager.
void PlayOneShot(const std::string& name, float volume = 1, float pitch = 1);

/// Tweens in the level's scaled time (they stop with the game when it pauses).
void TweenLocalPosition(engine::Object& object, float seconds, engine::Vec3 to,
                        engine::Ease ease = engine::Ease::Linear);
void TweenLocalRotation(engine::Object& object, float seconds, float degrees);
void TweenLocalScale(engine::Object& object, float seconds, engine::Vec3 to,
                     engine::Ease ease = engine::Ease::Linear);
/// Plays the position / rotation / scale tweens the content set up on `object`, forwards or back.
void PlayContentTweens(engine::Object* object, bool forward);

}  // namespace game
