// The lake episode played through over the game's built content, with physics, animation,
// touches, water and a screen. The shipped touch script frees the friend from its hanging cage,
// jumps into the first pool with a splash, hops onto the floating plank and walks off it, shuts
// the sluice whose water bars the way, walks a balloon free, pops the other and reaches the
// goal, which asks for the map; played twice it plays the same. A finger held on the right alone
// walks the same way and stops only at the sluice's water, where the hint hand shows the tap
// that shuts it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EpisodeScript.h"
#include "GameSim.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/App.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/level/MgrLevel.h"
#include "src/level/POP.h"
#include "src/level/Star.h"
#include "src/mechanisms/Balloon.h"
#include "src/mechanisms/Waterfall.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Object;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Where the layout script put things (scripts/levels/e_03.py).
constexpr float kLeftWall = -6, kRightWall = 176;
constexpr float kCamMinX = -1.53f, kCamMaxX = 158;
constexpr float kPoolLeft = 46, kPoolRight = 61;
constexpr float kPlankPoolLeft = 66, kPlankPoolRight = 72;
// The T-Rex pulls the sluice's lever standing at x 100.8, a step back from its water.
constexpr float kSluiceGateX = 104.5f, kSluiceStandX = 100.8f;

using Touch = gametest::ScriptTouch;

/// The episode's shipped touch script (content/autoplay/e_03.json).
std::vector<Touch> ShippedScript(double* timeLimit) {
  return gametest::ShippedTouches("e_03", 150.0, timeLimit);
}

/// What one run through the lake saw.
struct Outcome {
  bool loaded = false;
  double goalAt = -1;
  double mapRequestedAt = -1;
  float goalTriggerX = 0, goalRexX = 0;
  float maxRexX = -1e9f;
  float minViewLeft = 1e9f, maxViewRight = -1e9f;
  // The friend.
  bool friendWoke = false, friendRejoiced = false, friendGone = false;
  float cageLowestY = 1e9f;
  // The first pool: the T-Rex down in it, the splashes, the boxes bumped.
  float minRexYInPool = 1e9f;
  std::size_t splashes = 0;
  float boxesMoved = 0;  // how far the two boxes went, together, from where they floated
  // The plank: the T-Rex's lowest point over its pool, and the landing's sounds.
  float minRexYOverPlankPool = 1e9f;
  std::size_t plankLandings = 0;
  float plankLowestY = 1e9f, plankStartY = 0;
  int waterfallSplashes = 0;
  // The sluice.
  bool blockerGone = false;
  float gateY = 0;                // the gate's local height at the end
  double stoppedAtSluiceFor = 0;  // seconds pressed on the gate with the hint hand showing
  bool hintHandShown = false;
  // The balloons.
  bool balloonFreed = false, balloonPopped = false;
  int starsTaken = 0, bubblesBurst = 0;
  std::uint64_t digest = 0;
};

struct LakeRun {
  explicit LakeRun(int width = kWidth, int height = kHeight)
      : game({.overrides = {.exportModel = game::ExportModel::Debug},
              .dataDir = gametest::BuiltData(),
              .screenWidth = width,
              .screenHeight = height}) {}

  gametest::GameSim game;

  engine::testing::Sim& sim() { return game.sim(); }
  Object* Find(const char* name) { return sim().world().Find(name); }

  Outcome Run(const std::vector<Touch>& touches, double timeLimit) {
    Outcome out;
    if (!sim().LoadScene("e_03")) return out;
    const double start = sim().time().time;
    Object* rex = Find("T-Rex");
    Object* goal = Find("RightTrigger");
    Object* cage = Find("Cage/Hanger/Cage");
    Object* plank = Find("Bridge_Water/Plank");
    Object* blocker = Find("Sluice/Blocker");
    Object* gate = Find("Sluice/Gate Frame/Gate");
    Object* hand = Find("Sluice/Blocker/Hint Hand");
    Object* box0 = Find("Float Box (0)");
    Object* box1 = Find("Float Box (1)");
    // The second balloon waits inactive until the T-Rex comes near; Find sees active objects.
    Object* balloons = Find("Balloons");
    engine::Transform* b0 =
        balloons ? balloons->transform().Find("Balloon Group (0)/Balloon") : nullptr;
    engine::Transform* b1 =
        balloons ? balloons->transform().Find("Balloon Group (1)/Balloon") : nullptr;
    Object* balloon0 = b0 ? &b0->object() : nullptr;
    Object* balloon1 = b1 ? &b1->object() : nullptr;
    Object* fall = Find("Waterfall");
    if (!rex || !goal || !cage || !plank || !blocker || !gate || !hand || !box0 || !box1 ||
        !balloon0 || !balloon1 || !fall)
      return out;
    out.loaded = true;
    auto* control = rex->GetComponent<game::T_RexControl>();
    auto* friendAI = sim().world().FindObjectOfType<game::DinosaurAI>();
    if (!control || !friendAI) {
      out.loaded = false;
      return out;
    }
    const engine::Ref<game::DinosaurAI> friendRef(friendAI);
    const engine::Ref<game::Balloon> freedOne(balloon0->GetComponent<game::Balloon>());
    const engine::Ref<game::Balloon> poppedOne(balloon1->GetComponent<game::Balloon>());
    const engine::Ref<game::Waterfall> waterfall(fall->GetComponent<game::Waterfall>());
    out.goalTriggerX = goal->transform().position().x;
    out.plankStartY = plank->transform().position().y;
    const float boxesStart[] = {box0->transform().position().x, box1->transform().position().x};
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
      if (out.mapRequestedAt < 0) {
        const engine::Vec3 p = rex->transform().position();
        out.maxRexX = std::max(out.maxRexX, p.x);
        if (p.x > kPoolLeft && p.x < kPoolRight)
          out.minRexYInPool = std::min(out.minRexYInPool, p.y);
        if (p.x > kPlankPoolLeft && p.x < kPlankPoolRight)
          out.minRexYOverPlankPool = std::min(out.minRexYOverPlankPool, p.y);
        if (out.goalAt < 0 && control->ActionState() == game::RexAction::Howl &&
            p.x > out.goalTriggerX - 3) {
          out.goalAt = t;
          out.goalRexX = p.x;
        }
        if (engine::Camera* camera = engine::Camera::main(sim().runtime())) {
          const float half = camera->orthographicSize * camera->aspect();
          const float cx = camera->transform().position().x;
          out.minViewLeft = std::min(out.minViewLeft, cx - half);
          out.maxViewRight = std::max(out.maxViewRight, cx + half);
        }
        if (game::DinosaurAI* f = friendRef.get()) {
          out.friendWoke = out.friendWoke || f->awakeNow();
          out.friendRejoiced = out.friendRejoiced || f->rejoiced();
        } else {
          out.friendGone = true;
        }
        out.cageLowestY = std::min(out.cageLowestY, cage->transform().localPosition().y);
        out.plankLowestY = std::min(out.plankLowestY, plank->transform().position().y);
        out.boxesMoved =
            std::max(out.boxesMoved, std::abs(box0->transform().position().x - boxesStart[0]) +
                                         std::abs(box1->transform().position().x - boxesStart[1]));
        out.blockerGone = !blocker->activeInHierarchy();
        out.gateY = gate->transform().localPosition().y;
        const bool pressedOnGate = p.x > kSluiceStandX && p.x < kSluiceGateX &&
                                   control->ActionState() != game::RexAction::Howl;
        const bool handShows = hand->activeInHierarchy();
        out.hintHandShown = out.hintHandShown || handShows;
        if (pressedOnGate && handShows && !out.blockerGone)
          out.stoppedAtSluiceFor += sim().time().deltaTime;
        if (waterfall) out.waterfallSplashes = waterfall->splashCount();
        // A freed balloon's group is gone 10 s later: read them while they are there.
        if (const game::Balloon* b = freedOne.get()) out.balloonFreed = b->freed();
        if (const game::Balloon* b = poppedOne.get()) out.balloonPopped = b->popped();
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
    const auto& plays = game.sounds().plays();
    out.splashes = static_cast<std::size_t>(std::count_if(
        plays.begin(), plays.end(), [](const auto& p) { return p.clip == "into_water"; }));
    // The plank's landing: the thump, and the water's answer a moment later.
    out.plankLandings = static_cast<std::size_t>(std::count_if(
        plays.begin(), plays.end(), [](const auto& p) { return p.clip == "dinosaue_jump_water"; }));
    out.digest = sim().Digest();
    return out;
  }
};

void ExpectTheLevelsEndsStayOffScreen(const Outcome& out) {
  // On the left the camera stops where a 4:3 view shows all of a T-Rex pressed on the wall;
  // this 16:9 view may see past the wall but never past that stop. The right end stays off.
  EXPECT_GE(out.minViewLeft, kCamMinX - 5 * 16.0f / 9.0f - 1e-3f);
  EXPECT_LE(out.maxViewRight, kCamMaxX + 5 * 16.0f / 9.0f + 1e-3f);
  EXPECT_LT(out.maxViewRight, kRightWall) << "the camera showed past the right end";
  EXPECT_GT(out.minViewLeft, kLeftWall - 12) << "the camera showed far past the left end";
}

TEST(LakeEpisode, TheShippedScriptFreesTheFriendCrossesTheWaterAndWins) {
  double timeLimit = 0;
  const std::vector<Touch> touches = ShippedScript(&timeLimit);
  ASSERT_FALSE(touches.empty()) << "no touches to play";
  LakeRun run;
  const Outcome out = run.Run(touches, timeLimit);
  ASSERT_TRUE(out.loaded) << "the lake's objects are not all there";
  ExpectTheLevelsEndsStayOffScreen(out);

  // The friend woke, cheered, ran off and was taken away; its cage came down to the ground.
  EXPECT_TRUE(out.friendWoke);
  EXPECT_TRUE(out.friendRejoiced);
  EXPECT_TRUE(out.friendGone) << "the friend is still in its cage";
  EXPECT_NEAR(out.cageLowestY, -3.3f, 0.05f);

  // Into the first pool with a splash, its feet well under the surface (y -0.2), past the
  // floating boxes, which it sets bobbing on its way; then up its shelving bank.
  EXPECT_LT(out.minRexYInPool, -2.0f) << "the T-Rex never went into the pool";
  EXPECT_GE(out.splashes, 1u);
  EXPECT_GT(out.boxesMoved, 0.3f) << "the floating boxes never moved";

  // Across the second pool on the plank: never down in that water, the plank dipped under the
  // landing, and the landing sounded.
  EXPECT_GT(out.minRexYOverPlankPool, -0.8f) << "the T-Rex fell into the plank's pool";
  EXPECT_LT(out.plankLowestY, out.plankStartY - 0.02f) << "the plank never carried the T-Rex";
  EXPECT_GE(out.plankLandings, 1u);
  EXPECT_GE(out.waterfallSplashes, 1);

  // The sluice shut: its gate dropped from 7 to 4.5, and the water across the way gone.
  EXPECT_TRUE(out.blockerGone);
  EXPECT_NEAR(out.gateY, 4.5f, 0.05f);

  EXPECT_TRUE(out.balloonFreed);
  EXPECT_TRUE(out.balloonPopped);
  EXPECT_GE(out.starsTaken, 3);
  EXPECT_GE(out.bubblesBurst, 1);

  EXPECT_GT(out.goalAt, 0) << "the T-Rex never reached the goal; it got as far as x = "
                           << out.maxRexX;
  EXPECT_NEAR(out.goalRexX, out.goalTriggerX - 0.5f, 1.0f);
  EXPECT_GE(out.mapRequestedAt, out.goalAt) << "no way back to the map from the goal";
}

TEST(LakeEpisode, TheShippedScriptPlaysTheSameTwice) {
  double timeLimit = 0;
  const std::vector<Touch> touches = ShippedScript(&timeLimit);
  ASSERT_FALSE(touches.empty());
  // One game at a time: the game's services are the one root's.
  const Outcome a = LakeRun().Run(touches, timeLimit);
  const Outcome b = LakeRun().Run(touches, timeLimit);
  ASSERT_TRUE(a.loaded && b.loaded);
  EXPECT_EQ(a.digest, b.digest);
  EXPECT_EQ(a.goalAt, b.goalAt);
}

TEST(LakeEpisode, AFingerHeldOnTheRightStopsOnlyAtTheSluiceWhereTheHintShowsTheTap) {
  LakeRun run;
  const Outcome out = run.Run({{1.0, 0, engine::FingerPhase::Down, {1100, 400}}}, 60);
  ASSERT_TRUE(out.loaded);
  ExpectTheLevelsEndsStayOffScreen(out);
  // Through both pools (the plank and the jumps need no tap) and under the waterfall, to the
  // gate, which the lever alone opens.
  EXPECT_LT(out.minRexYInPool, -2.0f);
  EXPECT_GT(out.minRexYOverPlankPool, -0.8f);
  EXPECT_FALSE(out.blockerGone);
  EXPECT_GT(out.maxRexX, kSluiceStandX);
  EXPECT_LT(out.maxRexX, kSluiceGateX);
  // Pressed on the gate for the rest of the minute, with the hand over the lever all along.
  EXPECT_GT(out.stoppedAtSluiceFor, 20.0);
  EXPECT_TRUE(out.hintHandShown);
  // Friends may stay caged.
  EXPECT_FALSE(out.friendGone);
}

TEST(LakeEpisode, HeldOnTheRightWithTheSluiceTappedReachesTheGoal) {
  LakeRun run;
  // Pressed on the gate the T-Rex stands at x ~101.4 and the camera 3 further on, so the
  // switch just past the sluice (x 107.1, y 1) is on the screen right of the middle.
  const std::vector<Touch> touches = {{1.0, 0, engine::FingerPhase::Down, {1100, 400}},
                                      {24.0, 0, engine::FingerPhase::Up, {1100, 400}},
                                      {24.5, 1, engine::FingerPhase::Down, {835, 288}},
                                      {24.6, 1, engine::FingerPhase::Up, {835, 288}},
                                      {30.0, 0, engine::FingerPhase::Down, {1100, 400}}};
  const Outcome out = run.Run(touches, 90);
  ASSERT_TRUE(out.loaded);
  EXPECT_TRUE(out.blockerGone);
  EXPECT_GT(out.goalAt, 0) << "got as far as x = " << out.maxRexX;
  EXPECT_GE(out.mapRequestedAt, out.goalAt);
}

// The camera's stops at every screen shape the layouts cover: on the left a 4:3 view shows all
// of a T-Rex pressed on the wall and wider ones see no further than their stop allows; on the
// right no view reaches the wall, with the goal arch on screen. The T-Rex walks to the gate and,
// with the sluice shut by its lever, on to the goal.
struct Screen {
  const char* name;
  int width, height;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class LakeCamera : public ::testing::TestWithParam<Screen> {};

TEST_P(LakeCamera, NeverShowsPastTheLevelsEnds) {
  const Screen& screen = GetParam();
  LakeRun run(screen.width, screen.height);
  ASSERT_TRUE(run.sim().LoadScene("e_03"));
  const engine::Ref<engine::Camera> camera(engine::Camera::main(run.sim().runtime()));
  const engine::Ref<Object> rex(run.Find("T-Rex"));
  Object* blocker = run.Find("Sluice/Blocker");
  ASSERT_TRUE(camera && rex && blocker);
  const float half = camera->orthographicSize * camera->aspect();
  float minLeft = 1e9f, maxRight = -1e9f, farthest = -1e9f;
  // Read while the lake is the scene: the goal asks for the map, and the lake goes.
  auto watch = [&] {
    if (!camera || !rex) return;
    const float cx = camera->transform().position().x;
    minLeft = std::min(minLeft, cx - half);
    maxRight = std::max(maxRight, cx + half);
    farthest = std::max(farthest, rex->transform().position().x);
  };
  // Pressed against the left wall first, then all the way right (the sluice shut on the way).
  run.game.services().input().Push({0, {10, 400}, engine::FingerPhase::Down});
  for (int i = 0; i < 150; ++i, run.sim().Step()) watch();
  run.game.services().input().Push({0, {10, 400}, engine::FingerPhase::Up});
  run.sim().Step();
  run.game.services().input().Push({0, {screen.width - 40.0f, 400}, engine::FingerPhase::Down});
  for (int i = 0; i < 4000 && blocker->activeInHierarchy(); ++i, run.sim().Step()) watch();
  blocker->SetActive(false);  // the lever's work, not this test's
  for (int i = 0; i < 2000; ++i, run.sim().Step()) watch();
  EXPECT_GE(minLeft, kCamMinX - half - 1e-3f);
  EXPECT_LE(minLeft, kLeftWall - 1.6f) << "a T-Rex on the left wall is not wholly on screen";
  EXPECT_LE(maxRight, kCamMaxX + half + 1e-3f);
  EXPECT_LT(maxRight, kRightWall) << "the camera showed past the right end";
  EXPECT_GT(farthest, kCamMaxX - 10) << "the T-Rex never got to the far end";
}

// clang-format off
const Screen kScreens[] = {
    {"Tablet4x3", 1024, 768}, {"Wide16x9", 1280, 720}, {"Cinema2_4x1", 1728, 720}};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Screens, LakeCamera, ::testing::ValuesIn(kScreens), testsupport::ByName());

}  // namespace
