// The watchdog ends a process that stops getting on with its line and its exit code, and says
// nothing while it is petted or once it is gone.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "engine/app/Watchdog.h"

namespace {

using engine::Watchdog;

void Sleep(long milliseconds) {
  timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1'000'000};
  nanosleep(&pause, nullptr);
}

// Work the optimiser cannot drop, for as long as the watchdog lets it.
[[noreturn]] void HangAfterProgress(std::int64_t progress) {
  Watchdog dog(0.05, "soak failed: seed 9, scene e_01: hang");
  if (!dog.armed()) std::exit(3);
  dog.Pet(progress);
  volatile std::uint64_t n = 0;
  for (;;) n = n + 1;
}

[[noreturn]] void PetThenLetGo() {
  {
    Watchdog dog(0.3, "hang");
    // Petted far more often than its time (a busy machine may stretch the pauses), across more
    // than its time in all.
    for (int i = 0; i < 40; ++i) {
      Sleep(10);
      dog.Pet(i);
    }
  }
  // Gone: nothing fires however long the process goes on.
  Sleep(400);
  std::exit(0);
}

TEST(WatchdogDeathTest, AnEndlessLoopEndsTheProcessWithTheLineAndTheLastProgress) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(HangAfterProgress(42), ::testing::ExitedWithCode(Watchdog::kExitCode),
              "soak failed: seed 9, scene e_01: hang \\(after 42 s simulated\\)");
}

TEST(WatchdogDeathTest, APettedOrDestroyedWatchdogLetsTheProcessBe) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PetThenLetGo(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
