#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/testing/Sim.h"

namespace animtest {

/// A three-bone arm: root at the origin, each bone one unit long along +x.
/// "bend" (1 s): root turns 0 -> 90, mid turns 0 -> -90, tip grows 1 -> 2 (linear).
/// "a" (1 s, event "ping" at 0.5), "b" (0.5 s), "c" (1 s): markers for queue tests, each holding
/// the root at its own angle (10, 20, 30 degrees).
/// "up" / "down": root held at +90 / -60 degrees, for mixing.
inline const char* kChain = R"({
  "name": "chain",
  "bones": [
    { "name": "root", "length": 1 },
    { "name": "mid", "parent": "root", "length": 1, "x": 1 },
    { "name": "tip", "parent": "mid", "length": 1, "x": 1 }
  ],
  "slots": [ { "name": "hand", "bone": "tip", "sprite": "test/hand", "x": 0.5, "width": 1, "height": 0.5 } ],
  "animations": {
    "bend": { "bones": {
      "root": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] },
      "mid":  { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": -90 } ] },
      "tip":  { "scale":  [ { "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": 2, "y": 2 } ] } } },
    "a": { "duration": 1, "bones": { "root": { "rotate": [ { "time": 0, "value": 10 } ] } },
           "events": [ { "time": 0.5, "name": "ping", "string": "hello", "int": 3 } ] },
    "b": { "duration": 0.5, "bones": { "root": { "rotate": [ { "time": 0, "value": 20 } ] } } },
    "c": { "duration": 1, "bones": { "root": { "rotate": [ { "time": 0, "value": 30 } ] } } },
    "up":   { "duration": 1, "bones": { "root": { "rotate": [ { "time": 0, "value": 90 } ] } } },
    "down": { "duration": 1, "bones": { "root": { "rotate": [ { "time": 0, "value": -60 } ] } } }
  }
})";

/// Options for a Sim whose frames are 1 / fps long.
inline engine::testing::SimOptions Fps(int fps) {
  engine::testing::SimOptions options;
  options.fps = fps;
  return options;
}

inline std::shared_ptr<const engine::SkeletonData> Chain() {
  auto result = engine::ReadSkeleton(kChain);
  EXPECT_TRUE(result.errors.empty()) << result.errors.front();
  return result.data;
}

/// A Sim at 4 frames a second with the animation service and one skeleton object.
struct SkeletonScene {
  engine::testing::Sim sim{Fps(4)};
  engine::AnimationSystem& animation = sim.services().animation();
  engine::Object* object = sim.CreateObject("Arm");
  engine::SkeletonAnimation* skeleton = nullptr;

  SkeletonScene() {
    skeleton = object->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeleton(Chain());
  }
};

}  // namespace animtest
