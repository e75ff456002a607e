// The soak's watch over the game's built content: a quiet run passes and says so; an error
// line, a screen held white, a change that never comes and the loading screen left up each fail
// it once their time is up (and not before), with one line naming the seed and the scene; the
// back key is never pressed where it would end the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ChainGame.h"
#include "engine/app/Watchdog.h"
#include "engine/input/RandomTouches.h"
#include "src/level/FadeScene.h"
#include "src/level/MgrLevel.h"
#include "src/level/SceneLoadMode.h"
#include "src/level/Soak.h"
#include "tests/support/TestSupport.h"

namespace {

using gametest::Chain;

/// A soak of the chain's run (the watch from now on).
game::Soak& Watch(Chain& c, game::Soak& soak) {
  soak.Watch(c.sim().runtime());
  soak.Start(c.sim().services());
  return soak;
}

TEST(Soak, AQuietRunPassesAndSaysSo) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  Chain c;
  ASSERT_TRUE(c.sim().LoadScene("e_01"));
  game::Soak soak({.seed = 3, .scene = "e_01"});
  Watch(c, soak);
  c.sim().RunFor(20);
  EXPECT_FALSE(soak.failed()) << soak.Verdict(c.sim().runtime());
  EXPECT_FALSE(c.sim().runtime().quitRequested());
  const std::string verdict = soak.Verdict(c.sim().runtime());
  EXPECT_EQ(verdict.rfind("soak passed: seed 3, scene e_01, 20.", 0), 0u) << verdict;
  EXPECT_GT(soak.touches().total(), 5u);
  EXPECT_NE(verdict.find(std::to_string(soak.touches().total()) + " gestures"), std::string::npos);
}

struct StuckCase {
  std::string name;
  std::string scene;
  /// Makes the trouble, once the scene is in.
  std::function<void(Chain&)> trouble;
  /// Seconds after which the run fails: not before, but within a second after.
  double limit;
  std::string says;
};
void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.name; }

class SoakFails : public ::testing::TestWithParam<StuckCase> {};

TEST_P(SoakFails, OnceItsTimeIsUpWithOneLine) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  const StuckCase& k = GetParam();
  Chain c;
  ASSERT_TRUE(c.sim().LoadScene(k.scene));
  c.sim().RunFor(1);
  game::Soak soak({.seed = 12, .scene = k.scene, .touches = false});
  Watch(c, soak);
  k.trouble(c);
  if (k.limit > 1) {
    c.sim().RunFor(k.limit - 0.5);
    EXPECT_FALSE(soak.failed()) << soak.Verdict(c.sim().runtime());
  }
  c.sim().RunFor(k.limit > 1 ? 1.0 : 0.1);
  ASSERT_TRUE(soak.failed());
  EXPECT_TRUE(c.sim().runtime().quitRequested());
  const std::string verdict = soak.Verdict(c.sim().runtime());
  EXPECT_EQ(verdict.rfind("soak failed: seed 12, scene " + k.scene + ", at ", 0), 0u) << verdict;
  EXPECT_NE(verdict.find(k.says), std::string::npos) << verdict;
  EXPECT_EQ(verdict.find('\n'), std::string::npos) << verdict;
}

const StuckCase kStuck[] = {
    {"an error line", "e_01", [](Chain& c) { c.sim().log().Error("the bridge fell\nthrough"); }, 0,
     "an error was logged: the bridge fell through"},
    {"the screen held white", "e_01",
     [](Chain& c) { game::FadeScene::FadeToWhite(c.sim().runtime()); },
     // A third of a second to cover, then the held white.
     game::Soak::kWhiteSeconds + 1.0 / game::FadeScene::kSpeed, "the screen has been white for"},
    {"a change that never comes", "e_01",
     [](Chain& c) {
       ASSERT_TRUE(c.level().LoadScene("selectmap", 1000, game::SceneLoadMode::Default));
     },
     game::Soak::kChangeSeconds, "the change to scene \"selectmap\" asked for"},
    {"a change held by a pause for good", "e_01",
     [](Chain& c) {
       ASSERT_TRUE(c.level().LoadScene("selectmap", 1, game::SceneLoadMode::Default));
       c.sim().time().timeScale = 0;
     },
     game::Soak::kPausedChangeSeconds, "has not happened (time scale 0)"},
};
INSTANTIATE_TEST_SUITE_P(Stuck, SoakFails, ::testing::ValuesIn(kStuck), testsupport::ByName{});

TEST(Soak, FailsOnTheLoadingScreenLeftUp) {
  // The fixtures' "Loading" is a bare screen that never moves on, whatever the game's does.
  gametest::GameSim game;
  ASSERT_TRUE(game.sim().LoadScene("Loading"));
  game::Soak soak({.seed = 5, .scene = "Loading", .touches = false});
  soak.Watch(game.sim().runtime());
  soak.Start(game.services());
  game.sim().RunFor(game::Soak::kChangeSeconds - 0.5);
  EXPECT_FALSE(soak.failed()) << soak.Verdict(game.sim().runtime());
  game.sim().RunFor(1);
  ASSERT_TRUE(soak.failed());
  EXPECT_NE(soak.Verdict(game.sim().runtime()).find("soak failed: seed 5, scene Loading, at 30.0"),
            std::string::npos)
      << soak.Verdict(game.sim().runtime());
  EXPECT_NE(soak.Verdict(game.sim().runtime()).find("the loading screen has been shown for"),
            std::string::npos);
}

TEST(Soak, NeverPressesBackWhereItWouldEndTheGame) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  // Left to themselves, random touches soon quit from the title with the back key.
  {
    Chain c;
    ASSERT_TRUE(c.sim().LoadScene("title"));
    engine::RandomTouches plain(4);
    plain.Attach(c.input(), c.sim().time());
    c.sim().RunUntil([&] { return c.sim().runtime().quitRequested(); }, 600);
    ASSERT_TRUE(c.sim().runtime().quitRequested()) << "the touches never pressed back";
    plain.Detach();
  }
  // The soak's keep the game going.
  Chain c;
  ASSERT_TRUE(c.sim().LoadScene("title"));
  game::Soak soak({.seed = 4, .scene = ""});
  Watch(c, soak);
  c.sim().RunFor(300);
  EXPECT_FALSE(c.sim().runtime().quitRequested());
  EXPECT_FALSE(soak.failed()) << soak.Verdict(c.sim().runtime());
}

// A run that stops getting on, from its start: the watchdog ends it with the soak's line.
[[noreturn]] void HangUnderTheSoak() {
  game::Soak soak({.seed = 7, .scene = "e_01", .hangSeconds = 0.1});
  volatile std::uint64_t n = 0;
  for (;;) n = n + 1;
}

TEST(SoakDeathTest, AHangEndsTheProcessWithTheSeedAndTheScene) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(HangUnderTheSoak(), ::testing::ExitedWithCode(engine::Watchdog::kExitCode),
              "soak failed: seed 7, scene e_01: hang: a simulated second took over 0.10 s of "
              "wall time \\(after 0 s simulated\\)");
}

}  // namespace
