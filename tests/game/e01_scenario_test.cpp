// The meadow episode played through as a child would: a finger held on the right of the screen
// (lifted and put down again now and then), over the built game's content with physics,
// animation, touches and a screen. The run must win: the stone rolls into its pit, a star or
// two are taken, the slab is pushed over into its trench, the T-Rex jumps the hollow, reaches the
// goal and the map is asked for.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EpisodeScript.h"
#include "GameSim.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "src/core/App.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/level/MgrLevel.h"
#include "src/level/POP.h"
#include "src/level/Star.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Object;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using Touch = gametest::ScriptTouch;

/// The episode's shipped touch script (content/autoplay/e_01.json).
std::vector<Touch> ShippedScript(double* timeLimit) {
  return gametest::ShippedTouches("e_01", 120.0, timeLimit);
}

/// The plainest child: one finger down on the right a second in, never lifted.
std::vector<Touch> HeldThroughout(double* timeLimit) {
  *timeLimit = 120;
  return {{1.0, 0, engine::FingerPhase::Down, {1100, 400}}};
}

/// What one run through the episode saw.
struct Outcome {
  bool loaded = false;
  double goalAt = -1;          // scene seconds when the T-Rex roared at the second goal trigger
  float goalRexX = 0;          // where it stood then
  double mapRequestedAt = -1;  // scene seconds when "selectmap" was asked for
  float goalTriggerX = 0;
  float stoneStartX = 0;
  engine::Vec3 stoneEnd;
  float slabTilt = 0;  // degrees from standing, at the end
  int starsTaken = 0;
  int bubblesBurst = 0;
  std::size_t jumps = 0;
  float minViewLeft = 1e9f, maxViewRight = -1e9f;
  float maxRexX = -1e9f;
};

struct EpisodeRun {
  gametest::GameSim game{{.overrides = {.exportModel = game::ExportModel::Debug},
                          .dataDir = gametest::BuiltData(),
                          .screenWidth = kWidth,
                          .screenHeight = kHeight}};

  engine::testing::Sim& sim() { return game.sim(); }
  Object* Find(const char* name) { return sim().world().Find(name); }

  Outcome Run(const std::vector<Touch>& touches, double timeLimit) {
    Outcome out;
    if (!sim().LoadScene("e_01")) return out;
    out.loaded = true;
    const double start = sim().time().time;
    Object* rex = Find("T-Rex");
    Object* stone = Find("Stone");
    Object* goal = Find("RightTrigger");
    Object* slab = Find("Slab");
    if (!rex || !stone || !goal || !slab) return out;
    out.goalTriggerX = goal->transform().position().x;
    out.stoneStartX = stone->transform().position().x;
    auto* control = rex->GetComponent<game::T_RexControl>();
    if (!control) return out;
    std::vector<engine::Ref<game::Star>> stars;
    std::vector<engine::Ref<game::POP>> bubbles;
    for (game::Star* s : sim().world().FindObjectsOfType<game::Star>()) stars.emplace_back(s);
    for (game::POP* b : sim().world().FindObjectsOfType<game::POP>()) bubbles.emplace_back(b);

    gametest::ScriptPlayer player(touches);
    game::MgrLevel* level = game::App::Level();
    while (sim().time().time - start < timeLimit) {
      const double now = sim().time().time - start;
      player.PushDue(now, game.services().input());
      sim().Step();
      const double t = sim().time().time - start;
      // Read the level's own objects only while the level is still the loaded scene.
      if (out.mapRequestedAt < 0) {
        const float x = rex->transform().position().x;
        out.maxRexX = std::max(out.maxRexX, x);
        // The victory roar is the goal's answer to the T-Rex entering its second trigger (the
        // rescue by the way has a roar of its own, before the goal).
        if (out.goalAt < 0 && control->ActionState() == game::RexAction::Howl &&
            x > out.goalTriggerX - 8) {
          out.goalAt = t;
          out.goalRexX = x;
        }
        if (engine::Camera* camera = engine::Camera::main(sim().runtime())) {
          const float half = camera->orthographicSize * camera->aspect();
          const float cx = camera->transform().position().x;
          out.minViewLeft = std::min(out.minViewLeft, cx - half);
          out.maxViewRight = std::max(out.maxViewRight, cx + half);
        }
        out.stoneEnd = stone->transform().position();
        out.slabTilt = std::abs(std::remainder(slab->transform().rotation(), 360.0f));
      }
      if (out.mapRequestedAt < 0 && level && level->loading() &&
          level->targetScene() == "selectmap")
        out.mapRequestedAt = t;
      if (out.mapRequestedAt >= 0) break;
    }
    for (const auto& s : stars)
      if (!s || s->taken()) ++out.starsTaken;
    for (const auto& b : bubbles)
      if (b && b->burst()) ++out.bubblesBurst;
    auto& backend = game.sounds();
    out.jumps = static_cast<std::size_t>(
        std::count_if(backend.plays().begin(), backend.plays().end(),
                      [](const auto& p) { return p.clip == "dinosaur_jump"; }));
    return out;
  }
};

struct Player {
  const char* name;
  std::vector<Touch> (*script)(double* timeLimit);
};

void PrintTo(const Player& c, std::ostream* os) { *os << c.name; }

class MeadowEpisode : public ::testing::TestWithParam<Player> {};

TEST_P(MeadowEpisode, AChildHoldingTheRightSideWins) {
  double timeLimit = 0;
  const std::vector<Touch> touches = GetParam().script(&timeLimit);
  ASSERT_FALSE(touches.empty()) << "no touches to play";
  EpisodeRun run;
  const Outcome out = run.Run(touches, timeLimit);
  ASSERT_TRUE(out.loaded);

  // The level's ends. On the left the camera stops at x -1.53, far enough left for a 4:3 view
  // to show all of a T-Rex pressed on the wall at -6 (its snout reaches past the wall's face),
  // so this 16:9 view may show meadow past the wall but never goes further left than that
  // stop. The right wall at 196 is far off screen at the goal.
  EXPECT_GE(out.minViewLeft, -1.53f - 5 * 16.0f / 9.0f - 1e-3f)
      << "the camera went past its left stop";
  EXPECT_LE(out.maxViewRight, 196.0f) << "the camera showed past the right end";

  EXPECT_GT(out.goalAt, 0) << "the T-Rex never reached the goal; it got as far as x = "
                           << out.maxRexX;
  // A run takes about half a minute; a stall anywhere would show long before the limit.
  EXPECT_LT(out.goalAt, 45) << "the run is far slower than it should be";
  // Its foot collider is in the second trigger (1 unit wide) when it roars.
  EXPECT_NEAR(out.goalRexX, out.goalTriggerX - 0.5f, 1.0f);
  EXPECT_GE(out.mapRequestedAt, out.goalAt) << "no way back to the map from the goal";

  // The stone went from where it lay into its pit (46 .. 48.6, floor at -2.4) and the T-Rex
  // walked over it.
  EXPECT_GT(out.stoneEnd.x, out.stoneStartX + 5);
  EXPECT_GT(out.stoneEnd.x, 46.0f);
  EXPECT_LT(out.stoneEnd.x, 48.6f);
  EXPECT_LT(out.stoneEnd.y, 0.0f) << "the stone is not down in the pit";

  // The slab that stood at the end of its trench was pushed over and lies across it.
  EXPECT_GT(out.slabTilt, 60.0f);

  EXPECT_GE(out.starsTaken, 1);
  EXPECT_GE(out.bubblesBurst, 1);
  EXPECT_EQ(out.jumps, 1u) << "one jump over the hollow, and no fall into it";
}

INSTANTIATE_TEST_SUITE_P(Players, MeadowEpisode,
                         ::testing::Values(Player{"ShippedScript", ShippedScript},
                                           Player{"HeldThroughout", HeldThroughout}),
                         testsupport::ByName());

TEST(MeadowCornerButton, ATapOnItGoesBackToTheMapAndLeavesTheTRexStanding) {
  EpisodeRun run;
  ASSERT_TRUE(run.sim().LoadScene("e_01"));
  Object* rex = run.Find("T-Rex");
  ASSERT_NE(rex, nullptr);
  run.sim().RunFor(1.5);  // past the button's first second, when it ignores taps
  const float x = rex->transform().position().x;
  // The house button's face in the top-left corner of a 16:9 screen.
  const engine::Vec2 button{53, 667};
  run.game.services().input().Push({0, button, engine::FingerPhase::Down});
  run.sim().Step(6);
  run.game.services().input().Push({0, button, engine::FingerPhase::Up});
  run.sim().Step(6);
  game::MgrLevel* level = game::App::Level();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->loading());
  EXPECT_EQ(level->targetScene(), "selectmap");
  EXPECT_NEAR(rex->transform().position().x, x, 0.05f) << "the tap was for the button only";
}

}  // namespace
