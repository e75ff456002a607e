// Tween components at 4 frames a second (0.25 s a frame): exact values at frame boundaries.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/ui/Tweeners.h"
#include "engine/ui/UIWidgets.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Drives tween components through a simulated world and compares the transform, alpha or colour
// they write with exact values. A test builds a fresh world, starts a tween through Begin or by
// adding the component and setting its fields, then steps whole frames and reads the result. A
// tween of 1 s advances by a quarter a step, which keeps the expected numbers simple.
struct TweenWorld {
  engine::testing::Sim sim{SimAt(4)};
  Object* o = sim.CreateObject("Thing");
};

TEST(TweenComponents, BeginStartsFromTheCurrentValue) {
  TweenWorld w;
  w.o->transform().SetLocalPosition({1, 2, 0});
  auto* t = TweenPosition::Begin(*w.o, 1, {5, 2, 0});
  EXPECT_EQ(t->from, Vec3(1, 2, 0));
  // Two frames are 0.5 s of 1 s, so x is halfway from 1 to 5: 3.
  w.sim.Step(2);
  EXPECT_EQ(w.o->transform().localPosition(), Vec3(3, 2, 0));
  w.sim.Step(2);
  EXPECT_EQ(w.o->transform().localPosition(), Vec3(5, 2, 0));
  EXPECT_FALSE(t->enabled());  // a Once tween switches itself off at the end

  // Again from where it is now; the same component is reused.
  EXPECT_EQ(TweenPosition::Begin(*w.o, 0.5f, {5, 0, 0}), t);
  // One frame is half of 0.5 s, so y is halfway from 2 to 0.
  w.sim.Step(1);
  EXPECT_EQ(w.o->transform().localPosition(), Vec3(5, 1, 0));

  TweenRotation::Begin(*w.o, 0, 45);  // no duration: there at once
  EXPECT_FLOAT_EQ(w.o->transform().localRotation(), 45.0f);
}

TEST(TweenComponents, IgnoreTimeScaleRunsAtTimeScaleZeroOthersDoNot) {
  TweenWorld w;
  Object* other = w.sim.CreateObject("Other");
  auto* real = TweenScale::Begin(*w.o, 1, {3, 3, 1});
  real->ignoreTimeScale = true;
  auto* scaled = TweenRotation::Begin(*other, 1, 90);
  scaled->ignoreTimeScale = false;
  // Set before the first step, so the scaled tween gets no time at all. The later single frame
  // gives it 90 * 0.25 = 22.5, with nothing caught up from the stop.
  w.sim.time().timeScale = 0;
  w.sim.Step(2);
  EXPECT_EQ(w.o->transform().localScale(), Vec3(2, 2, 1));
  EXPECT_FLOAT_EQ(other->transform().localRotation(), 0.0f);
  w.sim.time().timeScale = 1;
  w.sim.Step(1);
  EXPECT_FLOAT_EQ(other->transform().localRotation(), 22.5f);
}

TEST(TweenComponents, PingPongReversesAndLoopWraps) {
  TweenWorld w;
  auto* t = w.o->AddComponent<TweenRotation>();
  t->from = 0;
  t->to = 100;
  t->style = TweenStyle::PingPong;
  std::vector<float> seen;
  for (int i = 0; i < 7; ++i) {
    w.sim.Step();
    seen.push_back(w.o->transform().localRotation());
  }
  EXPECT_EQ(seen, (std::vector<float>{25, 50, 75, 100, 75, 50, 25}));
  EXPECT_EQ(t->direction(), -1);

  Object* l = w.sim.CreateObject("Looper");
  auto* loop = l->AddComponent<TweenRotation>();
  loop->to = 100;
  loop->style = TweenStyle::Loop;
  // Five frames are 1.25 s: the loop drops the full pass and shows the remaining quarter, 25 of
  // 100.
  w.sim.Step(5);
  EXPECT_FLOAT_EQ(l->transform().localRotation(), 25.0f);
}

TEST(TweenComponents, PingPongOfAlmostNoDurationStaysWithinItsEnds) {
  // A frame is then billions of bounces: counted by their period, not walked one by one.
  const float durations[] = {0, 1e-30f, 1e-45f, std::numeric_limits<float>::quiet_NaN()};
  for (float duration : durations) {
    TweenWorld w;
    auto* t = w.o->AddComponent<TweenRotation>();
    t->from = 0;
    t->to = 100;
    // 0.25 s divided by 1e-45f overflows a float to infinity, and NaN spreads through arithmetic.
    // The range checks below also fail on a NaN rotation, since comparisons with NaN are false.
    t->duration = duration;
    t->style = TweenStyle::PingPong;
    for (int i = 0; i < 3; ++i) {
      w.sim.Step();
      const float r = w.o->transform().localRotation();
      EXPECT_GE(r, 0) << duration;
      EXPECT_LE(r, 100) << duration;
    }
  }
}

TEST(TweenComponents, SwitchedOffStopsWhereItIsAndReverseGoesBack) {
  TweenWorld w;
  auto* t = TweenPosition::Begin(*w.o, 1, {4, 0, 0});
  int finished = 0;
  t->onFinished += [&] { ++finished; };
  w.sim.Step(1);
  t->SetEnabled(false);
  w.sim.Step(3);
  EXPECT_FLOAT_EQ(w.o->transform().localPosition().x, 1.0f);
  // Goes on from x = 1 rather than starting over: three more frames bring it to 4.
  t->PlayForward();
  w.sim.Step(3);
  EXPECT_FLOAT_EQ(w.o->transform().localPosition().x, 4.0f);
  EXPECT_EQ(finished, 1);
  t->PlayReverse();
  w.sim.Step(2);
  EXPECT_FLOAT_EQ(w.o->transform().localPosition().x, 2.0f);
  t->ResetToBeginning();  // the beginning of the reverse is the end
  EXPECT_FLOAT_EQ(w.o->transform().localPosition().x, 4.0f);
}

TEST(TweenComponents, DelayEasingAlphaAndColour) {
  TweenWorld w;
  auto* sprite = w.o->AddComponent<UISprite>();
  auto* fade = TweenAlpha::Begin(*w.o, 1, 0);
  fade->delay = 0.5f;
  // The delay was set after Begin, so the tween is reset before any frame runs. Two frames use up
  // the 0.5 s and the third fades by a quarter.
  fade->ResetToBeginning();
  w.sim.Step(2);
  EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
  w.sim.Step(1);
  EXPECT_FLOAT_EQ(sprite->alpha(), 0.75f);

  Object* p = w.sim.CreateObject("Panel");
  auto* panel = p->AddComponent<UIPanel>();
  TweenAlpha::Begin(*p, 0.5f, 0.2f)->method = Ease::InQuad;
  w.sim.Step(1);
  // One frame is half of 0.5 s, which InQuad squares to 0.25: a quarter of the way from 1 to 0.2
  // is 0.8.
  EXPECT_FLOAT_EQ(panel->alpha, 1.0f - 0.8f * 0.25f);

  Object* c = w.sim.CreateObject("Tinted");
  auto* tinted = c->AddComponent<UISprite>();
  TweenColor::Begin(*c, 1, Color(0, 0, 0, 1));
  w.sim.Step(2);
  EXPECT_EQ(tinted->color, Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace physics_test
