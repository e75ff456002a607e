// 1 000 running tweens: the cost per tween per frame, for tween components (a behaviour each,
// updated by the world) and for value tweens (one list in the Tweens service). Each figure is
// whole frames divided by the tweens, so the frame's fixed cost is folded in; BM_TweenEmptyFrame
// shows how much that is.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/Compare.h"
#include "engine/core/Object.h"
#include "engine/testing/Sim.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Tweeners.h"

namespace {

using namespace engine;

void BM_TweenEmptyFrame(benchmark::State& state) {
  testing::Sim sim;
  sim.Step(1);
  for (auto _ : state) sim.Step(1);
}
BENCHMARK(BM_TweenEmptyFrame)->UseRealTime();

void BM_TweenComponents(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  testing::Sim sim;
  for (std::int64_t i = 0; i < count; ++i) {
    Object* o = sim.CreateObject("Tweened");
    auto* t = TweenPosition::Begin(*o, 2.0f, {static_cast<float>(i), 5, 0});
    t->style = TweenStyle::PingPong;
    t->method = Ease::InOutQuad;
  }
  sim.Step(1);
  for (auto _ : state) sim.Step(1);
  state.counters["per_tween"] = bench::PerItem(count);
}
BENCHMARK(BM_TweenComponents)->Arg(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ValueTweens(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  testing::Sim sim;
  Tweens tweens(sim.runtime());
  std::vector<float> values(static_cast<std::size_t>(count));
  // Long enough never to finish within the run.
  for (auto& v : values)
    tweens.Play(tween::Value(
        0, 1, 1e9f, [&v](float x) { v = x; }, Ease::OutCubic));
  sim.Step(1);
  for (auto _ : state) sim.Step(1);
  if (tweens.playing() != values.size()) state.SkipWithError("a tween stopped");
  state.counters["per_tween"] = bench::PerItem(count);
}
BENCHMARK(BM_ValueTweens)->Arg(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
