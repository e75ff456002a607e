// The scheduler on its own, below core: a clock, an error sink and runners are all it needs.

#include <gtest/gtest.h>

#include <coroutine>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Routine;
using engine::RoutineRunner;
using engine::Scheduler;

class Door final : public RoutineRunner {
 public:
  std::string RoutineRunnerName() const override { return "Door"; }
};

/// The clocks a run's main loop would write, one 0.25 s frame at a time.
struct Clock {
  double time = 0;
  double real = 0;
  std::int64_t frame = 0;
  std::int64_t fixedStep = 0;

  engine::RoutineClock View() const { return {time, real, frame, fixedStep}; }
  void Frame(Scheduler& s, double scaled = 0.25) {
    ++frame;
    time += scaled;
    real += 0.25;
    s.TickFrame();
  }
};

Routine OpenThenFail(std::vector<std::string>& steps) {
  steps.push_back("start");
  co_await engine::Wait(0.5f);
  steps.push_back("half a second");
  co_await engine::WaitRealtime(0.5f);
  throw std::runtime_error("hinge broke");
}

TEST(Scheduler, RunsOnItsOwnClockAndNamesTheRunnerOfAFailedRoutine) {
  Clock clock;
  std::vector<std::string> errors;
  Scheduler s(clock.View(), [&](const std::string& what, const std::string& where) {
    errors.push_back(what + " " + where);
  });
  Door door;
  std::vector<std::string> steps;
  s.Start(OpenThenFail(steps), &door);
  EXPECT_EQ(steps, std::vector<std::string>{"start"});

  clock.Frame(s);
  EXPECT_EQ(steps.size(), 1u);  // 0.25 s of 0.5
  clock.Frame(s);
  EXPECT_EQ(steps.back(), "half a second");
  // Scaled time stopped: the real-time wait goes on regardless.
  clock.Frame(s, 0);
  EXPECT_TRUE(errors.empty());
  clock.Frame(s, 0);
  EXPECT_EQ(errors, std::vector<std::string>{"hinge broke in a routine on \"Door\""});
  EXPECT_EQ(s.routineCount(), 0u);
}

TEST(Scheduler, DelayedCallsBelongToTheirRunner) {
  Clock clock;
  std::vector<std::string> errors;
  Scheduler s(clock.View(), [&](const std::string& what, const std::string& where) {
    errors.push_back(what + " " + where);
  });
  Door door, gate;
  int doorCalls = 0;
  s.AddInvoke(&door, "creak", 0.5, 0, false, [&] { ++doorCalls; });
  s.AddInvoke(&gate, "slam", 0.5, 0, false, [] { throw std::runtime_error("stuck"); });
  EXPECT_TRUE(s.IsInvoking(&door));
  s.CancelInvokes(&door);
  EXPECT_FALSE(s.IsInvoking(&door));
  EXPECT_TRUE(s.IsInvoking(&gate));
  clock.Frame(s);
  clock.Frame(s);
  EXPECT_EQ(doorCalls, 0);
  EXPECT_EQ(errors, std::vector<std::string>{"stuck in a delayed call \"slam\""});
  EXPECT_FALSE(s.IsInvoking(&gate));
}

// ---- the passes: loops keep their places, stops reach a routine wherever it waits ----------

/// Counts how many of its instances were destroyed: a routine's locals must die when it stops.
struct Sentinel {
  int* destroyed;
  explicit Sentinel(int* d) : destroyed(d) {}
  ~Sentinel() { ++*destroyed; }
};

/// One frame as the main loop runs it: the physics steps, the routine pass, the end of frame.
void FullFrame(Clock& clock, Scheduler& s, int fixedSteps = 1) {
  ++clock.frame;
  clock.time += 0.25;
  clock.real += 0.25;
  for (int i = 0; i < fixedSteps; ++i) {
    ++clock.fixedStep;
    s.TickFixed();
  }
  s.TickFrame();
  s.TickEndOfFrame();
}

Routine Tick(std::vector<std::string>& log, std::string name) {
  for (;;) {
    log.push_back(name);
    co_await engine::NextFrame();
  }
}

TEST(SchedulerPasses, LoopsKeepTheirOrderAndRoutinesStartedInAPassGoLast) {
  Clock clock;
  Scheduler s(clock.View(), [](const std::string&, const std::string&) {});
  Door door;
  std::vector<std::string> log;
  auto timed = [&]() -> Routine {
    for (;;) {
      log.push_back("W");
      co_await engine::Wait(0.25f);
    }
  };
  bool started = false;
  auto starter = [&]() -> Routine {
    for (;;) {
      log.push_back("B");
      if (started) {
        co_await engine::NextFrame();
        continue;
      }
      started = true;
      co_await engine::NextFrame();
      s.Start(Tick(log, "D"), &door);  // runs at once, then waits behind everyone
    }
  };
  s.Start(Tick(log, "A"), &door);
  s.Start(timed(), &door);
  s.Start(starter(), &door);
  s.Start(Tick(log, "C"), &door);
  log.clear();
  clock.Frame(s);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "W", "D", "B", "C"}));
  log.clear();
  clock.Frame(s);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "W", "B", "C", "D"}));
}

/// Who stops a ticking routine, and where it waits when they do.
struct StopWhere {
  const char* name;
  /// Builds the stopper; it is started after the target (so it waits behind it in the pass)
  /// unless `first`.
  std::function<Routine(Scheduler&, const engine::RoutineHandle&)> stopper;
  bool first = false;
};

void PrintTo(const StopWhere& c, std::ostream* os) { *os << c.name; }

class SchedulerStop : public ::testing::TestWithParam<StopWhere> {};

TEST_P(SchedulerStop, EndsTheTargetAtOnceAndItNeverResumesAgain) {
  Clock clock;
  Scheduler s(clock.View(), [](const std::string&, const std::string&) {});
  Door door;
  int destroyed = 0;
  int resumes = 0;
  engine::RoutineHandle target;
  auto body = [&]() -> Routine {
    Sentinel local(&destroyed);
    for (;;) {
      co_await engine::NextFrame();
      ++resumes;
    }
  };
  if (GetParam().first) s.Start(GetParam().stopper(s, target), &door);
  target = s.Start(body(), &door);
  if (!GetParam().first) s.Start(GetParam().stopper(s, target), &door);

  clock.Frame(s);  // every stopper acts in the first pass
  EXPECT_EQ(destroyed, 1) << "the target's locals die in the pass that stopped it";
  EXPECT_FALSE(s.IsRunning(target));
  const int after = resumes;
  for (int i = 0; i < 3; ++i) clock.Frame(s);
  EXPECT_EQ(resumes, after);
  EXPECT_EQ(destroyed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SchedulerStop,
    ::testing::Values(
        // Resumed before the target: the target has not run in this pass yet.
        StopWhere{"ByARoutineAheadOfIt",
                  [](Scheduler& s, const engine::RoutineHandle& target) -> Routine {
                    co_await engine::NextFrame();
                    s.Stop(target);
                    co_await engine::Wait(100);
                  },
                  true},
        // Resumed after the target: it has already taken back its place for the next frame.
        StopWhere{"ByARoutineBehindIt",
                  [](Scheduler& s, const engine::RoutineHandle& target) -> Routine {
                    co_await engine::NextFrame();
                    s.Stop(target);
                    co_await engine::Wait(100);
                  }},
        // A predicate checked right after the target was resumed: the target is not running.
        StopWhere{"ByAPredicateRightAfterIt",
                  [](Scheduler& s, const engine::RoutineHandle& target) -> Routine {
                    int asked = 0;  // the first time is at the start, outside any pass
                    co_await engine::WaitUntil([&] {
                      if (++asked == 2) s.Stop(target);
                      return false;
                    });
                  }}),
    testsupport::ByName());

TEST(SchedulerPasses, ARoutineThatStopsItselfEndsAtItsNextWait) {
  Clock clock;
  Scheduler s(clock.View(), [](const std::string&, const std::string&) {});
  Door door;
  int destroyed = 0;
  int resumes = 0;
  engine::RoutineHandle self;
  auto body = [&]() -> Routine {
    Sentinel local(&destroyed);
    for (;;) {
      co_await engine::NextFrame();
      ++resumes;
      if (resumes == 2) {
        s.Stop(self);
        EXPECT_EQ(destroyed, 0) << "it is still running";
      }
    }
  };
  self = s.Start(body(), &door);
  for (int i = 0; i < 4; ++i) clock.Frame(s);
  EXPECT_EQ(resumes, 2);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(s.routineCount(), 0u);
}

TEST(SchedulerPasses, ASuspensionOnAForeignAwaiterWaitsUntilStopped) {
  // Nothing of ours wakes a routine that suspends on someone else's awaiter, even right after
  // a loop of ours has re-armed it.
  Clock clock;
  Scheduler s(clock.View(), [](const std::string&, const std::string&) {});
  Door door;
  int destroyed = 0;
  int resumes = 0;
  auto body = [&]() -> Routine {
    Sentinel local(&destroyed);
    for (int i = 0; i < 2; ++i) {
      co_await engine::NextFrame();
      ++resumes;
    }
    co_await std::suspend_always{};
    ++resumes;
  };
  auto h = s.Start(body(), &door);
  for (int i = 0; i < 5; ++i) clock.Frame(s);
  EXPECT_EQ(resumes, 2);
  EXPECT_TRUE(s.IsRunning(h));
  s.Stop(h);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(s.routineCount(), 0u);
}

/// A loop on one pass's own wait, resumed once each time that pass comes round.
struct PassLoop {
  const char* name;
  std::function<Routine(int&)> loop;
  int resumesAfterThreeFrames;  // two physics steps a frame, plus the first run at the start
};

void PrintTo(const PassLoop& c, std::ostream* os) { *os << c.name; }

class SchedulerPassLoop : public ::testing::TestWithParam<PassLoop> {};

TEST_P(SchedulerPassLoop, ResumesOncePerTurnOfItsPass) {
  Clock clock;
  Scheduler s(clock.View(), [](const std::string&, const std::string&) {});
  Door door;
  int resumes = 0;
  s.Start(GetParam().loop(resumes), &door);
  for (int i = 0; i < 3; ++i) FullFrame(clock, s, 2);
  EXPECT_EQ(resumes, GetParam().resumesAfterThreeFrames);
}

INSTANTIATE_TEST_SUITE_P(Passes, SchedulerPassLoop,
                         ::testing::Values(PassLoop{"NextFrame",
                                                    [](int& n) -> Routine {
                                                      for (;;) {
                                                        ++n;
                                                        co_await engine::NextFrame();
                                                      }
                                                    },
                                                    4},
                                           PassLoop{"Fixed",
                                                    [](int& n) -> Routine {
                                                      for (;;) {
                                                        ++n;
                                                        co_await engine::WaitFixed();
                                                      }
                                                    },
                                                    7},
                                           PassLoop{"EndOfFrame",
                                                    [](int& n) -> Routine {
                                                      for (;;) {
                                                        ++n;
                                                        co_await engine::WaitEndOfFrame();
                                                      }
                                                    },
                                                    4}),
                         testsupport::ByName());

}  // namespace
