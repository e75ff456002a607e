#pragma once

namespace engine {

class AnimationSystem;

/// The render properties Animator clips may key on an object: "alpha", "color.r" .. "color.a"
/// (every renderer on it), "sprite" (frame-by-frame: the sprite name) and "flipX".
void RegisterRenderProperties(AnimationSystem& animation);

}  // namespace engine
