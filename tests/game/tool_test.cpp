/*
 * Drives the tool through simulated frames and checks what shows from outside: calls counted,
 * tweens on objects, the lists it reports and the lines it logs. Tests that need the tool build a
 * GameSim first and then fetch it with App::Tool(); only the URL and result-routing tables call
 * static methods without a game. The frame rate is part of many expectations: 4 fps gives
 * quarter-second frames for delays and timers, while 20 or 100 fps is fine enough to catch single
 * steps of shakes and tweens. Changing a rate means working out the expected counts again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GameSim.h"
#include "engine/input/GestureInput.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Tweeners.h"
#include "src/services/MgrTool.h"

namespace {

using engine::LogType;
using engine::Vec3;
using game::App;
using game::MgrTool;
using gametest::GameSim;

// A macro so that it joins a file name by literal concatenation, as in TOOL_FIXTURES
// "four_bytes.bin"; the slash at the end is needed for that.
#define TOOL_FIXTURES REX_SOURCE_DIR "/tests/game/fixtures/tool/"

// The release model switches the log off after start-up; the Sim keeps those lines too.
bool Wrote(const engine::testing::Sim& sim, LogType type, const std::string& message) {
  // Compares the whole message, so a change of wording or spacing in the tool's log text fails the
  // tests that use it.
  const auto& lines = sim.logLines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const auto& l) { return l.type == type && l.message == message; });
}

// Allows 1e-4 on each axis, enough for float rounding in products such as 3 * 1.3 but far below
// the smallest step tested.
bool Near(Vec3 a, Vec3 b) {
  return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

// An object counts as shaking while the tool lists it, which includes the delay before its first
// tween.
bool Shaking(MgrTool& tool, engine::Object* o) {
  auto list = tool.ShakeLists();
  return std::find(list.begin(), list.end(), o) != list.end();
}

// ---- delayed calls ---------------------------------------------------------------------

TEST(ToolDelayCall, ZeroDelayWaitsForTheNextFrame) {
  GameSim game({.fps = 4});
  MgrTool* tool = App::Tool();
  int calls = 0;
  tool->DelayCall(0, [&] { ++calls; });
  EXPECT_EQ(calls, 0) << "never called before DelayCall returns";
  game.sim().Step();
  EXPECT_EQ(calls, 1);
  game.sim().Step(4);
  EXPECT_EQ(calls, 1) << "once only";
  tool->DelayCall(0, nullptr);  // an empty action is skipped
  game.sim().Step();
}

TEST(ToolDelayCall, RealtimeAndScaledWaitsUnderTimeScaleZero) {
  struct Row {
    bool realtime;
    bool calledWhilePaused;
  };
  // With time stopped, only the realtime wait can run out. The scaled one must be held, not lost:
  // once the scale is back at 1 it fires within the next second, while the realtime one must not
  // fire again.
  for (Row row : {Row{true, true}, Row{false, false}}) {
    SCOPED_TRACE(row.realtime ? "realtime" : "scaled");
    GameSim game({.fps = 4});
    auto& sim = game.sim();
    MgrTool* tool = App::Tool();
    sim.time().timeScale = 0;
    int calls = 0;
    tool->DelayCall(
        0.5f, [&] { ++calls; }, row.realtime);
    sim.RunFor(2);
    EXPECT_EQ(calls, row.calledWhilePaused ? 1 : 0);
    sim.time().timeScale = 1;
    sim.RunFor(1);
    EXPECT_EQ(calls, 1);
  }
}

TEST(ToolDelayCall, ResetToolsDropsPendingCalls) {
  GameSim game({.fps = 4});
  MgrTool* tool = App::Tool();
  int calls = 0;
  // One scaled and one realtime call are pending, because the reset has to drop both kinds of
  // wait.
  tool->DelayCall(0.5f, [&] { ++calls; });
  tool->DelayCall(
      0.5f, [&] { ++calls; }, true);
  game.sim().Step();
  tool->ResetTools();
  game.sim().RunFor(2);
  EXPECT_EQ(calls, 0);
  tool->DelayCall(0.25f, [&] { ++calls; });  // the tool still works after a reset
  game.sim().RunFor(1);
  EXPECT_EQ(calls, 1);
}

TEST(ToolDelayCall, EndOfFrameCallComesInThatFramesLastPass) {
  GameSim game({.fps = 4});
  MgrTool* tool = App::Tool();
  std::vector<std::string> order;
  struct Probe : engine::Behaviour {
    std::vector<std::string>* order = nullptr;
    MgrTool* tool = nullptr;
    void LateUpdate() override {
      // Asks once only, as the list is no longer empty afterwards. The request is made in
      // LateUpdate, so the single Step below shows that a call asked for this late still comes in
      // the same frame.
      if (order->empty()) {
        order->push_back("late");
        // Copies the pointer into the action, which therefore does not depend on the probe itself.
        tool->CallAtEndOfFrame([o = order] { o->push_back("end of frame"); });
      }
    }
  };
  auto* probe = game.sim().CreateObject("Probe")->AddComponent<Probe>();
  probe->order = &order;
  probe->tool = tool;
  game.sim().Step();
  EXPECT_EQ(order, (std::vector<std::string>{"late", "end of frame"}));
}

// ---- random timers ---------------------------------------------------------------------

TEST(ToolRandomTimer, EqualBoundsFireWhenElapsedFirstExceedsTheInterval) {
  // Frames of exactly 0.25 s. A firing frame adds nothing to elapsed, and only strictly
  // greater counts, so 0.5 needs three quarter-seconds like 0.6 does.
  struct Row {
    float interval;
    std::vector<long> frames;
  };
  // Traced for 0.4: frames 1 and 2 bring elapsed to 0.25 and 0.5, frame 3 finds 0.5 > 0.4 and
  // fires, and the count starts again from 0. For 0.5, frame 3 finds 0.5 > 0.5 false and adds up
  // to 0.75, so frame 4 fires.
  const Row rows[] = {{0.25f, {3, 6, 9, 12}},
                      {0.4f, {3, 6, 9, 12}},
                      {0.5f, {4, 8, 12}},
                      {0.6f, {4, 8, 12}},
                      {0.75f, {5, 10}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.interval);
    GameSim game({.fps = 4});
    auto& sim = game.sim();
    MgrTool* tool = App::Tool();
    sim.time().timeScale = 0;  // unscaled time drives the timers
    engine::Object* owner = sim.CreateObject("Owner");
    // Frames are counted from here, so 1 is the first frame stepped after the timers were added.
    const auto base = sim.time().frameCount;
    std::vector<long> fired;
    std::vector<float> intervals;
    tool->AddRandomTimer(
        owner, [&] { fired.push_back(static_cast<long>(sim.time().frameCount - base)); },
        row.interval, row.interval);
    tool->AddRandomTimer(
        owner, [&](float elapsed) { intervals.push_back(elapsed); }, row.interval, row.interval);
    sim.Step(12);
    EXPECT_EQ(fired, row.frames);
    EXPECT_EQ(intervals.size(), row.frames.size());
    // The action is handed the interval, not the time that really passed: at 0.4 it gets 0.4
    // although 0.5 s had built up.
    for (float i : intervals) EXPECT_EQ(i, row.interval);
  }
}

TEST(ToolRandomTimer, IntervalsAreDrawnWithinTheBounds) {
  GameSim game({.fps = 4});
  MgrTool* tool = App::Tool();
  engine::Object* owner = game.sim().CreateObject("Owner");
  std::vector<float> intervals;
  tool->AddRandomTimer(
      owner, [&](float elapsed) { intervals.push_back(elapsed); }, 0.3f, 0.9f);
  ASSERT_EQ(tool->randomTimers().size(), 1u);
  game.sim().RunFor(60);
  // Even at the longest interval, 0.9, a firing takes five frames: four to reach 1.0 and one to
  // fire. The 240 frames of a minute therefore give at least 48 values.
  ASSERT_GT(intervals.size(), 30u);
  for (float i : intervals) {
    EXPECT_GE(i, 0.3f);
    EXPECT_LE(i, 0.9f);
  }
  const auto [lo, hi] = std::minmax_element(intervals.begin(), intervals.end());
  // The two bounds lie 0.6 apart, so the spread cannot be more; the small addition covers
  // rounding.
  EXPECT_LT(*hi - *lo, 0.6f + 1e-6f);
  EXPECT_GT(*hi - *lo, 0.1f) << "not one value drawn over and over";
}

TEST(ToolRandomTimer, DestroyedOwnerDropsItsTimerOnly) {
  GameSim game({.fps = 4});
  auto& sim = game.sim();
  MgrTool* tool = App::Tool();
  engine::Object* doomed = sim.CreateObject("Doomed");
  engine::Object* kept = sim.CreateObject("Kept");
  int doomedCalls = 0, keptCalls = 0;
  tool->AddRandomTimer(
      doomed, [&] { ++doomedCalls; }, 0.2f, 0.2f);
  tool->AddRandomTimer(
      kept, [&] { ++keptCalls; }, 0.2f, 0.2f);
  sim.world().Destroy(doomed);
  // At 0.2 s the first frame adds 0.25 and the second fires, so six frames hold three firings. The
  // doomed timer would have had the same three.
  sim.Step(6);
  EXPECT_EQ(doomedCalls, 0);
  EXPECT_EQ(keptCalls, 3);
  EXPECT_EQ(tool->randomTimers().size(), 1u);
}

TEST(ToolRandomTimer, ActionsMayAddTimersOrResetEverything) {
  GameSim game({.fps = 4});
  auto& sim = game.sim();
  MgrTool* tool = App::Tool();
  engine::Object* owner = sim.CreateObject("Owner");
  int added = 0, after = 0;
  tool->AddRandomTimer(
      owner,
      [&] {
        // The action adds to the timer list while the tool is walking it, so the walk must stand a
        // list that grows under it. The limit of 8 keeps the number of added timers bounded.
        if (added++ < 8)
          tool->AddRandomTimer(
              owner, [] {}, 5, 5);
      },
      0.2f, 0.2f);
  sim.Step(6);
  // The first timer plus one for each of its three firings, at frames 2, 4 and 6. The added ones
  // wait 5 s and cannot fire within this test.
  EXPECT_EQ(tool->randomTimers().size(), 4u);
  // This timer and the next fall due in the same frame, with the resetting one added first. If the
  // walk went on after the reset, the second action would still be called.
  tool->AddRandomTimer(
      owner, [&] { tool->ResetTools(); }, 0.1f, 0.1f);
  tool->AddRandomTimer(
      owner, [&] { ++after; }, 0.1f, 0.1f);
  sim.Step(6);
  EXPECT_TRUE(tool->randomTimers().empty());
  EXPECT_EQ(after, 0) << "the walk stops at a reset";
}

TEST(ToolRandomTimer, AThrowingActionIsLoggedAndTheTimerGoesOn) {
  GameSim game({.fps = 4});
  auto& sim = game.sim();
  MgrTool* tool = App::Tool();
  engine::Object* owner = sim.CreateObject("Owner");
  int calls = 0;
  tool->AddRandomTimer(
      owner,
      [&] {
        ++calls;
        // The exception must stay inside the tool: it is logged with its what() text, and the
        // timer keeps its rhythm of one firing every two frames.
        throw std::runtime_error("boom");
      },
      0.2f, 0.2f);
  sim.Step(6);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(Wrote(sim, LogType::Error, "MgrTool: a random timer's action failed: boom"));
}

// ---- shakes ----------------------------------------------------------------------------

struct GuardRow {
  // One row of the guard table: when, if at all, another object is shaken, and whether the later
  // request for A is obeyed.
  const char* name;
  // Seconds after the first ShakeNormal of A at which B is shaken (negative: never).
  double otherAt;
  // Seconds after the first shake at which A is asked again.
  double againAt;
  bool again;
};

TEST(ToolShake, GuardTable) {
  // Two rules decide. An object still in the shake list is refused, and so is the last one shaken
  // until 0.5 s have passed. At 0.45 s A has finished, so only the second rule can refuse it; in
  // the last row B has become the last one shaken, and A is free again.
  const GuardRow rows[] = {
      {"same object, still shaking", -1, 0.1, false},
      {"same object, finished but within 0.5 s", -1, 0.45, false},
      {"same object, 0.5 s later", -1, 0.55, true},
      {"still shaking though another was shaken in between", 0.05, 0.2, false},
      {"finished, another shaken in between", 0.05, 0.45, true},
  };
  for (const GuardRow& row : rows) {
    SCOPED_TRACE(row.name);
    GameSim game({.fps = 100});
    auto& sim = game.sim();
    MgrTool* tool = App::Tool();
    engine::Object* a = sim.CreateObject("A");
    engine::Object* b = sim.CreateObject("B");
    sim.Step();
    const double start = sim.time().time;
    tool->ShakeNormal(a, 0, false);
    ASSERT_TRUE(Shaking(*tool, a));
    EXPECT_EQ(tool->lastShaken(), a);
    EXPECT_EQ(tool->lastShakeTime(), start);
    if (row.otherAt >= 0) {
      // The tiny allowance keeps rounding in the summed frame times from pushing the moment one
      // frame later.
      sim.RunUntil([&] { return sim.time().time - start >= row.otherAt - 1e-9; }, 1);
      tool->ShakeNormal(b, 0, false);
      ASSERT_EQ(tool->lastShaken(), b);
    }
    sim.RunUntil([&] { return sim.time().time - start >= row.againAt - 1e-9; }, 1);
    // Taken before the second request, because a refused one must leave A as it was: still listed
    // in the first row, already gone from the list in the second.
    const bool wasShaking = Shaking(*tool, a);
    const double lastTime = tool->lastShakeTime();
    tool->ShakeNormal(a, 0, false);
    if (row.again) {
      EXPECT_FALSE(wasShaking);
      EXPECT_TRUE(Shaking(*tool, a));
      EXPECT_EQ(tool->lastShaken(), a);
      EXPECT_GT(tool->lastShakeTime(), lastTime);
    } else {
      EXPECT_EQ(Shaking(*tool, a), wasShaking);
      EXPECT_EQ(tool->lastShakeTime(), lastTime) << "an ignored shake changes nothing";
    }
  }
}

TEST(ToolShake, EveryKindPlaysItsStepsFromTheCurrentScale) {
  using Shake = void (MgrTool::*)(engine::Object*, float, bool);
  struct Row {
    const char* name;
    Shake shake;
    std::vector<float> factors;
  };
  // Each factor multiplies the scale the object had at the start, not the scale reached by the
  // step before. From {2, 3, 1} the first strong step aims at {2.6, 3.9, 1.3} and the second at
  // {1.8, 2.7, 0.9}.
  const Row rows[] = {
      {"strong", &MgrTool::ShakeStrong, {1.3f, 0.9f, 1.2f, 1.0f, 1.05f, 1.0f}},
      {"normal", &MgrTool::ShakeNormal, {1.1f, 0.9f, 1.05f, 1.0f}},
      {"light", &MgrTool::ShakeLight, {1.1f, 1.0f}},
      {"slight", &MgrTool::ShakeSlight, {1.05f, 1.0f}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GameSim game({.fps = 100});
    auto& sim = game.sim();
    MgrTool* tool = App::Tool();
    engine::Object* button = sim.CreateObject("Button");
    const Vec3 start{2, 3, 1};
    button->transform().SetLocalScale(start);
    (tool->*row.shake)(button, 0.2f, false);
    std::vector<Vec3> targets;
    double firstTween = -1;
    sim.RunUntil(
        [&] {
          if (auto* t = button->GetComponent<engine::TweenScale>()) {
            if (firstTween < 0) firstTween = sim.time().time;
            // A new step shows as a changed target, so it is recorded once however many frames it
            // lasts. Two equal steps in a row would be taken for one; no row has such a pair.
            if (targets.empty() || !(targets.back() == t->to)) targets.push_back(t->to);
          }
          return !Shaking(*tool, button);
        },
        2);
    ASSERT_EQ(targets.size(), row.factors.size());
    for (std::size_t i = 0; i < targets.size(); ++i)
      EXPECT_TRUE(Near(targets[i], start * row.factors[i])) << "step " << i;
    EXPECT_GE(firstTween, 0.2 - 1e-6) << "nothing moves before the delay";
    // Gives the last tween another 0.2 s to land before the scale is compared with the starting
    // one.
    sim.Step(20);
    EXPECT_TRUE(Near(button->transform().localScale(), start));
  }
}

TEST(ToolShake, TimeScaleZeroStopsScaledShakesOnly) {
  for (bool realtime : {true, false}) {
    SCOPED_TRACE(realtime ? "realtime" : "scaled");
    GameSim game({.fps = 20});
    auto& sim = game.sim();
    MgrTool* tool = App::Tool();
    engine::Object* button = sim.CreateObject("Button");
    sim.time().timeScale = 0;
    tool->ShakeStrong(button, 0.1f, realtime);
    sim.RunFor(2);
    // After two seconds the realtime shake has run its course, while the scaled one is still
    // listed, held in its delay.
    EXPECT_EQ(Shaking(*tool, button), !realtime);
    if (realtime) {
      EXPECT_TRUE(Near(button->transform().localScale(), {1, 1, 1}));
    } else {
      // The delay never ended, so no step has begun.
      EXPECT_EQ(button->GetComponent<engine::TweenScale>(), nullptr);
    }
    // Letting time run again must carry the held shake through to its end and out of the list.
    sim.time().timeScale = 1;
    sim.RunFor(2);
    EXPECT_FALSE(Shaking(*tool, button));
  }
}

TEST(ToolShake, ResetEmptiesTheListButKeepsTheGuard) {
  GameSim game({.fps = 20});
  auto& sim = game.sim();
  MgrTool* tool = App::Tool();
  engine::Object* a = sim.CreateObject("A");
  engine::Object* b = sim.CreateObject("B");
  tool->ShakeStrong(a, 0, false);
  // One frame is only 0.05 s, so the requests after the reset fall well within the half second of
  // the guard.
  sim.Step();
  tool->ResetTools();
  EXPECT_TRUE(tool->ShakeLists().empty());
  EXPECT_EQ(tool->lastShaken(), a);
  tool->ShakeStrong(a, 0, false);
  EXPECT_FALSE(Shaking(*tool, a)) << "0.5 s guard still holds for the last object";
  // Another object is not held back by the guard, which shows that the tool can still shake after
  // a reset.
  tool->ShakeStrong(b, 0, false);
  EXPECT_TRUE(Shaking(*tool, b));
}

TEST(ToolShake, TargetDestroyedMidShakeLeavesTheList) {
  GameSim game({.fps = 20});
  auto& sim = game.sim();
  MgrTool* tool = App::Tool();
  engine::Object* a = sim.CreateObject("A");
  tool->ShakeStrong(a, 0, false);
  // Two frames in, the shake is under way, so the destruction hits a running routine and not one
  // still waiting to start.
  sim.Step(2);
  sim.world().Destroy(a);
  sim.RunFor(1);
  EXPECT_TRUE(tool->ShakeLists().empty());
  // The tool must not hand out a pointer to an object that is gone: the last one shaken reads as
  // null once it is destroyed.
  EXPECT_EQ(tool->lastShaken(), nullptr);
  tool->ShakeStrong(nullptr, 0, false);  // nothing to shake: nothing happens
  EXPECT_TRUE(tool->ShakeLists().empty());
}

// ---- pop, jelly and fly ----------------------------------------------------------------

TEST(ToolTweens, PopScaleReplacesAnyScaleTweenAndComesBack) {
  GameSim game({.fps = 100});
  auto& sim = game.sim();
  MgrTool* tool = App::Tool();
  engine::Object* lever = sim.CreateObject("Lever");
  lever->transform().SetLocalScale({2, 2, 1});
  // A long tween towards a far-off scale. Left in place, it would work against the pop and show up
  // in the count below.
  engine::TweenScale::Begin(*lever, 5, {9, 9, 9});
  tool->PopScale(lever, 0.2f, 1.2f);
  auto tweens = lever->GetComponents<engine::TweenScale>();
  ASSERT_EQ(tweens.size(), 1u) << "the old tween is gone at once";
  // The scale of the moment times 1.2: {2, 2, 1} gives {2.4, 2.4, 1.2}.
  EXPECT_TRUE(Near(tweens[0]->to, {2.4f, 2.4f, 1.2f}));
  EXPECT_TRUE(Near(tweens[0]->from, {2, 2, 1}));
  sim.RunFor(0.05);
  EXPECT_TRUE(Near(lever->GetComponent<engine::TweenScale>()->to, {2.4f, 2.4f, 1.2f}));
  // The two runs add up to 0.12 s, just past the middle of the 0.2 s pop, so the tween found now
  // is the one leading back.
  sim.RunFor(0.07);
  auto* back = lever->GetComponent<engine::TweenScale>();
  EXPECT_TRUE(Near(back->to, {2, 2, 1})) << "the way back starts 0.1 s in";
  EXPECT_GT(back->from.x, 2.0f) << "from wherever the way out had reached";
  EXPECT_LT(back->from.x, 2.4f);
  sim.RunFor(0.5);
  EXPECT_TRUE(Near(lever->transform().localScale(), {2, 2, 1}));
}

TEST(ToolTweens, JellyScaleSquashesFromOneWithoutTheShakeList) {
  GameSim game({.fps = 100});
  auto& sim = game.sim();
  MgrTool* tool = App::Tool();
  engine::Object* rex = sim.CreateObject("Rex");
  // A scale of 3 makes it visible that the jelly starts from 1 and takes no account of the scale
  // the object had.
  rex->transform().SetLocalScale({3, 3, 3});
  tool->JellyScale(rex, false);
  EXPECT_EQ(tool->lastShaken(), rex);
  EXPECT_TRUE(tool->ShakeLists().empty());
  EXPECT_TRUE(Near(rex->GetComponent<engine::TweenScale>()->from, {1, 1, 1}));
  // The jelly is not in the shake list, so the only thing that can refuse this shake is its being
  // the last one shaken, less than 0.5 s ago.
  tool->ShakeNormal(rex, 0, false);
  EXPECT_TRUE(tool->ShakeLists().empty()) << "a jelly counts for the shake guard";
  std::vector<Vec3> targets;
  sim.RunUntil(
      [&] {
        if (auto* t = rex->GetComponent<engine::TweenScale>())
          if (targets.empty() || !(targets.back() == t->to)) targets.push_back(t->to);
        // The tween is looked at only after six targets have been seen, so it is known to exist by
        // then. Its being switched off marks the end of the last step.
        return targets.size() == 6 && !rex->GetComponent<engine::TweenScale>()->enabled();
      },
      2);
  // These are absolute scales, not factors of the object's own 3. Width and height move in
  // opposite directions around 1, by 0.12 twice, 0.07 twice and 0.03 once, before both come to
  // rest at 1.
  const std::vector<Vec3> expected = {{1.12f, 0.88f, 0}, {0.88f, 1.12f, 0}, {1.07f, 0.93f, 0},
                                      {0.93f, 1.07f, 0}, {1.03f, 0.97f, 0}, {1, 1, 0}};
  ASSERT_EQ(targets.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Near(targets[i], expected[i]));
}

TEST(ToolTweens, FlyIntoParentLandsTheItemAndHopsTheOther) {
  GameSim game({.fps = 100});
  auto& sim = game.sim();
  MgrTool* tool = App::Tool();
  engine::Object* basket = sim.CreateObject("Basket");
  // The basket stands away from the origin and from the egg, so a local position of zero at the
  // end can only mean that the egg has landed in it.
  basket->transform().SetLocalPosition({5, 1, 0});
  engine::Object* egg = sim.CreateObject("Egg");
  egg->transform().SetLocalPosition({-3, 4, 0});
  engine::Object* hop = sim.CreateObject("Hop");
  hop->transform().SetLocalPosition({0, 2, 0});
  int done = 0;
  double doneAt = 0;
  const double start = sim.time().time;
  tool->FlyIntoParent(&basket->transform(), egg, hop, 1.5f, 0.4f, 0.1f, [&] {
    ++done;
    doneAt = sim.time().time - start;
  });
  // Starts at the resting height and keeps the highest point seen on any frame. The hop of 1.5
  // should lift it from 2 to about 3.5.
  float highest = 2;
  sim.RunUntil(
      [&] {
        highest = std::max(highest, hop->transform().localPosition().y);
        return done > 0;
      },
      2);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(doneAt, 0.5, 0.03) << "delay plus duration";
  EXPECT_EQ(egg->parent(), basket);
  EXPECT_TRUE(Near(egg->transform().localPosition(), {0, 0, 0}));
  EXPECT_NEAR(highest, 3.5f, 0.05f);
  // A few frames more let the hop settle back at its own height and would reveal a second call of
  // the finishing action.
  sim.Step(5);
  EXPECT_NEAR(hop->transform().localPosition().y, 2, 1e-3);
  EXPECT_EQ(done, 1);
}

// ---- random ----------------------------------------------------------------------------

TEST(ToolRandomExcept, DrawsInTheHalfOpenRangeWithoutTheExcludedValue) {
  GameSim game;
  MgrTool* tool = App::Tool();
  // Of 0 and 1 with 0 excluded only 1 is left, so all 200 draws must give it. The upper bound 2 is
  // not part of the range.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(tool->RandomExcept(0, 2, 0), 1);
  std::vector<int> seen(5, 0);
  // With four values allowed, the chance that 500 even draws miss one of them is too small to
  // matter.
  for (int i = 0; i < 500; ++i) {
    const int v = tool->RandomExcept(0, 5, 2);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    ++seen[static_cast<std::size_t>(v)];
  }
  EXPECT_EQ(seen[2], 0);
  for (int v : {0, 1, 3, 4}) EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << v;
}

TEST(ToolRandomExcept, ARangeWithNoOtherValueIsAnErrorNotAHang) {
  struct Row {
    int minimum, maximum, excluded;
  };
  // Three ways to have nothing to draw: the only value is excluded, the range is empty, or its
  // bounds are reversed. Drawing again until a value fits would not end here, so the minimum comes
  // back, with an error logged.
  for (Row row : {Row{3, 4, 3}, Row{5, 5, 1}, Row{7, 2, 0}}) {
    GameSim game;
    MgrTool* tool = App::Tool();
    EXPECT_EQ(tool->RandomExcept(row.minimum, row.maximum, row.excluded), row.minimum);
    // CountLogged leaves out what is written while the log is off, whereas logLines() keeps it.
    // The error is therefore searched for in the lines.
    EXPECT_EQ(game.sim().CountLogged(LogType::Error), 0u) << "the release log is off";
    EXPECT_TRUE(std::any_of(game.sim().logLines().begin(), game.sim().logLines().end(),
                            [](const auto& l) { return l.type == LogType::Error; }));
  }
  GameSim game;
  EXPECT_EQ(App::Tool()->RandomExcept(3, 4, 9), 3) << "one value, and it is allowed";
}

// ---- gesture switches ------------------------------------------------------------------

TEST(ToolGesture, SwitchesOnlyWhenAskedAndNeeded) {
  GameSim game;
  auto& sim = game.sim();
  MgrTool* tool = App::Tool();
  tool->DisableGestureInput(true);  // no recogniser: nothing happens
  tool->EnableGestureInput(true);
  auto* gesture = sim.CreateObject("Gesture")->AddComponent<engine::GestureInput>();
  // The flag says whether the switch is wanted at all: with false the recogniser keeps its state,
  // whichever of the two methods is called.
  tool->DisableGestureInput(false);
  EXPECT_TRUE(gesture->enabled());
  tool->DisableGestureInput(true);
  EXPECT_FALSE(gesture->enabled());
  // Disabling twice must be harmless, and a single enable further down must be enough to undo
  // both.
  tool->DisableGestureInput(true);
  EXPECT_FALSE(gesture->enabled());
  tool->EnableGestureInput(false);
  EXPECT_FALSE(gesture->enabled());
  tool->EnableGestureInput(true);
  EXPECT_TRUE(gesture->enabled());
}

// ---- files -----------------------------------------------------------------------------

TEST(ToolReadFile, ReturnsTheWholeFileAndLogsItsPathAndSize) {
  GameSim game;
  auto& sim = game.sim();
  const std::string path = TOOL_FIXTURES "four_bytes.bin";
  const std::vector<std::uint8_t> bytes = App::Tool()->ReadFileBytes(path);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'R', 'E', 'X', '\n'}));
  // The path and the size are two separate log lines, and the size is written as a bare number.
  EXPECT_TRUE(Wrote(sim, LogType::Log, " texture path:   " + path));
  EXPECT_TRUE(Wrote(sim, LogType::Log, "4"));
}

TEST(ToolReadFile, MissingOrUnreadableGivesAnErrorAndNothing) {
  const std::string missing = TOOL_FIXTURES "no_such_picture.png";
  // The folder exists but has no bytes to read as a file, so a check for existence alone would let
  // it through.
  const std::string folder = TOOL_FIXTURES;
  for (const std::string& path : {missing, folder}) {
    SCOPED_TRACE(path);
    // The debug model leaves the log on, so CountLogged sees the error here, unlike in the release
    // model that the other tests run under.
    GameSim game({.overrides = {.exportModel = game::ExportModel::Debug}});
    auto& sim = game.sim();
    // Starts with one byte in it, so that an empty vector afterwards must have come from the call.
    std::vector<std::uint8_t> bytes = {1};
    EXPECT_NO_THROW(bytes = App::Tool()->ReadFileBytes(path));
    EXPECT_TRUE(bytes.empty());
    ASSERT_EQ(sim.CountLogged(LogType::Error), 1u);
    const auto& lines = sim.logLines();
    const auto error = std::find_if(lines.begin(), lines.end(),
                                    [](const auto& l) { return l.type == LogType::Error; });
    EXPECT_NE(error->message.find(path), std::string::npos) << error->message;
  }
}

// ---- URL building and result routing --------------------------------------------------

TEST(ToolQuery, UrlTable) {
  using F = engine::HttpFields;
  struct Row {
    std::optional<F> query;
    std::string url;
  };
  const std::string base = "https://ads.example.org/ad2/AdConfig.json";
  // A query that is present but empty still adds the "?", unlike no query at all. Pairs keep the
  // order given, names are encoded like values, and text beyond ASCII is encoded byte by byte as
  // UTF-8, so the two characters of the "lang" row become six escapes. Letters, digits and the
  // signs . _ - ~ stay as they are.
  const Row rows[] = {
      {std::nullopt, base},
      {F{}, base + "?"},
      {F{{"a", "1"}, {"b", "2"}}, base + "?a=1&b=2&"},
      {F{{"b", "2"}, {"a", "1"}}, base + "?b=2&a=1&"},
      {F{{"name", "T Rex & friends"}}, base + "?name=T%20Rex%20%26%20friends&"},
      {F{{"k=y", "a/b?c#d"}}, base + "?k%3Dy=a%2Fb%3Fc%23d&"},
      {F{{"lang", "恐龙"}}, base + "?lang=%E6%81%90%E9%BE%99&"},
      {F{{"v", "1.2_x-y~"}}, base + "?v=1.2_x-y~&"},
  };
  for (const Row& row : rows) EXPECT_EQ(MgrTool::QueryUrl(base, row.query), row.url);
}

TEST(ToolQuery, RouteResultTable) {
  using O = std::optional<std::string>;
  struct Row {
    O error, text;
    std::string successGot, failureGot;
  };
  // An error goes to the failure action. Without one, a text counts as success even when it is
  // empty, and only a missing text turns into a failure with a fixed message.
  const Row rows[] = {
      {O("HTTP 500 from x"), std::nullopt, "-", "HTTP 500 from x"},
      {std::nullopt, O(""), "", "-"},
      {std::nullopt, O("ok"), "ok", "-"},
      {std::nullopt, std::nullopt, "-", "服务器返回数据为空！"},
  };
  for (const Row& row : rows) {
    // The dash stands for "not called", which keeps an action that was handed an empty string
    // apart from one that was left alone.
    std::string success = "-", failure = "-";
    MgrTool::RouteResult(
        row.error, row.text, [&](const std::string& t) { success = t; },
        [&](const std::string& e) { failure = e; });
    EXPECT_EQ(success, row.successGot);
    EXPECT_EQ(failure, row.failureGot);
    // Missing actions are skipped.
    MgrTool::RouteResult(row.error, row.text, nullptr, nullptr);
  }
}

}  // namespace
