// A pile of 500 boxes stepped by our bridge (sync, Box2D step, write-back to transforms,
// contact tracking and dispatch) against raw Box2D stepping the same pile in the same run.
// Sleeping is off in both, so every step really solves the pile.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/Compare.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/testing/Sim.h"

namespace {

using namespace engine;

constexpr int kColumns = 50;
constexpr float kBox = 0.5f;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 150;

Vec2 PileSlot(int i) {
  const int col = i % kColumns, row = i / kColumns;
  // Ten rows of fifty: the pile comes to rest within the settling steps, so both sides step
  // the same steady pile whatever their iteration counts.
  return {(col - kColumns / 2) * (kBox + 0.02f), 0.26f + row * (kBox + 0.01f)};
}

/// Counts contacts, so the dispatch has someone to call.
class Toucher : public Behaviour {
 public:
  void OnCollisionEnter2D(const Collision2D&) override { ++count; }
  void OnCollisionStay2D(const Collision2D&) override { ++count; }
  std::uint64_t count = 0;
};

struct BridgePile {
  explicit BridgePile(int count, bool listeners) {
    physics.SetAllowSleeping(false);
    Object* ground = sim.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f});
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    for (int i = 0; i < count; ++i) {
      Object* o = sim.CreateObject("Box");
      o->transform().SetPosition(Vec3(PileSlot(i)));
      o->AddComponent<Rigidbody2D>();
      o->AddComponent<BoxCollider2D>()->SetSize({kBox, kBox});
      if (listeners) o->AddComponent<Toucher>();
    }
    for (int i = 0; i < kSettleSteps; ++i) physics.Step(kStep);
  }
  testing::Sim sim;
  Physics2D physics{sim.runtime()};
};

void BM_BridgePile(benchmark::State& state) {
  BridgePile pile(static_cast<int>(state.range(0)), false);
  for (auto _ : state) pile.physics.Step(kStep);
  state.counters["per_step"] = bench::PerItem(1);
  state.counters["bodies"] = static_cast<double>(pile.physics.bodyCount());
}
BENCHMARK(BM_BridgePile)->Arg(500)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same with a behaviour on every box hearing each Enter and Stay.
void BM_BridgePileWithListeners(benchmark::State& state) {
  BridgePile pile(static_cast<int>(state.range(0)), true);
  for (auto _ : state) pile.physics.Step(kStep);
  state.counters["per_step"] = bench::PerItem(1);
}
BENCHMARK(BM_BridgePileWithListeners)->Arg(500)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ---- raw Box2D ------------------------------------------------------------------------------

// The very same pile, built the same way, but stepped straight through Box2D: no sync, no
// write-back, no contact tracking (Box2D's own default listener and filter).
void BM_RawBox2DPile(benchmark::State& state) {
  BridgePile pile(static_cast<int>(state.range(0)), false);
  b2World& world = pile.physics.world();
  world.SetContactListener(nullptr);
  world.SetContactFilter(nullptr);
  for (auto _ : state) world.Step(kStep, 8, 3);
  state.counters["per_step"] = bench::PerItem(1);
}
BENCHMARK(BM_RawBox2DPile)->Arg(500)->UseRealTime()->Unit(benchmark::kMicrosecond);

[[maybe_unused]] const bool kCompared =
    bench::Compare({"physics step, 500-body pile: bridge vs raw Box2D", "BM_BridgePile/500",
                    "per_step", "BM_RawBox2DPile/500", "per_step", 1.3}) &&
    bench::Compare({"physics step, 500-body pile with contact listeners vs raw Box2D",
                    "BM_BridgePileWithListeners/500", "per_step", "BM_RawBox2DPile/500",
                    "per_step"});

}  // namespace
