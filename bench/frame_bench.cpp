// What a frame costs before the game does any real work: calling every behaviour's Update and
// resuming every waiting routine, next to plain C++ doing the same trivial work.
//
// Each figure is whole frames (Sim::Step) divided by the behaviours or routines in them, so the
// loop's fixed cost per frame is folded in; BM_EmptyFrame shows how much that is.

#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "bench/Compare.h"
#include "engine/testing/Sim.h"

namespace {

using engine::testing::Sim;

/// The cheapest Update that still has to happen: the count is checked after the run.
class Ticker : public engine::Behaviour {
 public:
  void Update() override { ++ticks; }
  std::uint64_t ticks = 0;
};

/// No per-frame hooks, so the world never calls it: only its routines cost anything.
class Spinner : public engine::Behaviour {
 public:
  engine::Routine Spin() {
    for (;;) {
      ++resumes;
      co_await engine::NextFrame();
    }
  }
  std::uint64_t resumes = 0;
};

// ---- the engine --------------------------------------------------------------------------

void BM_EmptyFrame(benchmark::State& state) {
  Sim sim;
  sim.Step(1);
  for (auto _ : state) sim.Step(1);
}
BENCHMARK(BM_EmptyFrame)->UseRealTime();

void BM_Frame(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  Sim sim;
  std::vector<Ticker*> tickers;
  tickers.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i)
    tickers.push_back(sim.CreateObject("Ticker")->AddComponent<Ticker>());
  // Start runs in the first frame; the steady state is what a level pays every frame.
  sim.Step(1);

  for (auto _ : state) sim.Step(1);

  const auto expected = static_cast<std::uint64_t>(state.iterations()) + 1;
  for (const Ticker* t : tickers)
    if (t->ticks != expected) {
      state.SkipWithError("a behaviour missed an Update");
      break;
    }
  state.counters["per_behaviour"] = bench::PerItem(count);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// 1000 behaviours running 10 routines each: a busy level has many objects with a few routines
// apiece (a blink, a wobble, a spawn timer), not one object with thousands.
void BM_Routines(benchmark::State& state) {
  const std::int64_t behaviours = state.range(0);
  const std::int64_t each = state.range(1);
  Sim sim;
  std::vector<Spinner*> spinners;
  spinners.reserve(static_cast<std::size_t>(behaviours));
  for (std::int64_t i = 0; i < behaviours; ++i) {
    auto* s = sim.CreateObject("Spinner")->AddComponent<Spinner>();
    for (std::int64_t r = 0; r < each; ++r) s->StartRoutine(s->Spin());
    spinners.push_back(s);
  }
  sim.Step(1);

  for (auto _ : state) sim.Step(1);

  // Once at StartRoutine, once in the settling frame, then once per measured frame.
  const auto expected =
      static_cast<std::uint64_t>(each) * (static_cast<std::uint64_t>(state.iterations()) + 2);
  for (const Spinner* s : spinners)
    if (s->resumes != expected) {
      state.SkipWithError("a routine missed a frame");
      break;
    }
  state.counters["per_resume"] = bench::PerItem(behaviours * each);
}
BENCHMARK(BM_Routines)
    ->Args({1000, 10})
    ->ArgNames({"behaviours", "each"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

/// Waits by time, a zero wait each frame: a routine that leaves the pass's own wait goes through
/// the general filing path every frame.
class Pacer : public engine::Behaviour {
 public:
  engine::Routine Pace() {
    for (;;) {
      ++resumes;
      co_await engine::Wait(0);
    }
  }
  std::uint64_t resumes = 0;
};

void BM_TimedRoutines(benchmark::State& state) {
  const std::int64_t behaviours = state.range(0);
  const std::int64_t each = state.range(1);
  Sim sim;
  std::vector<Pacer*> pacers;
  pacers.reserve(static_cast<std::size_t>(behaviours));
  for (std::int64_t i = 0; i < behaviours; ++i) {
    auto* p = sim.CreateObject("Pacer")->AddComponent<Pacer>();
    for (std::int64_t r = 0; r < each; ++r) p->StartRoutine(p->Pace());
    pacers.push_back(p);
  }
  sim.Step(1);

  for (auto _ : state) sim.Step(1);

  const auto expected =
      static_cast<std::uint64_t>(each) * (static_cast<std::uint64_t>(state.iterations()) + 2);
  for (const Pacer* p : pacers)
    if (p->resumes != expected) {
      state.SkipWithError("a routine missed a frame");
      break;
    }
  state.counters["per_resume"] = bench::PerItem(behaviours * each);
}
BENCHMARK(BM_TimedRoutines)
    ->Args({1000, 10})
    ->ArgNames({"behaviours", "each"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

/// Sleeps far past any run; what a waiting routine costs a frame while nothing is due.
class Sleeper : public engine::Behaviour {
 public:
  engine::Routine Doze() {
    for (;;) {
      ++wakes;
      co_await engine::Wait(1e6f);
    }
  }
  std::uint64_t wakes = 0;
};

// Most routines in a level are waiting (a spawn timer, a delayed hint), not resuming.
void BM_WaitingRoutines(benchmark::State& state) {
  const std::int64_t behaviours = state.range(0);
  const std::int64_t each = state.range(1);
  Sim sim;
  std::vector<Sleeper*> sleepers;
  sleepers.reserve(static_cast<std::size_t>(behaviours));
  for (std::int64_t i = 0; i < behaviours; ++i) {
    auto* s = sim.CreateObject("Sleeper")->AddComponent<Sleeper>();
    for (std::int64_t r = 0; r < each; ++r) s->StartRoutine(s->Doze());
    sleepers.push_back(s);
  }
  sim.Step(1);

  for (auto _ : state) sim.Step(1);

  for (const Sleeper* s : sleepers)
    if (s->wakes != static_cast<std::uint64_t>(each)) {
      state.SkipWithError("a routine woke early");
      break;
    }
  state.counters["per_routine"] = bench::PerItem(behaviours * each);
}
BENCHMARK(BM_WaitingRoutines)
    ->Args({1000, 10})
    ->ArgNames({"behaviours", "each"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// A scene switch or a big explosion: half of the objects go in one end-of-frame flush. Time per
// destroyed object should not grow with the object count.
void BM_DestroyHalf(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    auto sim = std::make_unique<Sim>();
    std::vector<engine::Object*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) objects.push_back(sim->CreateObject("Pebble"));
    for (std::size_t i = 0; i < objects.size(); i += 2) sim->world().Destroy(objects[i]);
    state.ResumeTiming();
    sim->Step(1);
    state.PauseTiming();
    if (sim->world().objectCount() != static_cast<std::size_t>(count / 2))
      state.SkipWithError("objects left over");
    sim.reset();
    state.ResumeTiming();
  }
  state.counters["per_object"] = bench::PerItem(count / 2);
}
BENCHMARK(BM_DestroyHalf)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ---- plain C++ doing the same work ---------------------------------------------------------

void BM_StdFunction(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  std::vector<std::uint64_t> counts(static_cast<std::size_t>(count));
  std::vector<std::function<void()>> calls;
  calls.reserve(counts.size());
  for (auto& c : counts) calls.emplace_back([&c] { ++c; });

  for (auto _ : state) {
    for (auto& call : calls) call();
    benchmark::ClobberMemory();
  }

  const auto expected = static_cast<std::uint64_t>(state.iterations());
  for (std::uint64_t c : counts)
    if (c != expected) {
      state.SkipWithError("a call went missing");
      break;
    }
  state.counters["per_call"] = bench::PerItem(count);
}
BENCHMARK(BM_StdFunction)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);

/// The floor for any routine: bare coroutine handles resumed in a loop, with no scheduler
/// deciding who is due.
struct BareTask {
  struct promise_type {
    BareTask get_return_object() {
      return {std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};

BareTask BareSpin(std::uint64_t& resumes) {
  for (;;) {
    ++resumes;
    co_await std::suspend_always{};
  }
}

void BM_BareCoroutines(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  std::vector<std::uint64_t> counts(static_cast<std::size_t>(count));
  std::vector<std::coroutine_handle<BareTask::promise_type>> handles;
  handles.reserve(counts.size());
  for (auto& c : counts) handles.push_back(BareSpin(c).handle);

  for (auto _ : state) {
    for (auto h : handles) h.resume();
    benchmark::ClobberMemory();
  }

  const auto expected = static_cast<std::uint64_t>(state.iterations());
  for (std::uint64_t c : counts)
    if (c != expected) {
      state.SkipWithError("a resume went missing");
      break;
    }
  for (auto h : handles) h.destroy();
  state.counters["per_resume"] = bench::PerItem(count);
}
BENCHMARK(BM_BareCoroutines)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ---- what the run prints at the end ----------------------------------------------------------

[[maybe_unused]] const bool kCompared =
    bench::Compare({"frame/1000 vs std::function", "BM_Frame/1000", "per_behaviour",
                    "BM_StdFunction/1000", "per_call", 4}) &&
    bench::Compare({"frame/10000 vs std::function", "BM_Frame/10000", "per_behaviour",
                    "BM_StdFunction/10000", "per_call", 4}) &&
    bench::Compare({"routines/10000 vs std::function", "BM_Routines/behaviours:1000/each:10",
                    "per_resume", "BM_StdFunction/10000", "per_call", 4}) &&
    // Not a budget, only how much of a resume is the scheduler rather than the coroutine.
    bench::Compare({"routines/10000 vs bare coroutines", "BM_Routines/behaviours:1000/each:10",
                    "per_resume", "BM_BareCoroutines/10000", "per_resume"}) &&
    // Not a budget either: what a resume costs off the fast path (a timed wait, filed anew).
    bench::Compare({"timed routines/10000 vs std::function",
                    "BM_TimedRoutines/behaviours:1000/each:10", "per_resume",
                    "BM_StdFunction/10000", "per_call"});

}  // namespace
