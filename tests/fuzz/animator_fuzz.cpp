// Animator files read, and a controller that reads played on an object with children (the
// paths tracks name most often), each state from its start.

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorJson.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

constexpr std::size_t kMaxStatesPlayed = 8;

}  // namespace

int FuzzAnimator(const std::uint8_t* data, std::size_t size) {
  auto read = engine::ReadAnimator(Text(data, size), "fuzz");
  if (!read.data) return 0;
  engine::testing::Sim sim;
  engine::Object* root = sim.CreateObject("Fuzz");
  engine::Object* glow = sim.CreateObject("Glow", root);
  sim.CreateObject("A", root);
  sim.CreateObject("B", glow);
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetController(read.data);
  // Long enough in the default state for a fast clip's clock to run far.
  sim.Step(kFrames);
  const auto& states = read.data->states;
  for (std::size_t i = 0; i < std::min(states.size(), kMaxStatesPlayed); ++i) {
    animator->Play(states[i].name);
    sim.Step(5);
  }
  root->SetActive(false);
  root->SetActive(true);
  sim.Step(2);
  return 0;
}

}  // namespace fuzz
