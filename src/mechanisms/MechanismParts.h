#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

/// Switches the first 2D collider of `object` on or off; nothing without one.
void SetColliderOn(engine::Object* object, bool on);

/// Keyed sound of the audio manager (not restarted while it plays).
void PlaySound(const std::string& name, bool loop = false, float volume = 1, float pitch = 1);
void PlayOneShot(const std::string& name, float volume = 1, float pitch = 1);
void StopSound(const std::string& name);

/// Tweens in the level's scaled time (they stop with the game when it pauses).
void TweenLocalPosition(engine::Object& object, float seconds, engine::Vec3 to,
                        engine::Ease ease = engine::Ease::Linear);
void TweenLocalRotation(engine::Object& object, float seconds, float degrees);
void TweenLocalScale(engine::Object& object, float seconds, engine::Vec3 to,
                     engine::Ease ease = engine::Ease::Linear);
/// Plays the position / rotation / scale tweens the content set up on `object`, forwards or back.
void PlayContentTweens(engine::Object* object, bool forward);

}  // namespace game
