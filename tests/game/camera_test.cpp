// The level camera's follower and borders, the smoothed follower with its aspect correction,
// and the object put at the screen's right edge.
#include <gtest/gtest.h>

#include "GameSim.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Sim.h"
#include "engine/ui/Tweeners.h"
#include "src/dinosaurs/BorderLimit.h"
#include "src/dinosaurs/CameraFollow.h"
#include "src/dinosaurs/FollowTarget.h"

namespace {

using engine::Object;
using engine::Vec3;
using engine::testing::Sim;
using game::CameraFollow;
using game::FollowTarget;

/// A main camera on a 16:9 screen and a target to follow.
struct CameraWorld {
  // At 20 frames a second one Step is 0.05 s, so RunFor(1) covers about twenty frames.
  Sim sim{{.fps = 20}};
  Object* camera;
  Object* rex;
  CameraWorld() {
    camera = sim.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    // Half the view's height in world units. At 16:9 half the width is 5 * 16 / 9 = 8.89, the
    // figure the edge and aspect checks below rest on.
    camera->AddComponent<engine::Camera>()->orthographicSize = 5;
    camera->transform().SetPosition({0, 0, -10});
    rex = sim.CreateObject("T-Rex");
  }
  FollowTarget* Follow() {
    auto* f = camera->AddComponent<FollowTarget>();
    f->target = engine::Ref<Object>(rex);
    f->borderLimit = true;
    // The camera may stand at x from -5 to 30 and y from -1 to 4. Tests that expect plain
    // following keep their targets inside this box, or the clamp would hide the result.
    f->minBorder = {-5, -1};
    f->maxBorder = {30, 4};
    return f;
  }
};

TEST(FollowTarget, KeepsTheOffsetAndTheCameraDepth) {
  CameraWorld w;
  FollowTarget* f = w.Follow();
  // The offset is added to the target: 10 + 2 = 12 and 1 + 1.5 = 2.5, both inside the borders, so
  // no clamp takes part.
  f->deviation = {2, 1.5f};
  w.rex->transform().SetPosition({10, 1, 0});
  w.sim.Step();
  const Vec3 p = w.camera->transform().position();
  EXPECT_FLOAT_EQ(p.x, 12);
  EXPECT_FLOAT_EQ(p.y, 2.5f);
  EXPECT_FLOAT_EQ(p.z, -10) << "the camera keeps its own depth";
}

TEST(FollowTarget, RunsAfterTheFrameMovedTheTarget) {
  CameraWorld w;
  w.Follow();
  // An update of this frame moves the T-Rex; the camera must see where it ended up.
  struct Mover : engine::Behaviour {
    void Update() override { transform().Translate({1, 0, 0}); }
  };
  // Added after the follower on purpose: a follower working in plain update order could read the
  // position before this move and trail by one unit.
  w.rex->AddComponent<Mover>();
  w.sim.Step(3);
  EXPECT_FLOAT_EQ(w.camera->transform().position().x, w.rex->transform().position().x);
}

TEST(FollowTarget, ATweenedCameraStopsAtTheBorderWhileFollowingIsOff) {
  CameraWorld w;
  FollowTarget* f = w.Follow();
  f->isFollow = false;
  // The tween ends after 0.5 s and the run lasts 1 s, so its goal of 50 is reached and cut to the
  // border's 30. Had following been on, the camera would have gone to the T-Rex at 0.
  engine::TweenPosition::Begin(*w.camera, 0.5f, {50, 0, -10});
  w.sim.RunFor(1);
  EXPECT_FLOAT_EQ(w.camera->transform().position().x, 30);
  EXPECT_FLOAT_EQ(w.rex->transform().position().x, 0) << "nothing followed";
}

TEST(FollowTarget, WithoutATargetTheCameraStaysButIsStillClamped) {
  CameraWorld w;
  FollowTarget* f = w.Follow();
  f->target = {};
  // x 7 lies within the borders and must stay; y 9 is over the maximum of 4 and must be cut.
  w.camera->transform().SetPosition({7, 9, -10});
  w.sim.Step();
  const Vec3 p = w.camera->transform().position();
  EXPECT_FLOAT_EQ(p.x, 7);
  EXPECT_FLOAT_EQ(p.y, 4);
}

TEST(FollowTarget, ClampTable) {
  struct Case {
    bool limit;
    engine::Vec2 min, max, in, out;
  };
  // In the crossed rows a value that meets the first tested border stops there, equality included:
  // x 5 stays at the minimum 5 though the maximum is 2. Only x 6 gets past the minimum and is then
  // cut to 2.
  const Case cases[] = {
      {true, {0, 0}, {10, 5}, {-3, -2}, {0, 0}},
      {true, {0, 0}, {10, 5}, {12, 7}, {10, 5}},
      {true, {0, 0}, {10, 5}, {4, 3}, {4, 3}},
      {false, {0, 0}, {10, 5}, {12, -7}, {12, -7}},
      // Crossed borders: x tests the minimum first, y the maximum first.
      {true, {5, 3}, {2, 1}, {4, 2}, {5, 1}},
      {true, {5, 3}, {2, 1}, {6, 0}, {2, 3}},
      {true, {5, 3}, {2, 1}, {5, 1}, {5, 1}},
  };
  CameraWorld w;
  FollowTarget* f = w.Follow();
  // With following off, Step returns its input after the clamp alone, so the T-Rex's position
  // cannot affect the table.
  f->isFollow = false;
  for (const Case& c : cases) {
    f->borderLimit = c.limit;
    f->minBorder = c.min;
    f->maxBorder = c.max;
    const Vec3 p = f->Step({c.in.x, c.in.y, -10});
    EXPECT_FLOAT_EQ(p.x, c.out.x) << c.in.x << "," << c.in.y;
    EXPECT_FLOAT_EQ(p.y, c.out.y) << c.in.x << "," << c.in.y;
    EXPECT_FLOAT_EQ(p.z, -10);
  }
}

/// A camera follower whose fields are set before it wakes, as content does.
CameraFollow* MakeCameraFollow(CameraWorld& w, engine::Vec2 min, engine::Vec2 max) {
  // Switched off so that adding the component does not wake it yet. Waking decides `bounded` and
  // narrows the x bounds, so it needs the final fields; afterwards the bounds may differ from the
  // arguments.
  w.camera->SetActive(false);
  auto* c = w.camera->AddComponent<CameraFollow>();
  c->m_MinXAndY = min;
  c->m_MaxXAndY = max;
  c->m_Target = engine::Ref<Object>(w.rex);
  w.camera->SetActive(true);
  return c;
}

TEST(CameraFollow, ASixteenByNineScreenNarrowsTheXBounds) {
  CameraWorld w;
  CameraFollow* c = MakeCameraFollow(w, {-10, -2}, {40, 6});
  ASSERT_TRUE(c->bounded);
  // Half the width is 8.89 at 16:9 and 6.67 at 4:3. Moving each bound inwards by the difference
  // keeps the outermost visible x the same: -10 - 6.67 and -7.78 - 8.89 are both -16.67.
  const float d = (16.0f / 9.0f - 4.0f / 3.0f) * 5;
  EXPECT_NEAR(d, 2.22f, 0.01f);
  EXPECT_NEAR(c->m_MinXAndY.x, -10 + d, 1e-4);
  EXPECT_NEAR(c->m_MaxXAndY.x, 40 - d, 1e-4);
  EXPECT_FLOAT_EQ(c->m_MinXAndY.y, -2) << "y bounds are left alone";
  EXPECT_FLOAT_EQ(c->m_MaxXAndY.y, 6);
}

TEST(CameraFollow, BothBoundsZeroNeverClamp) {
  CameraWorld w;
  CameraFollow* c = MakeCameraFollow(w, {0, 0}, {0, 0});
  EXPECT_FALSE(c->bounded);
  EXPECT_FLOAT_EQ(c->m_MaxXAndY.x, 0) << "no correction without bounds";
  // The last argument is the run's time in seconds; 5 is late enough for the camera to land on the
  // target at once.
  const Vec3 p = c->Step({0, 0, -10}, {-500, 800, 0}, 5);
  EXPECT_FLOAT_EQ(p.x, -500);
  EXPECT_FLOAT_EQ(p.y, 800);
  w.sim.RunFor(1.5);  // past the easing of the run's first second
  w.rex->transform().SetPosition({123, -45, 0});
  w.sim.Step();
  EXPECT_FLOAT_EQ(w.camera->transform().position().x, 123);
  EXPECT_FLOAT_EQ(w.camera->transform().position().y, -45);
}

TEST(CameraFollow, EasesOnlyWhileTheRunIsYoungThenSitsOnTheTargetPlusOffsets) {
  CameraWorld w;
  CameraFollow* c = MakeCameraFollow(w, {0, 0}, {0, 0});
  c->m_XSmooth = 1;
  c->m_YSmooth = 2;
  c->m_XOffset = 1;
  c->m_YOffset = -1;
  // The share of the way covered is smoothing times run time: 1 * 0.25 gives x 2.5, 2 * 0.25 gives
  // y 5. Offsets come on top uneased; easing towards 11 would give x 2.75 instead of 3.5.
  const Vec3 early = c->Step({0, 0, -10}, {10, 10, 0}, 0.25);
  EXPECT_FLOAT_EQ(early.x, 2.5f + 1);
  EXPECT_FLOAT_EQ(early.y, 5 - 1);
  const Vec3 late = c->Step({0, 0, -10}, {10, 10, 0}, 30);
  EXPECT_FLOAT_EQ(late.x, 11) << "a factor above 1 counts as 1";
  EXPECT_FLOAT_EQ(late.y, 9);
  EXPECT_FLOAT_EQ(late.z, -10);
}

TEST(CameraFollow, WhereTheBoundsConflictTheMinimumWins) {
  CameraWorld w;
  CameraFollow* c = MakeCameraFollow(w, {0, 0}, {0, 0});
  // Set by hand after waking, so the crossed bounds below are used as written, without the aspect
  // correction.
  c->bounded = true;
  c->m_MinXAndY = {5, 3};
  c->m_MaxXAndY = {2, 1};
  // x 4 is both under the minimum 5 and over the maximum 2, and ends at 5. y goes to its minimum
  // too, unlike in FollowTarget, where the maximum wins for y.
  const Vec3 p = c->Step({0, 0, -10}, {4, 2, 0}, 10);
  EXPECT_FLOAT_EQ(p.x, 5);
  EXPECT_FLOAT_EQ(p.y, 3);
}

TEST(BorderLimit, StandsAtTheRightEdgeOfTheScreen) {
  CameraWorld w;
  w.camera->transform().SetPosition({3, 1, -10});
  Object* edge = w.sim.CreateObject("Edge");
  edge->transform().SetPosition({0, 2, 5});
  // The position is read with no Step in between, so the object must be placed as soon as the
  // component is added. Its x becomes 3 + 8.89 = 11.89, and its z goes from 5 to 0.
  edge->AddComponent<game::BorderLimit>();
  const Vec3 p = edge->transform().position();
  EXPECT_NEAR(p.x, 3 + 5 * 16.0f / 9.0f, 1e-3);
  EXPECT_FLOAT_EQ(p.y, 2) << "keeps its height";
  EXPECT_FLOAT_EQ(p.z, 0);
}

}  // namespace
