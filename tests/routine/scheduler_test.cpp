// The scheduler on its own, below core: a clock, an error sink and runners are all it needs.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"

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

}  // namespace
