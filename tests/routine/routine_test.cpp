/*
 * Checks how coroutine routines and delayed calls behave when a simulated engine run drives them
 * frame by frame. A test builds a Sim, puts a Runner on an object, starts a routine or an Invoke
 * there, steps some frames and compares recorded frame numbers, logs or counters. Nothing advances
 * between steps, so state changed between two Step calls is seen by the next frame. Many bodies
 * are lambdas that capture by reference: the coroutine reads its captures through the lambda
 * object, so that object and the captured locals must stay alive for as long as the routine can be
 * resumed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/testing/Sim.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::NextFrame;
using engine::Object;
using engine::Routine;
using engine::RoutineHandle;
using engine::Wait;
using engine::WaitRealtime;
using engine::testing::Sim;

/// Counts how many of its instances were destroyed: a routine's locals must die when it stops.
struct Sentinel {
  // Not owned: the counter must outlive the coroutine frame that holds the Sentinel.
  int* destroyed;
  explicit Sentinel(int* d) : destroyed(d) {}
  ~Sentinel() { ++*destroyed; }
};

/// A behaviour that runs whatever routine a test hands it.
struct Runner : engine::Behaviour {};

Runner* MakeRunner(Sim& sim, const char* name = "Runner", Object* parent = nullptr) {
  return sim.CreateObject(name, parent)->AddComponent<Runner>();
}

// fps 4: each frame is exactly 0.25 s, so waits end on known frames.
struct WaitCase {
  const char* name;
  float timeScale;
  bool realtime;
  float seconds;
  int framesUntilDone;  // -1: never within the test's 20 frames
};

// Runs the same wait under different time scales, to keep scaled and real time apart.
class WaitTiming : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitTiming, EndsOnTheExpectedFrame) {
  const WaitCase& c = GetParam();
  Sim sim({.fps = 4});
  sim.time().timeScale = c.timeScale;
  // Stays -1 if the wait never ends, which is the value a never-ending case expects.
  int doneAt = -1;
  auto body = [&]() -> Routine {
    if (c.realtime)
      co_await WaitRealtime(c.seconds);
    else
      co_await Wait(c.seconds);
    // frameCount reads 1 during the first step, so this is also the number of frames waited.
    doneAt = static_cast<int>(sim.time().frameCount);
  };
  MakeRunner(sim)->StartRoutine(body());
  sim.Step(20);
  EXPECT_EQ(doneAt, c.framesUntilDone);
}

// A frame adds 0.25 s times the time scale to scaled time and a plain 0.25 s to real time. One
// scaled second at half speed gains 0.125 s a frame and ends on frame 8, while a scale of 0 gains
// nothing. A wait of zero seconds still gives up control until the next frame.
INSTANTIATE_TEST_SUITE_P(Waits, WaitTiming,
                         ::testing::Values(WaitCase{"ScaledOneSecond", 1, false, 1.0f, 4},
                                           WaitCase{"ScaledZeroWaitsAFrame", 1, false, 0.0f, 1},
                                           WaitCase{"ScaledHalfSpeed", 0.5f, false, 1.0f, 8},
                                           WaitCase{"ScaledPausedNeverEnds", 0, false, 1.0f, -1},
                                           WaitCase{"RealtimeOneSecond", 1, true, 1.0f, 4},
                                           WaitCase{"RealtimePausedStillEnds", 0, true, 1.0f, 4},
                                           WaitCase{"RealtimeIgnoresSlowMotion", 0.5f, true, 1.0f,
                                                    4}),
                         testsupport::ByName());

TEST(Routine, RunsAtOnceUpToItsFirstWait) {
  Sim sim;
  std::vector<int> steps;
  auto body = [&]() -> Routine {
    steps.push_back(1);
    co_await NextFrame();
    steps.push_back(2);
    co_await NextFrame();
    steps.push_back(3);
  };
  auto* runner = MakeRunner(sim);
  RoutineHandle h = runner->StartRoutine(body());
  // The first part has run before StartRoutine returns, without any step.
  EXPECT_EQ(steps, std::vector<int>{1});
  EXPECT_TRUE(sim.runtime().routines().IsRunning(h));
  sim.Step(1);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  sim.Step(1);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  // Running off the end of the body frees the routine in that same pass, so the handle is dead and
  // the count is back to zero.
  EXPECT_FALSE(sim.runtime().routines().IsRunning(h));
  EXPECT_EQ(sim.runtime().routines().routineCount(), 0u);
}

TEST(Routine, NextFrameStartedInUpdateResumesNextFrame) {
  struct Starter : engine::Behaviour {
    // A distance in frames, not a frame number: 0 would mean the wait ended in the very frame that
    // began it.
    std::int64_t resumedAt = 0;
    bool started = false;
    void Update() override {
      // Update comes round each frame; without this guard later frames would start more routines
      // that overwrite the result.
      if (started) return;
      started = true;
      StartRoutine(Body());
    }
    Routine Body() {
      const auto startedAt = time().frameCount;
      co_await NextFrame();
      resumedAt = time().frameCount - startedAt;
    }
  };
  Sim sim;
  auto* s = sim.CreateObject("S")->AddComponent<Starter>();
  sim.Step(3);
  EXPECT_EQ(s->resumedAt, 1);
}

struct StopCase {
  const char* name;
  std::function<void(Sim&, Runner&, RoutineHandle)> stop;
};

// GoogleTest finds these overloads by argument type and uses them to print a parameter; otherwise
// it would dump the raw bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineStop : public ::testing::TestWithParam<StopCase> {};

// Each case ends the same endless loop by a different route and must leave the same result: no
// more resumes, locals destroyed once, handle no longer running.
TEST_P(RoutineStop, EndsTheRoutineAndDestroysItsLocals) {
  // Declared before the Sim so that it is still there if the routine is only destroyed with the
  // Sim.
  int destroyed = 0;
  int resumed = 0;
  Sim sim;
  Object* parent = sim.CreateObject("Parent");
  Runner* runner = MakeRunner(sim, "Runner", parent);
  auto body = [&]() -> Routine {
    Sentinel local(&destroyed);
    for (;;) {
      co_await Wait(0.1f);
      ++resumed;
    }
  };
  RoutineHandle h = runner->StartRoutine(body());
  sim.RunFor(0.5);
  // Guards against a hollow pass: the loop must have been resumed before it is stopped.
  ASSERT_GT(resumed, 0);
  GetParam().stop(sim, *runner, h);
  // Destroy is deferred, so one more frame is allowed for the stop to take hold before the count
  // is frozen.
  sim.Step(1);
  const int after = resumed;
  sim.RunFor(1.0);
  EXPECT_EQ(resumed, after);
  // Exactly one: 0 would be a leaked coroutine frame, 2 a local destroyed twice.
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(sim.runtime().routines().IsRunning(h));
}

// DeactivateParent relies on the runner's object having been created under "Parent".
// DestroyComponent removes the Runner alone and leaves its object in place.
INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStop,
    ::testing::Values(
        StopCase{"StopRoutine", [](Sim&, Runner& r, RoutineHandle h) { r.StopRoutine(h); }},
        StopCase{"StopAllRoutines", [](Sim&, Runner& r, RoutineHandle) { r.StopAllRoutines(); }},
        StopCase{"DestroyOwner",
                 [](Sim& sim, Runner& r, RoutineHandle) { sim.world().Destroy(&r.object()); }},
        StopCase{
            "DestroyOwnerImmediately",
            [](Sim& sim, Runner& r, RoutineHandle) { sim.world().DestroyImmediate(&r.object()); }},
        StopCase{"DestroyComponent",
                 [](Sim& sim, Runner& r, RoutineHandle) { sim.world().Destroy(&r); }},
        StopCase{"DeactivateOwner",
                 [](Sim&, Runner& r, RoutineHandle) { r.object().SetActive(false); }},
        StopCase{"DeactivateParent",
                 [](Sim&, Runner& r, RoutineHandle) { r.object().parent()->SetActive(false); }}),
    testsupport::ByName());

TEST(Routine, ShutdownDestroysWaitingRoutines) {
  int destroyed = 0;
  {
    // The inner scope makes the Sim die before the counter is checked.
    Sim sim;
    // This lambda dies before the Sim does. That is harmless here because the waiting routine is
    // only destroyed, not resumed, and its Sentinel holds its own copy of the pointer.
    auto body = [&]() -> Routine {
      Sentinel local(&destroyed);
      co_await Wait(100);
    };
    MakeRunner(sim)->StartRoutine(body());
    sim.Step(2);
  }
  EXPECT_EQ(destroyed, 1);
}

// Disabling the component differs from deactivating its object, which does stop routines: here
// three frames still give three resumes.
TEST(Routine, DisablingTheBehaviourKeepsItsRoutinesRunning) {
  Sim sim;
  int resumed = 0;
  auto body = [&]() -> Routine {
    for (;;) {
      co_await NextFrame();
      ++resumed;
    }
  };
  auto* runner = MakeRunner(sim);
  runner->StartRoutine(body());
  runner->SetEnabled(false);
  sim.Step(3);
  EXPECT_EQ(resumed, 3);
}

TEST(Routine, StartOnInactiveObjectIsRefusedWithAWarning) {
  Sim sim;
  auto* runner = MakeRunner(sim, "Sleeper");
  runner->object().SetActive(false);
  bool ran = false;
  auto body = [&]() -> Routine {
    ran = true;
    // Makes the lambda a coroutine. Calling it then only builds a suspended routine, so the flag
    // stays false when the start is refused.
    co_return;
  };
  EXPECT_FALSE(runner->StartRoutine(body()));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(sim.Logged(engine::LogType::Warning, "Routine not started: \"Sleeper\" is inactive"));
}

TEST(Routine, RoutineBuiltByOneComponentRunsOnAnothersRunner) {
  // The game builds a routine on one component and starts it on a manager's runner: it belongs
  // to the runner, not to the component that built it.
  struct Builder : engine::Behaviour {
    int ticks = 0;
    Routine Tick() {
      for (;;) {
        co_await NextFrame();
        ++ticks;
      }
    }
  };
  Sim sim;
  auto* builder = sim.CreateObject("Builder")->AddComponent<Builder>();
  auto* runner = MakeRunner(sim);
  // Tick() runs none of its body here; it only builds the routine. The body works through the
  // builder's this pointer, so the builder must go on existing while the routine ticks, though it
  // may be inactive.
  runner->StartRoutine(builder->Tick());
  builder->object().SetActive(false);  // not the runner: goes on
  sim.Step(2);
  EXPECT_EQ(builder->ticks, 2);
  // Now the owner itself goes inactive, so the count stays at 2.
  runner->object().SetActive(false);
  sim.Step(2);
  EXPECT_EQ(builder->ticks, 2);
}

// The coroutine keeps the reference to the log, not a copy, so the caller's vector must outlive
// it.
Routine Leaf(std::vector<std::string>& log, int n) {
  log.push_back("leaf" + std::to_string(n));
  co_await NextFrame();
  log.push_back("leaf" + std::to_string(n) + " done");
}

TEST(Routine, AwaitingAChildRunsItAndResumesWhenItEnds) {
  Sim sim;
  std::vector<std::string> log;
  auto parent = [&]() -> Routine {
    log.push_back("parent");
    co_await Leaf(log, 1);
    log.push_back("between");
    co_await Leaf(log, 2);
    log.push_back("parent done");
  };
  MakeRunner(sim)->StartRoutine(parent());
  EXPECT_EQ(log, (std::vector<std::string>{"parent", "leaf1"}));
  sim.Step(1);
  // One step adds three entries: when the first leaf ends, the parent resumes in the same pass and
  // runs straight into the second leaf, up to that leaf's wait.
  EXPECT_EQ(log, (std::vector<std::string>{"parent", "leaf1", "leaf1 done", "between", "leaf2"}));
  sim.Step(1);
  EXPECT_EQ(log.back(), "parent done");
}

// At depth 0 the await is skipped and the routine finishes without suspending, so the whole chain
// unwinds from there inside the one start call.
Routine Immediate(int depth, int& deepest) {
  deepest = std::max(deepest, depth);
  if (depth > 0) co_await Immediate(depth - 1, deepest);
}

TEST(Routine, LongChainsOfImmediateChildrenDoNotGrowTheStack) {
  // 20 000 nested awaits that each finish without waiting: a scheduler that resumed parents
  // from inside their children would overflow the stack here (at -O0 and under ASan).
  Sim sim;
  int deepest = 0;
  auto h = MakeRunner(sim)->StartRoutine(Immediate(20000, deepest));
  EXPECT_EQ(deepest, 20000);
  EXPECT_FALSE(sim.runtime().routines().IsRunning(h));
  EXPECT_EQ(sim.runtime().routines().routineCount(), 0u);
}

TEST(Routine, StoppingAParentStopsTheChildItWaitsFor) {
  Sim sim;
  int destroyed = 0;
  auto child = [&]() -> Routine {
    Sentinel s(&destroyed);
    co_await Wait(100);
  };
  auto parent = [&]() -> Routine {
    Sentinel s(&destroyed);
    co_await child();
  };
  auto* runner = MakeRunner(sim);
  auto h = runner->StartRoutine(parent());
  // An awaited child counts as a routine of its own, next to its parent.
  EXPECT_EQ(sim.runtime().routines().routineCount(), 2u);
  runner->StopRoutine(h);
  // Both sets of locals are gone as soon as StopRoutine returns, with no step in between.
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(sim.runtime().routines().routineCount(), 0u);
}

TEST(Routine, WaitForAnotherRoutine) {
  Sim sim({.fps = 4});
  auto* runner = MakeRunner(sim);
  auto slow = []() -> Routine { co_await Wait(1.0f); };
  RoutineHandle slowHandle = runner->StartRoutine(slow());
  std::int64_t doneAt = 0;
  auto waiter = [&]() -> Routine {
    co_await engine::WaitFor(sim.runtime().routines(), slowHandle);
    doneAt = sim.time().frameCount;
  };
  runner->StartRoutine(waiter());
  sim.Step(6);
  // The slow routine ends on frame 4 (4 x 0.25 s) and its waiter goes on in that same frame, not
  // one later.
  EXPECT_EQ(doneAt, 4);
}

TEST(Routine, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
  Sim sim;
  int other = 0;
  auto bad = [&]() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("routine broke");
  };
  auto good = [&]() -> Routine {
    for (;;) {
      co_await NextFrame();
      ++other;
    }
  };
  auto* runner = MakeRunner(sim, "Worker");
  runner->StartRoutine(bad());
  runner->StartRoutine(good());
  sim.Step(3);
  // The failing routine was started first and throws on frame 1, yet the one behind it is still
  // resumed in that frame and the two after it.
  EXPECT_EQ(other, 3);
  ASSERT_EQ(sim.CountLogged(engine::LogType::Exception), 1u);
  EXPECT_TRUE(sim.Logged(engine::LogType::Exception, "routine broke"));
  EXPECT_EQ(sim.runtime().routines().routineCount(), 1u);
}

TEST(Routine, ARoutineThatDestroysItsOwnerEndsCleanly) {
  Sim sim;
  int destroyed = 0;
  Runner* runner = MakeRunner(sim);
  auto body = [&]() -> Routine {
    Sentinel s(&destroyed);
    co_await NextFrame();
    sim.world().DestroyImmediate(&runner->object());  // the owner is gone while we run
    // The routine ends at this wait: a coroutine frame can't be destroyed while its own code is
    // running, so the owner's death takes effect once it suspends.
    co_await NextFrame();
    ADD_FAILURE() << "a routine must not go on after its owner died";
  };
  runner->StartRoutine(body());
  sim.Step(3);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(sim.runtime().routines().routineCount(), 0u);
}

TEST(Routine, FixedAndEndOfFrameWaits) {
  // Six frames therefore hold three physics steps, one for each turn of the fixed loop.
  Sim sim({.fps = 100});  // a physics step every other frame
  std::vector<std::int64_t> fixedSteps;
  std::vector<std::string> order;
  auto fixed = [&]() -> Routine {
    for (int i = 0; i < 3; ++i) {
      co_await engine::WaitFixed();
      fixedSteps.push_back(sim.time().fixedStepCount);
    }
  };
  auto end = [&]() -> Routine {
    co_await engine::WaitEndOfFrame();
    order.push_back("end of frame " + std::to_string(sim.time().frameCount));
    // Waiting again from within the end-of-frame pass means the end of the next frame, not a
    // second resume in this one.
    co_await engine::WaitEndOfFrame();
    order.push_back("end of frame " + std::to_string(sim.time().frameCount));
  };
  auto* runner = MakeRunner(sim);
  runner->StartRoutine(fixed());
  runner->StartRoutine(end());
  sim.Step(6);
  EXPECT_EQ(fixedSteps, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(order, (std::vector<std::string>{"end of frame 1", "end of frame 2"}));
}

TEST(Routine, WaitUntilChecksEachFrame) {
  Sim sim;
  bool flag = false;
  std::int64_t resumedAt = 0;
  auto body = [&]() -> Routine {
    co_await engine::WaitUntil([&] { return flag; });
    resumedAt = sim.time().frameCount;
  };
  MakeRunner(sim)->StartRoutine(body());
  sim.Step(5);
  // Frames count from 1, so 0 means not resumed yet.
  EXPECT_EQ(resumedAt, 0);
  flag = true;
  sim.Step(1);
  // The flag was set after frame 5, and the check in frame 6 is the first to see it.
  EXPECT_EQ(resumedAt, 6);
}

// ---- delayed calls -----------------------------------------------------------------------

TEST(Invoke, FiresOnTheFrameItsDelayEnds) {
  Sim sim({.fps = 4});
  auto* runner = MakeRunner(sim);
  std::vector<std::int64_t> fired;
  runner->Invoke("Once", 0.5f, [&] { fired.push_back(sim.time().frameCount); });
  EXPECT_TRUE(runner->IsInvoking("Once"));
  sim.Step(4);
  // Due after 0.5 s, that is two frames of 0.25 s; the two further frames show that it does not
  // repeat.
  EXPECT_EQ(fired, std::vector<std::int64_t>{2});
  EXPECT_FALSE(runner->IsInvoking());
}

TEST(Invoke, RepeatsUntilCancelledAndPausesWithTime) {
  Sim sim({.fps = 4});
  auto* runner = MakeRunner(sim);
  std::vector<std::int64_t> fired;
  runner->InvokeRepeating("Tick", 0.25f, 0.5f, [&] { fired.push_back(sim.time().frameCount); });
  sim.Step(6);
  // The first delay of 0.25 s ends on frame 1, then the 0.5 s interval adds two frames each time.
  // The next call would come on frame 7, but time is paused first.
  EXPECT_EQ(fired, (std::vector<std::int64_t>{1, 3, 5}));
  sim.time().timeScale = 0;
  sim.Step(4);
  EXPECT_EQ(fired.size(), 3u);
  sim.time().timeScale = 1;
  // Cancelling a name that was never scheduled must leave the other calls alone.
  runner->CancelInvoke("Other");
  EXPECT_TRUE(runner->IsInvoking("Tick"));
  runner->CancelInvoke("Tick");
  sim.Step(4);
  // Four running frames are long enough for the 0.5 s interval to fire again, so an unchanged
  // count proves the cancel.
  EXPECT_EQ(fired.size(), 3u);
}

// Delayed calls outlast deactivation of the object, unlike routines, and end only when the
// behaviour is destroyed.
TEST(Invoke, GoesOnWhileDisabledAndEndsWithTheBehaviour) {
  Sim sim({.fps = 4});
  auto* runner = MakeRunner(sim);
  int fired = 0;
  runner->InvokeRepeating("Tick", 0.25f, 0.25f, [&] { ++fired; });
  runner->SetEnabled(false);
  runner->object().SetActive(false);
  sim.Step(2);
  EXPECT_EQ(fired, 2);
  sim.world().Destroy(runner);
  sim.Step(3);
  EXPECT_EQ(fired, 3) << "the frame of the Destroy call still fires";
}

// The callback removes its own entry and adds another while the scheduler is still running it, so
// neither change may upset the pass in progress.
TEST(Invoke, ACallThatCancelsItselfOrAddsMoreIsSafe) {
  Sim sim({.fps = 4});
  auto* runner = MakeRunner(sim);
  int fired = 0;
  runner->InvokeRepeating("Tick", 0.25f, 0.25f, [&] {
    ++fired;
    runner->CancelInvoke("Tick");
    runner->Invoke("Later", 0.25f, [&] { fired += 10; });
  });
  sim.Step(4);
  // Frame 1 adds 1 and cancels the repeat; "Later" adds 10 on frame 2. A repeat that survived
  // would push the total past 11.
  EXPECT_EQ(fired, 11);
}

}  // namespace
