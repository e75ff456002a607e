// Every headless run ends: a screenshot goes by the run's unscaled clock, so a game paused before
// it (time scale 0, as under the leave question) still gets its picture and the run stops there;
// a run that nothing else ends stops at its bound with a warning, a series going on meanwhile.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/Headless.h"
#include "engine/app/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/Sim.h"
#include "engine/testing/TempDir.h"
#include "tests/support/TestSupport.h"

namespace {

// A headless run as the command line makes it, with a camera to draw.
struct HeadlessRun {
  // Pictures go into this folder and Files() lists it whole, so a test can compare everything a
  // run wrote against an exact set.
  engine::testing::TempDir dir{"headless"};
  engine::LaunchOptions options;

  HeadlessRun() {
    options.headless = true;
    options.screenWidth = 64;
    options.screenHeight = 32;
  }
  // Reads the options at the moment of the call, so a test fills them in before it builds its Sim.
  // RunHeadless is then handed the same options, which keeps the frame length and the limits in
  // step.
  engine::testing::SimOptions Setup() const {
    engine::RunSetup setup = engine::RunSetupOf(options);
    setup.echoLog = false;
    return setup;
  }
  // Directory order is unspecified; the set sorts the names so that they compare equal to a
  // literal list.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
      names.insert(e.path().filename().string());
    return names;
  }
};

// The text includes the 600 s, so this recognises only a stop at the default bound, not one at a
// bound that the options have moved.
bool LoggedBound(const engine::testing::Sim& sim) {
  const auto& lines = sim.logLines();
  return std::any_of(lines.begin(), lines.end(), [](const engine::testing::LogLine& l) {
    return l.type == engine::LogType::Warning &&
           l.message.find("Headless run stopped after 600 s") != std::string::npos;
  });
}

struct PauseCase {
  const char* name;
  float timeScale;
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class ScreenshotOnUnscaledTime : public ::testing::TestWithParam<PauseCase> {};

TEST_P(ScreenshotOnUnscaledTime, ThePictureComesAtItsTimeAndTheRunEndsThere) {
  HeadlessRun run;
  run.options.fps = 10;
  run.options.screenshotPath = (run.dir / "shot.png").string();
  run.options.screenshotSeconds = 2;
  engine::testing::Sim sim(run.Setup());
  sim.CreateObject("Camera")->AddComponent<engine::Camera>();
  // Set before the run starts, so each of its frames advances game time by the scaled amount.
  sim.time().timeScale = GetParam().timeScale;

  const std::int64_t frames =
      engine::RunHeadless(sim.runtime(), sim.services().loop(), run.options);

  // 2 s at 10 frames a second. On scaled time the slowed case would need 80 frames, and the paused
  // one would never get there.
  EXPECT_EQ(frames, 20);
  EXPECT_EQ(sim.services().render().screenshotsWritten(), 1);
  EXPECT_TRUE(std::filesystem::exists(run.dir / "shot.png"));
  EXPECT_TRUE(sim.runtime().quitRequested());
  EXPECT_NEAR(sim.time().unscaledTime, 2.0, 1e-9);
  // Game time does follow the scale: 2 s running, 0.5 s slowed, 0 s paused.
  EXPECT_NEAR(sim.time().time, 2.0 * GetParam().timeScale, 1e-6);
  EXPECT_FALSE(LoggedBound(sim));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ScreenshotOnUnscaledTime,
                         ::testing::Values(PauseCase{"Running", 1}, PauseCase{"Slowed", 0.25f},
                                           PauseCase{"Paused", 0}),
                         testsupport::ByName{});

TEST(HeadlessBound, ARunNothingEndsStopsAtTheBoundWithAWarningAndItsSeriesKeepsTheSameClock) {
  HeadlessRun run;
  run.options.fps = 2;
  run.options.screenshotPath = (run.dir / "s_%03d.png").string();
  // Seconds of unscaled time between pictures: at 2 frames a second, one every 300 frames.
  run.options.screenshotEvery = 150;
  engine::testing::Sim sim(run.Setup());
  sim.CreateObject("Camera")->AddComponent<engine::Camera>();
  sim.time().timeScale = 0;

  const std::int64_t frames =
      engine::RunHeadless(sim.runtime(), sim.services().loop(), run.options);

  EXPECT_EQ(frames, 1200);  // 600 s at 2 frames a second
  EXPECT_TRUE(LoggedBound(sim));
  // Pictures at 0, 150, 300, 450 and 600 s: both the start and the bound itself count, which makes
  // five.
  EXPECT_EQ(run.Files(), (std::set<std::string>{"s_000.png", "s_001.png", "s_002.png", "s_003.png",
                                                "s_004.png"}));
}

TEST(HeadlessBound, GivenLimitsAndALateScreenshotMoveIt) {
  engine::LaunchOptions options;
  EXPECT_DOUBLE_EQ(engine::UnendedHeadlessLimit(options), 600);
  // A bound of 600 s would cut the run off before this picture, so it moves to 60 s past it.
  options.screenshotSeconds = 900;
  EXPECT_DOUBLE_EQ(engine::UnendedHeadlessLimit(options), 960);

  HeadlessRun run;
  run.options.fps = 4;
  run.options.seconds = 3;
  engine::testing::Sim sim(run.Setup());
  // 3 s at 4 frames a second. The run ends at the limit it was given, so no warning is due.
  EXPECT_EQ(engine::RunHeadless(sim.runtime(), sim.services().loop(), run.options), 12);
  EXPECT_FALSE(LoggedBound(sim));
}

}  // namespace
