// Skeleton files read, and a rig that reads posed through each of its animations.

#include <algorithm>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

// Enough to reach mixing and queueing; a file may hold thousands.
constexpr std::size_t kMaxAnimationsPlayed = 8;

}  // namespace

int FuzzSkeleton(const std::uint8_t* data, std::size_t size) {
  auto read = engine::ReadSkeleton(Text(data, size), "fuzz");
  if (!read.data) return 0;
  engine::testing::Sim sim;
  auto* skeleton = sim.CreateObject("Fuzz")->AddComponent<engine::SkeletonAnimation>();
  skeleton->SetSkeleton(read.data);
  const auto& animations = read.data->animations;
  const std::size_t played = std::min(animations.size(), kMaxAnimationsPlayed);
  for (std::size_t i = 0; i < played; ++i) {
    skeleton->SetAnimation(0, animations[i].name, i % 2 == 0);
    skeleton->AddAnimation(1, animations[(i + 1) % animations.size()].name, false, 0.05f);
    sim.Step(3);
    skeleton->ForEachSlotQuad([](const auto&) {});
    engine::Vec2 min, max;
    skeleton->WorldBounds(min, max);
  }
  skeleton->ClearTracks();
  sim.Step(1);
  return 0;
}

}  // namespace fuzz
