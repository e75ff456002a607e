// Easing curves and value tweens, with an exact frame time (fps 4: 0.25 s a frame).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/testing/Sim.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

class EveryCurve : public ::testing::TestWithParam<int> {};

TEST_P(EveryCurve, StartsAtZeroEndsAtOne) {
  const Ease ease = static_cast<Ease>(GetParam());
  EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0.0f) << EaseName(ease);
  EXPECT_FLOAT_EQ(Evaluate(ease, 1), 1.0f) << EaseName(ease);
  // Clamped outside 0..1, and continuous near both ends.
  EXPECT_FLOAT_EQ(Evaluate(ease, -1), 0.0f);
  EXPECT_FLOAT_EQ(Evaluate(ease, 2), 1.0f);
  // A curve that jumps at its ends would pass the exact checks at 0 and 1 but fail here. The
  // margin of 0.02 leaves room for curves that start or stop steeply.
  EXPECT_NEAR(Evaluate(ease, 1e-4f), 0.0f, 0.02f) << EaseName(ease);
  EXPECT_NEAR(Evaluate(ease, 1 - 1e-4f), 1.0f, 0.02f) << EaseName(ease);
}

// Range leaves out its end, so the cases run from 0 to kEaseCount - 1. The casts rely on the
// values of Ease being numbered from 0 without gaps.
INSTANTIATE_TEST_SUITE_P(Easing, EveryCurve, ::testing::Range(0, kEaseCount), [](const auto& info) {
  return std::string(EaseName(static_cast<Ease>(info.param)));
});

TEST(Easing, ShapesAtTheMiddle) {
  struct Case {
    Ease ease;
    float at, expected;
  };
  // The values follow from the formulas: InQuad is 0.5 squared, OutQuad is 1 - 0.25, InOutCubic in
  // its first half is 4 * 0.25^3 = 0.0625, and OutSine at the middle is the sine of 45 degrees.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.at), c.expected, 1e-5f) << EaseName(c.ease);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back first
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
}

// A frame of 0.25 s is exact in binary, so frame times add up to the durations without rounding
// and the tests can compare for equality.
engine::testing::SimOptions Fps4() {
  engine::testing::SimOptions o;
  o.fps = 4;
  return o;
}
TweenOptions Options(float delay, bool realTime, Object* target) {
  TweenOptions o;
  o.delay = delay;
  o.realTime = realTime;
  o.target = target;
  return o;
}

TweenOptions Completing(std::function<void()> fn) {
  TweenOptions o;
  o.onComplete = std::move(fn);
  return o;
}

struct TweenSim {
  engine::testing::Sim sim{Fps4()};
  // Refers into sim, so it must stay declared after it: members are initialised in order of
  // declaration.
  Tweens& tweens = sim.services().tweens();
};

TEST(ValueTweens, ValueRunsOverItsDurationThenCompletes) {
  TweenSim t;
  std::vector<float> seen;
  bool done = false;
  t.tweens.Play(tween::Value(0, 10, 1.0f, [&](float v) { seen.push_back(v); }),
                Completing([&] { done = true; }));
  // Four frames cover the second. The fifth shows that a finished tween no longer calls its
  // setter.
  t.sim.Step(5);
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 5, 7.5f, 10}));
  EXPECT_TRUE(done);
  EXPECT_EQ(t.tweens.playing(), 0u);
}

TEST(ValueTweens, MoveByIsRelativeAndSequencesCarryOverTime) {
  TweenSim t;
  Object* o = t.sim.CreateObject("Mover");
  o->transform().SetLocalPosition({1, 2, 0});
  std::vector<std::string> calls;
  t.tweens.Play({tween::MoveBy(*o, Axis::Y, 4, 0.5f), tween::Call([&] { calls.push_back("mid"); }),
                 tween::Interval(0.25f), tween::MoveBy(*o, Axis::X, -1, 0.5f)},
                Completing([&] { calls.push_back("done"); }));
  // The first move takes both frames and ends at y = 2 + 4. The call after it has no duration, so
  // it runs in the same frame.
  t.sim.Step(2);
  EXPECT_EQ(o->transform().localPosition(), Vec3(1, 6, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"mid"}));
  // The interval uses the third frame and the fourth is half of the second move: x = 1 - 0.5.
  t.sim.Step(2);
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, 0.5f);
  t.sim.Step(1);
  EXPECT_EQ(o->transform().localPosition(), Vec3(0, 6, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"mid", "done"}));
}

TEST(ValueTweens, RealTimeRunsAtTimeScaleZeroScaledDoesNot) {
  TweenSim t;
  float scaled = 0, real = 0;
  t.tweens.Play(tween::Value(0, 1, 1, [&](float v) { scaled = v; }));
  t.tweens.Play(tween::Value(0, 1, 1, [&](float v) { real = v; }), Options(0, true, nullptr));
  // Set after both tweens have started, so it is read as they run and not fixed by Play.
  t.sim.time().timeScale = 0;
  t.sim.Step(2);
  EXPECT_FLOAT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST(ValueTweens, DelayTargetAndKill) {
  TweenSim t;
  Object* o = t.sim.CreateObject("Target");
  float v = -1, w = -1;
  t.tweens.Play(tween::Value(0, 1, 1, [&](float x) { v = x; }), Options(0.5f, false, nullptr));
  auto id = t.tweens.Play(tween::Value(0, 1, 2, [&](float x) { w = x; }), Options(0, false, o));
  // After these 0.5 s the second tween, 2 s long and without a delay, stands at 0.25. It reaches
  // 0.375 in the next frame and 0.5 in the one after, its last.
  t.sim.Step(2);
  EXPECT_FLOAT_EQ(v, 0.0f);  // the delay ends exactly at this frame: the start value is set
  t.sim.Step(1);
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_TRUE(t.tweens.IsPlaying(id));
  // Destroyed at the end of the next frame, which still animates it once.
  t.sim.world().Destroy(o);
  t.sim.Step(2);
  EXPECT_FALSE(t.tweens.IsPlaying(id));
  EXPECT_FLOAT_EQ(w, 0.5f);
  // The tween has already ended with its target, so this covers killing an id that no longer
  // plays.
  t.tweens.Kill(id);
}

// The list of tweens changes while it is being advanced: the callback kills a tween and starts
// another. The killed one lasts 10 s, so within these two frames only the Kill can have ended it,
// and a count of 1 shows that the new call ran exactly once.
TEST(ValueTweens, CallbackMayStartAndKillTweens) {
  TweenSim t;
  int second = 0;
  Tweens::Id other = t.tweens.Play(tween::Value(0, 1, 10, [](float) {}));
  t.tweens.Play(tween::Call([&] {
    t.tweens.Kill(other);
    t.tweens.Play(tween::Call([&] { ++second; }));
  }));
  t.sim.Step(2);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(t.tweens.IsPlaying(other));
}

}  // namespace
