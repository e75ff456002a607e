// The jungle episode played through as a child would, over the built game's content with
// physics, animation, touches and a screen. The shipped script frees the stegosaurus from the
// rope cage, rides the sliding bridge and both hanging decks, sees the velociraptor come and
// flee from the T-Rex's roar, has the meat eaten and reaches the goal; a child who only ever
// presses on the right of the screen (lifting and pressing again when the T-Rex stops) gets to
// the goal as well, with the friend left in its cage.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ChainGame.h"
#include "EpisodeScript.h"
#include "GameSim.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "src/core/App.h"
#include "src/dinosaurs/BattleToVct.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/FingerTipClick.h"
#include "src/dinosaurs/Meat.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/dinosaurs/Velociraptor.h"
#include "src/level/Destination.h"
#include "src/level/MgrLevel.h"
#include "src/level/POP.h"
#include "src/level/Star.h"
#include "src/mechanisms/Cage_Green.h"
#include "src/mechanisms/RoadBlock.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Object;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kScene = "e_02";

using Touch = gametest::ScriptTouch;

/// The episode's shipped touch script (content/autoplay/e_02.json).
std::vector<Touch> ShippedScript(double* timeLimit) {
  return gametest::ShippedTouches("e_02", 180.0, timeLimit);
}

/// A child who only presses on the right: a finger held down there, lifted now and then and put
/// down again (a ride or the raptor leaves the T-Rex standing until the next press).
std::vector<Touch> RightSideOnly(double* timeLimit) {
  *timeLimit = 180;
  std::vector<Touch> touches;
  for (double t = 1.0; t < 170; t += 4.0) {
    touches.push_back({t, 0, engine::FingerPhase::Down, {1150, 560}});
    touches.push_back({t + 3.6, 0, engine::FingerPhase::Up, {1150, 560}});
  }
  return touches;
}

/// What one run through the episode saw.
struct Outcome {
  bool loaded = false;
  std::string missing;         // the parts of the level not found
  double goalAt = -1;          // scene seconds when the T-Rex roared at the second goal trigger
  float goalRexX = 0;          // where it stood then
  double mapRequestedAt = -1;  // scene seconds when "selectmap" was asked for
  float goalTriggerX = 0;
  // The rope cage.
  bool hintDismissed = false;
  float pullHintAlpha = 0;  // the most the hint to press on the left showed
  float pullHintAlphaAtEnd = 0;
  bool friendRejoiced = false;
  bool friendGone = false;
  float doorTop = 0;         // the door's highest local y
  float gearLow = 1e9f;      // the gear's lowest turn, degrees
  float friendMaxX = -1e9f;  // how far the friend ran
  float friendStartX = 0;
  // The bridges: how far each deck carried the T-Rex.
  float slideCarried = 0, smallCarried = 0, bigCarried = 0;
  float maxRexY = -1e9f;
  // The raptor.
  bool raptorCame = false, raptorSniffed = false, raptorBellowed = false, raptorFled = false;
  bool raptorGoneAtEnd = false;
  bool meatEaten = false;
  int roadBlocksBumped = 0;
  int starsTaken = 0;
  int bubblesBurst = 0;
  float minViewLeft = 1e9f, maxViewRight = -1e9f;
  float minCameraX = 1e9f, maxCameraX = -1e9f;
  float maxRexX = -1e9f;
  std::size_t errors = 0;
  std::size_t warnings = 0;
  std::uint64_t digest = 0;
};

struct EpisodeRun {
  explicit EpisodeRun(int width = kWidth, int height = kHeight)
      : game{{.overrides = {.exportModel = game::ExportModel::Debug},
              .dataDir = gametest::BuiltData(),
              .screenWidth = width,
              .screenHeight = height}} {}
  gametest::GameSim game;

  engine::testing::Sim& sim() { return game.sim(); }
  Object* Find(const char* name) { return sim().world().Find(name); }

  Outcome Run(const std::vector<Touch>& touches, double timeLimit) {
    Outcome out;
    if (!sim().LoadScene(kScene)) return out;
    out.loaded = true;
    const double start = sim().time().time;
    Object* rex = Find("T-Rex");
    auto* destination = sim().world().FindObjectOfType<game::Destination>();
    Object* goal = destination ? destination->rightTrigger.get() : nullptr;
    Object* slideDeck = Find("Bridge_Sliding/Deck");
    Object* smallDeck = Find("Bridge_Hang/SmallDeck");
    Object* bigDeck = Find("Bridge_Hang/BigDeck");
    Object* door = Find("Cage_Green/Door Rope/Door");
    Object* gear = Find("Cage_Green/Gear");
    // The raptor waits inactive, out of the world's lookups, until the encounter wakes it.
    auto* battle = Find("Battle") ? Find("Battle")->GetComponent<game::BattleToVct>() : nullptr;
    game::Velociraptor* raptor = battle ? battle->_velociraptor.get() : nullptr;
    Object* raptorObject = raptor ? &raptor->object() : nullptr;
    Object* pullHintObject = Find("Main Camera/LeftGuideButton");
    auto* pullHint =
        pullHintObject ? pullHintObject->GetComponent<engine::SpriteRenderer>() : nullptr;
    Object* meatObject = Find("Battle Meat");
    if (!goal) out.missing += " the goal's second trigger";
    for (const char* part :
         {"T-Rex", "Bridge_Sliding/Deck", "Bridge_Hang/SmallDeck", "Bridge_Hang/BigDeck",
          "Cage_Green/Door Rope/Door", "Cage_Green/Gear", "Battle", "Battle Meat"})
      if (!Find(part)) out.missing += std::string(" ") + part;
    if (!out.missing.empty()) return out;
    out.goalTriggerX = goal->transform().position().x;
    auto* control = rex->GetComponent<game::T_RexControl>();
    engine::Ref<game::DinosaurAI> friendAI(sim().world().FindObjectOfType<game::DinosaurAI>());
    engine::Ref<game::FingerTipClick> hint(sim().world().FindObjectOfType<game::FingerTipClick>());
    engine::Ref<Object> meat(meatObject);
    if (!control || !raptorObject || !friendAI || !hint || !pullHint) {
      out.missing = " the T-Rex's control, the raptor, the friend or the hints";
      return out;
    }
    out.friendStartX = friendAI->object().transform().position().x;
    std::vector<engine::Ref<game::Star>> stars;
    std::vector<engine::Ref<game::POP>> bubbles;
    std::vector<engine::Ref<game::RoadBlock>> blocks;
    for (game::Star* s : sim().world().FindObjectsOfType<game::Star>()) stars.emplace_back(s);
    for (game::POP* b : sim().world().FindObjectsOfType<game::POP>()) bubbles.emplace_back(b);
    for (game::RoadBlock* b : sim().world().FindObjectsOfType<game::RoadBlock>())
      blocks.emplace_back(b);

    // Where a deck has carried the T-Rex since it got on.
    struct Carry {
      Object* deck;
      float* carried;
      engine::Vec3 from{};
      bool on = false;
    };
    Carry carries[] = {
        {slideDeck, &out.slideCarried}, {smallDeck, &out.smallCarried}, {bigDeck, &out.bigCarried}};

    gametest::ScriptPlayer player(touches);
    game::MgrLevel* level = game::App::Level();
    while (sim().time().time - start < timeLimit) {
      const double now = sim().time().time - start;
      player.PushDue(now, game.services().input());
      sim().Step();
      const double t = sim().time().time - start;
      // Read the level's own objects only while the level is still the loaded scene.
      if (out.mapRequestedAt < 0) {
        const engine::Vec3 p = rex->transform().position();
        out.maxRexX = std::max(out.maxRexX, p.x);
        out.maxRexY = std::max(out.maxRexY, p.y);
        // The victory roar at the goal is the answer to the T-Rex entering its second trigger.
        if (out.goalAt < 0 && p.x > out.goalTriggerX - 3 &&
            control->ActionState() == game::RexAction::Howl) {
          out.goalAt = t;
          out.goalRexX = p.x;
        }
        if (engine::Camera* camera = engine::Camera::main(sim().runtime())) {
          const float half = camera->orthographicSize * camera->aspect();
          const float cx = camera->transform().position().x;
          out.minViewLeft = std::min(out.minViewLeft, cx - half);
          out.minCameraX = std::min(out.minCameraX, cx);
          out.maxCameraX = std::max(out.maxCameraX, cx);
          out.maxViewRight = std::max(out.maxViewRight, cx + half);
        }
        for (Carry& c : carries) {
          const bool on = rex->transform().parent() == &c.deck->transform();
          if (on && !c.on) c.from = p;
          if (on) *c.carried = std::max(*c.carried, std::hypot(p.x - c.from.x, p.y - c.from.y));
          c.on = on;
        }
        out.doorTop = std::max(out.doorTop, door->transform().localPosition().y);
        out.gearLow = std::min(out.gearLow, gear->transform().localRotation());
        if (game::DinosaurAI* f = friendAI.get()) {
          out.friendRejoiced = out.friendRejoiced || f->rejoiced();
          out.friendMaxX = std::max(out.friendMaxX, f->object().transform().position().x);
        }
        out.hintDismissed = !hint || hint->dismissed();
        out.pullHintAlpha = std::max(out.pullHintAlpha, pullHint->color.a);
        out.pullHintAlphaAtEnd = pullHint->color.a;
        switch (raptor->State()) {
          case game::RaptorState::Come: out.raptorCame = true; break;
          case game::RaptorState::Smell: out.raptorSniffed = true; break;
          case game::RaptorState::Bellow: out.raptorBellowed = true; break;
          case game::RaptorState::Escape: out.raptorFled = true; break;
          default: break;
        }
        out.raptorGoneAtEnd = !raptorObject->activeSelf();
        out.meatEaten = !meat;
      }
      if (out.mapRequestedAt < 0 && level && level->loading() &&
          level->targetScene() == "selectmap") {
        out.mapRequestedAt = t;
        out.friendGone = !friendAI;
        for (const auto& s : stars)
          if (!s || s->taken()) ++out.starsTaken;
        for (const auto& b : bubbles)
          if (b && b->burst()) ++out.bubblesBurst;
        for (const auto& b : blocks)
          if (!b || b->bumped) ++out.roadBlocksBumped;
        break;
      }
    }
    out.errors = sim().CountLogged(engine::LogType::Error);
    // The promotion's sync finds no server in a test run and says so; every other warning
    // is the level's own.
    for (const engine::testing::LogLine& l : sim().logLines()) {
      if (l.shown && l.type == engine::LogType::Warning && !l.message.starts_with("MgrData:"))
        ++out.warnings;
    }
    out.digest = sim().Digest();
    return out;
  }
};

struct Player {
  const char* name;
  std::vector<Touch> (*script)(double* timeLimit);
  bool freesTheFriend;
};

void PrintTo(const Player& c, std::ostream* os) { *os << c.name; }

class JungleEpisode : public ::testing::TestWithParam<Player> {
 protected:
  void SetUp() override {
    if (!gametest::BuiltContent())
      GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  }
};

TEST_P(JungleEpisode, PlaysThroughToTheGoalAndBackToTheMap) {
  const Player& player = GetParam();
  double timeLimit = 0;
  const std::vector<Touch> touches = player.script(&timeLimit);
  ASSERT_FALSE(touches.empty()) << "no touches to play";
  EpisodeRun run;
  const Outcome out = run.Run(touches, timeLimit);
  ASSERT_TRUE(out.loaded) << "the scene did not load";
  ASSERT_EQ(out.missing, "") << "parts of the level are missing";

  // The level's ends: the camera stops where a 4:3 view just shows a T-Rex on the left wall,
  // so this 16:9 view never goes further left than that stop; the right wall at 230 stays off
  // screen at the goal.
  EXPECT_GE(out.minViewLeft, -1.53f - 5 * 16.0f / 9.0f - 1e-3f)
      << "the camera went past its left stop";
  EXPECT_LE(out.maxViewRight, 230.0f) << "the camera showed past the right end";

  EXPECT_GT(out.goalAt, 0) << "the T-Rex never reached the goal; it got as far as x = "
                           << out.maxRexX;
  // One to three minutes for a child; a stall anywhere would show long before the limit.
  EXPECT_LT(out.goalAt, 170) << "the run is far slower than it should be";
  EXPECT_NEAR(out.goalRexX, out.goalTriggerX - 0.5f, 1.0f);
  EXPECT_GE(out.mapRequestedAt, out.goalAt) << "no way back to the map from the goal";

  // Both bridges carried the T-Rex: the sliding deck across the ravine (10.3), the small
  // hanging deck up 2.5 and the big one up 3.5 to the high ledge.
  EXPECT_NEAR(out.slideCarried, 10.3f, 0.3f);
  EXPECT_NEAR(out.smallCarried, 2.5f, 0.2f);
  EXPECT_NEAR(out.bigCarried, 3.5f, 0.2f);
  EXPECT_GT(out.maxRexY, 5.8f) << "never up on the high ledge";

  // The raptor came for the meat, sniffed, bellowed and fled from the roar, and is gone.
  EXPECT_TRUE(out.raptorCame);
  EXPECT_TRUE(out.raptorSniffed);
  EXPECT_TRUE(out.raptorBellowed);
  EXPECT_TRUE(out.raptorFled);
  EXPECT_TRUE(out.raptorGoneAtEnd);

  EXPECT_GE(out.roadBlocksBumped, 2);
  EXPECT_GE(out.starsTaken, 3);
  EXPECT_EQ(out.errors, 0u);
  EXPECT_EQ(out.warnings, 0u) << "a sprite, sound or part the level names is missing";

  if (player.freesTheFriend) {
    // The knot was tapped (its hint went), the pull turned the gear round and lifted the door
    // all the way, the friend cheered, ran off to the right and is gone.
    EXPECT_TRUE(out.hintDismissed);
    // While the rope was held, the hint to press on the left showed, and it went again.
    EXPECT_GT(out.pullHintAlpha, 0.9f);
    EXPECT_LT(out.pullHintAlphaAtEnd, 0.1f);
    EXPECT_NEAR(out.doorTop, 6.5f, 0.01f);
    EXPECT_NEAR(out.gearLow, 0.0f, 0.5f);
    EXPECT_TRUE(out.friendRejoiced);
    EXPECT_GT(out.friendMaxX, out.friendStartX + 8);
    EXPECT_TRUE(out.friendGone);
    EXPECT_TRUE(out.meatEaten);
    EXPECT_GE(out.bubblesBurst, 1);
  } else {
    // Never tapped: the friend still waits in its closed cage.
    EXPECT_FALSE(out.hintDismissed);
    EXPECT_LT(out.pullHintAlpha, 0.1f) << "the pull hint showed with no rope held";
    EXPECT_FALSE(out.friendRejoiced);
    EXPECT_FALSE(out.friendGone);
    EXPECT_NEAR(out.doorTop, 0.0f, 0.01f);
  }
}

TEST_P(JungleEpisode, PlaysTheSameTwice) {
  const Player& player = GetParam();
  double timeLimit = 0;
  const std::vector<Touch> touches = player.script(&timeLimit);
  ASSERT_FALSE(touches.empty());
  Outcome first, second;
  {
    EpisodeRun run;
    first = run.Run(touches, timeLimit);
  }
  {
    EpisodeRun run;
    second = run.Run(touches, timeLimit);
  }
  ASSERT_TRUE(first.loaded && second.loaded);
  EXPECT_EQ(first.digest, second.digest);
  EXPECT_EQ(first.goalAt, second.goalAt);
}

INSTANTIATE_TEST_SUITE_P(Players, JungleEpisode,
                         ::testing::Values(Player{"ShippedScript", ShippedScript, true},
                                           Player{"RightSideOnly", RightSideOnly, false}),
                         testsupport::ByName());

// The camera stops at the same two places at every screen shape: on the left where a 4:3 view
// just shows a T-Rex on the wall, on the right short of the wall for a 2.4:1 view. Wider views
// see the jungle running on past the walls (its ground goes from x -40 to 270), never an edge.
struct Screen {
  const char* name;
  int width, height;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// clang-format off
const Screen kScreens[] = {
    {"Tablet4x3", 1024, 768}, {"Wide16x9", 1280, 720}, {"Cinema24x10", 2400, 1000}};
// clang-format on

std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) { return info.param.name; }

class JungleShapes : public ::testing::TestWithParam<Screen> {};

TEST_P(JungleShapes, TheViewStaysInsideTheJungle) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built";
  double timeLimit = 0;
  const std::vector<Touch> touches = RightSideOnly(&timeLimit);
  EpisodeRun run(GetParam().width, GetParam().height);
  const Outcome out = run.Run(touches, timeLimit);
  ASSERT_TRUE(out.loaded);
  ASSERT_EQ(out.missing, "");
  EXPECT_GT(out.goalAt, 0) << "the T-Rex got as far as x = " << out.maxRexX;
  EXPECT_GE(out.minCameraX, -1.53f - 1e-3f);
  EXPECT_LE(out.maxCameraX, 212.0f + 1e-3f);
  EXPECT_GE(out.minViewLeft, -40.0f);
  EXPECT_LE(out.maxViewRight, 230.0f) << "the right wall came into view";
}

INSTANTIATE_TEST_SUITE_P(Screens, JungleShapes, ::testing::ValuesIn(kScreens), ScreenName);

// A child who taps the rope's knot again where it lies after the friend has gone: the T-Rex
// bites it once more and pulls, the door rises and drops shut, and control comes back, so the
// way on stays open.
TEST(JungleRope, ASecondPullLiftsTheEmptyCagesDoorAndHandsControlBack) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built";
  double timeLimit = 0;
  std::vector<Touch> touches = ShippedScript(&timeLimit);
  // The shipped script up to the friend's run, then nothing more from it.
  std::erase_if(touches, [](const Touch& t) { return t.at > 20; });
  ASSERT_FALSE(touches.empty());
  EpisodeRun run;
  ASSERT_TRUE(run.sim().LoadScene(kScene));
  engine::testing::Sim& sim = run.sim();
  const double start = sim.time().time;
  gametest::ScriptPlayer player(touches);
  auto playUntil = [&](double until) {
    while (sim.time().time - start < until) {
      player.PushDue(sim.time().time - start, run.game.services().input());
      sim.Step();
    }
  };
  playUntil(30);
  auto* control = run.Find("T-Rex")->GetComponent<game::T_RexControl>();
  ASSERT_EQ(sim.world().FindObjectOfType<game::DinosaurAI>(), nullptr)
      << "the friend is still here";
  ASSERT_EQ(control->ControlMode(), game::RexControlMode::PlayerControl);
  Object* cageObject = run.Find("Cage_Green");
  ASSERT_NE(cageObject, nullptr);
  auto* cage = cageObject->GetComponent<game::Cage_Green>();
  ASSERT_NE(cage, nullptr);
  // Let go, the rope's end lies on the ground out of the cage's hierarchy.
  Object* knot = cage->ropeHandle();
  ASSERT_NE(knot, nullptr);
  EXPECT_LT(knot->transform().position().y, 0.6f) << "the rope's end is not on the ground";
  EXPECT_GT(knot->transform().position().y, -0.2f) << "the rope's end fell through the ground";
  Object* glow =
      knot->transform().childCount() > 0 ? &knot->transform().GetChild(0)->object() : nullptr;
  ASSERT_NE(glow, nullptr) << "the knot has no glow";
  EXPECT_TRUE(glow->activeSelf()) << "the knot can be bitten again but does not glow";
  Object* door = run.Find("Cage_Green/Door Rope/Door");
  ASSERT_NE(door, nullptr);

  engine::Camera* camera = engine::Camera::main(sim.runtime());
  ASSERT_NE(camera, nullptr);
  const engine::Vec2 at = camera->WorldToScreenPoint(knot->transform().position()).xy();
  run.game.services().input().Push({0, at, engine::FingerPhase::Down});
  sim.Step(6);
  run.game.services().input().Push({0, at, engine::FingerPhase::Up});
  ASSERT_TRUE(sim.RunUntil(
      [&] {
        return control->ControlMode() == game::RexControlMode::PlayerControl &&
               control->ActionState() == game::RexAction::BiteRope;
      },
      8))
      << "the T-Rex did not take the rope again";
  EXPECT_FALSE(glow->activeSelf()) << "the knot glows in the T-Rex's mouth";
  // A finger on the left pulls it back; the door rises all the way.
  const engine::Vec2 left{150, 300};
  run.game.services().input().Push({0, left, engine::FingerPhase::Down});
  float doorTop = 0;
  sim.RunUntil(
      [&] {
        doorTop = std::max(doorTop, door->transform().localPosition().y);
        return doorTop >= 6.5f;
      },
      6);
  run.game.services().input().Push({0, left, engine::FingerPhase::Up});
  EXPECT_NEAR(doorTop, 6.5f, 0.01f);
  ASSERT_TRUE(sim.RunUntil(
      [&] {
        return control->ControlMode() == game::RexControlMode::PlayerControl &&
               control->ActionState() != game::RexAction::BiteRope;
      },
      8))
      << "control never came back after the second pull";
  EXPECT_NEAR(door->transform().localPosition().y, 0, 0.01f) << "the door did not drop shut";
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 0u);
}

TEST(JungleScene, ChecksClean) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built";
  gametest::Chain c;
  EXPECT_EQ(c.sim().content().scenes().Check(kScene), 0)
      << "dangling references or unknown components";
}

// Flag 2 of the map opens the jungle, and its corner house button goes back to the map.
TEST(JungleFromTheMap, FlagTwoOpensItAndTheHouseButtonGoesBack) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built";
  gametest::Chain c;
  ASSERT_TRUE(c.sim().LoadScene("selectmap"));
  c.sim().RunFor(1.5);  // the flags take taps once the map has shown them
  c.TapObject("Flag2", 1);
  EXPECT_EQ(c.level().targetScene(), kScene);
  // Its bundle is the biggest yet (its own atlas with the meadow's, the props, the bridges).
  ASSERT_TRUE(c.RunUntilActive(kScene, 15));
  Object* rex = c.sim().world().Find("T-Rex");
  ASSERT_NE(rex, nullptr);
  c.sim().RunFor(1.5);  // past the button's first second, when it ignores taps
  EXPECT_NEAR(rex->transform().position().y, 0, 0.1f) << "the T-Rex is not on the ground";
  c.TapObject("UI Root/TopLeft/HomeButton/Back", 2);
  EXPECT_EQ(c.level().targetScene(), "selectmap");
  ASSERT_TRUE(c.RunUntilActive("selectmap", 8));
  EXPECT_EQ(c.sim().CountLogged(engine::LogType::Error), 0u);
}

// The house button at every screen shape: all of its face on the screen, finger-sized, and a
// tap on it goes back to the map.
class JungleHouseButton : public ::testing::TestWithParam<Screen> {};

TEST_P(JungleHouseButton, IsWhollyOnScreenAndTakesATap) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built";
  const Screen& screen = GetParam();
  gametest::Chain c(screen.width, screen.height);
  ASSERT_TRUE(c.sim().LoadScene(kScene));
  c.sim().RunFor(1.5);
  Object* face = c.sim().world().Find("UI Root/TopLeft/HomeButton/Back");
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
  EXPECT_GE(high.y - low.y, screen.height * 0.1f);
  c.TapObject("UI Root/TopLeft/HomeButton/Back", 1);
  EXPECT_EQ(c.level().targetScene(), "selectmap");
}

INSTANTIATE_TEST_SUITE_P(Screens, JungleHouseButton, ::testing::ValuesIn(kScreens), ScreenName);

}  // namespace
