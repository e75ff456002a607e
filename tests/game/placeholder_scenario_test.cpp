// The episodes not built yet (flags 3 to 6 of the map), over the game's built content: each is
// a short walk to the goal, so no flag is a dead end on a device without a back key. Its flag
// opens it, its corner house button goes back to the map at every screen shape, and a child
// holding a finger on the right reaches the goal, which asks for the map.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>

#include "ChainGame.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/level/AppUIButton.h"
#include "src/level/Destination.h"
#include "src/level/MgrLevel.h"

namespace {

using gametest::Chain;

constexpr const char* kHouseFace = "UI Root/TopLeft/HomeButton/Back";

struct Episode {
  const char* flag;
  const char* scene;
};

// clang-format off
const Episode kEpisodes[] = {
    {"Flag3", "e_03"}, {"Flag4", "e_04"}, {"Flag5", "e_05"}, {"Flag6", "e_06"}};
// clang-format on
// The short walks still in place (the jungle and the lake have their own scenario tests; the
// lake's sluice needs the tap its hint shows).
// clang-format off
const Episode kWalks[] = {{"Flag4", "e_04"}, {"Flag5", "e_05"}, {"Flag6", "e_06"}};
// clang-format on

void PrintTo(const Episode& e, std::ostream* os) { *os << e.flag << " -> " << e.scene; }

std::string EpisodeName(const ::testing::TestParamInfo<Episode>& info) { return info.param.scene; }

class Placeholder : public ::testing::TestWithParam<Episode> {
 protected:
  void SetUp() override {
    if (!gametest::BuiltContent())
      GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  }
};

/// The placeholders' walk to the goal, which needs no tap.
class PlaceholderWalk : public Placeholder {};

TEST_P(Placeholder, SceneChecksClean) {
  Chain c;
  EXPECT_EQ(c.sim().content().scenes().Check(GetParam().scene), 0)
      << "dangling references or unknown components";
}

TEST_P(Placeholder, ItsFlagOpensItAndTheHouseButtonGoesBackToTheMap) {
  const Episode& e = GetParam();
  Chain c;
  ASSERT_TRUE(c.sim().LoadScene("selectmap"));
  c.sim().RunFor(1.5);  // the flags take taps once the map has shown them
  c.TapObject(e.flag, 1);
  EXPECT_EQ(c.level().targetScene(), e.scene);
  ASSERT_TRUE(c.RunUntilActive(e.scene, 8));
  EXPECT_TRUE(c.Shown("selectmap", "Loading") && c.Shown("Loading", e.scene));

  // A real T-Rex, standing on the ground it was put on.
  engine::Object* rex = c.sim().world().Find("T-Rex");
  ASSERT_NE(rex, nullptr);
  EXPECT_NE(rex->GetComponent<game::T_RexControl>(), nullptr);
  c.sim().RunFor(1.5);  // past the button's first second, when it ignores taps
  EXPECT_NEAR(rex->transform().position().y, 0, 0.1f) << "the T-Rex is not on the ground";

  c.TapObject(kHouseFace, 2);
  EXPECT_EQ(c.level().targetScene(), "selectmap");
  ASSERT_TRUE(c.RunUntilActive("selectmap", 8));
  EXPECT_TRUE(c.Shown(e.scene, "Loading") && c.Shown("Loading", "selectmap"));
  EXPECT_EQ(c.sim().CountLogged(engine::LogType::Error), 0u);
}

TEST_P(PlaceholderWalk, HoldingAFingerOnTheRightReachesTheGoalWhichAsksForTheMap) {
  const Episode& e = GetParam();
  Chain c;
  ASSERT_TRUE(c.sim().LoadScene(e.scene));
  const double start = c.sim().time().time;
  auto* goal = c.sim().world().FindObjectOfType<game::Destination>();
  ASSERT_NE(goal, nullptr);
  c.sim().RunFor(1);
  c.input().Push({1, {1100, 400}, engine::FingerPhase::Down});
  // A few screens of walking: well under half a minute.
  ASSERT_TRUE(c.sim().RunUntil([&] { return goal->reachedTime().has_value(); }, 30))
      << "the T-Rex never reached the goal";
  EXPECT_LT(*goal->reachedTime() - start, 20) << "the walk is longer than a placeholder's";
  EXPECT_TRUE(c.level().loading());
  EXPECT_EQ(c.level().targetScene(), "selectmap");
  ASSERT_TRUE(c.RunUntilActive("selectmap", 10));
  EXPECT_EQ(c.sim().CountLogged(engine::LogType::Error), 0u);
}

TEST_P(PlaceholderWalk, AWalkToTheGoalPlaysTheSameTwice) {
  auto walk = [&](std::uint64_t& digest) {
    Chain c;
    ASSERT_TRUE(c.sim().LoadScene(GetParam().scene));
    c.sim().RunFor(1);
    c.input().Push({1, {1100, 400}, engine::FingerPhase::Down});
    c.sim().RunFor(9);
    digest = c.sim().Digest();
  };
  std::uint64_t a = 0, b = 0;
  walk(a);
  walk(b);
  EXPECT_EQ(a, b);
}

INSTANTIATE_TEST_SUITE_P(Flags, Placeholder, ::testing::ValuesIn(kEpisodes), EpisodeName);
INSTANTIATE_TEST_SUITE_P(Walks, PlaceholderWalk, ::testing::ValuesIn(kWalks), EpisodeName);

// The house button at every screen shape the layouts cover: all of its face on the screen, and
// a tap on the middle of the face goes back to the map.
struct Screen {
  const char* name;
  int width, height;
};

// clang-format off
const Screen kScreens[] = {
    {"Wide16x9", 1280, 720}, {"Tablet4x3", 1024, 768}, {"Phone20x9", 2400, 1080}};
// clang-format on

void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class PlaceholderHouseButton : public ::testing::TestWithParam<std::tuple<Episode, Screen>> {};

TEST_P(PlaceholderHouseButton, IsWhollyOnScreenAndTakesATap) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  const auto& [e, screen] = GetParam();
  Chain c(screen.width, screen.height);
  ASSERT_TRUE(c.sim().LoadScene(e.scene));
  c.sim().RunFor(1.5);
  engine::Object* face = c.sim().world().Find(kHouseFace);
  ASSERT_NE(face, nullptr);
  auto* widget = face->GetComponent<engine::UIWidget>();
  auto* root = face->GetComponentInParent<engine::UIRoot>();
  ASSERT_TRUE(widget && root);
  engine::Bounds2 ui;
  ASSERT_TRUE(widget->WorldBounds(ui));
  const engine::Vec2 low = root->UiToScreen(ui.min), high = root->UiToScreen(ui.max);
  EXPECT_GE(low.x, 0);
  EXPECT_GE(low.y, 0);
  EXPECT_LE(high.x, screen.width);
  EXPECT_LE(high.y, screen.height);
  // A finger-sized face: at least a tenth of the screen's height.
  EXPECT_GE(high.y - low.y, screen.height * 0.1f);

  c.TapObject(kHouseFace, 1);
  EXPECT_TRUE(c.level().loading());
  EXPECT_EQ(c.level().targetScene(), "selectmap");
}

INSTANTIATE_TEST_SUITE_P(Screens, PlaceholderHouseButton,
                         ::testing::Combine(::testing::ValuesIn(kEpisodes),
                                            ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).scene) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
