#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

/// A sprite name shown from `time` on (frame-by-frame animation).
struct FrameKey {
  float time = 0;
  std::string sprite;
};

/// One keyed property of the animated object or of a child (`path` from it, "" for itself).
/// Numbers: "position.x", "position.y", "position.z", "rotation", "scale" (x and y together),
/// "scale.x", "scale.y", "active" (on above 0.5) and whatever the render module registers
/// ("alpha", "color.r" ...). Frames go to the "sprite" property unless another is named.
struct PropertyTrack {
  std::string path;
  std::string property;
  std::vector<FloatKey> keys;
  std::vector<FrameKey> frames;
};

/// Calls the named operation on the behaviours of the animated object, with one string.
struct ClipEvent {
  float time = 0;
  std::string function;
  std::string argument;
};

/// The fastest a clip plays (a state's speed, and the Animator's with it): far above any real
/// use, and small enough that the clock's arithmetic stays in range.
inline constexpr float kMaxClipSpeed = 1000;
/// A speed from content brought within ±kMaxClipSpeed; one that is not a number stands still.
inline float ClampClipSpeed(float speed) {
  return std::isfinite(speed) ? std::clamp(speed, -kMaxClipSpeed, kMaxClipSpeed) : 0.0f;
}

/// A state of an Animator: one clip, played once or looping, optionally followed by another
/// state when a played-once clip ends.
struct AnimatorStateData {
  std::string name;
  float length = 0;
  bool loop = false;
  float speed = 1;
  std::string next;
  std::vector<PropertyTrack> tracks;
  std::vector<ClipEvent> events;  // by time
};

struct AnimatorController {
  std::string name;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorStateData> states;

  const AnimatorStateData* Find(std::string_view stateName) const {
    for (const auto& s : states)
      if (s.name == stateName) return &s;
    return nullptr;
  }
  const AnimatorStateData* Default() const {
    if (!defaultState.empty()) return Find(defaultState);
    return states.empty() ? nullptr : &states.front();
  }
};

}  // namespace engine
