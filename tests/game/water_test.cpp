// The spring-node water: its surface step (held ends, the active window, idle waves, the spread
// at the window's edges), its layout for every shape, the refusals of bad content, splashes and
// floating bodies over the built content.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "GalleryLevel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/render/ParticleSystem.h"
#include "src/dinosaurs/FollowTarget.h"
#include "src/mechanisms/FloatingObject.h"
#include "src/mechanisms/Water.h"
#include "src/mechanisms/WaterSurface.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::Water;
using game::WaterShape;
using game::WaterSurface;
using game::WaterTuning;

// ---- the surface alone --------------------------------------------------------------------------

WaterSurface Flat(int edges, WaterTuning tuning = {}, Vec2 size = {10, 2}) {
  // The size is centred on x = 0, so the default 10 wide surface runs from -5 to 5, and `edges`
  // edges make edges + 1 nodes: 20 give 21.
  WaterSurface s;
  s.Build(WaterShape::Rectangle, size, edges, tuning);
  return s;
}

TEST(WaterSurface, TheEndsAreHeldAtRestAndTheHoldFadesOverSixNodes) {
  WaterTuning still;
  // With no tension, damping or spread, the hold at the ends is what moves a raised node back. It
  // scales the offset from rest by i / 6, so node 3 keeps 3/6 of its 1 unit and node 6 keeps all
  // of it.
  still.tension = still.damping = still.spread = 0;
  WaterSurface s = Flat(20, still);
  for (float& y : s.heights()) y += 1;
  s.Step(std::nullopt, 0.02f);
  const int n = s.nodeCount();
  EXPECT_FLOAT_EQ(s.heights()[0], s.tops()[0]);
  EXPECT_FLOAT_EQ(s.heights()[n - 1], s.tops()[n - 1]);
  EXPECT_FLOAT_EQ(s.heights()[3] - s.tops()[3], 0.5f);
  // Node n - 4 is the mirror image of node 3, counted from the far end.
  EXPECT_FLOAT_EQ(s.heights()[n - 4] - s.tops()[n - 4], 0.5f);
  EXPECT_FLOAT_EQ(s.heights()[6] - s.tops()[6], 1.0f);
}

TEST(WaterSurface, TooManyIdleWavesForTheNodesNeverRun) {
  WaterTuning t;
  t.idleWaveNum = 3;  // 30 > 21 nodes
  t.idleWaveForce = 0.5f;
  t.idleWavesSpeed = 20;
  WaterSurface s = Flat(20, t);
  EXPECT_FALSE(s.IdleWavesRun());
  for (int i = 0; i < 100; ++i) s.Step(std::nullopt, 0.02f);
  for (int i = 0; i < s.nodeCount(); ++i) EXPECT_FLOAT_EQ(s.heights()[i], s.tops()[i]) << i;
  t.idleWaveNum = 2;  // 20 <= 21: they run
  WaterSurface moving = Flat(20, t);
  EXPECT_TRUE(moving.IdleWavesRun());
  for (int i = 0; i < 100; ++i) moving.Step(std::nullopt, 0.02f);
  // With 21 nodes and two waves each wave covers 21 / 2 = 10 nodes, so node 10 is where the second
  // one starts. It is also clear of the six eased nodes at either end, which would damp the
  // difference.
  EXPECT_NE(moving.heights()[10], moving.tops()[10]);
}

TEST(WaterSurface, ACameraOutsideTheSpanFreezesTheSurfaceAndOneInsideASmallOneMovesAll) {
  WaterSurface s = Flat(20);  // 21 nodes, fewer than the 200 of the window
  s.Kick(0, -0.5f);
  // Taken after the kick, which changes a velocity and not yet a height, so any later difference
  // comes from a step.
  const std::vector<float> before = s.heights();
  s.Step(-200.0f, 0.02f);  // far left of activeMinX
  EXPECT_EQ(s.firstActive(), 0);
  // An empty window, first == end, means that no node was stepped. The kick stays stored in the
  // velocity and shows once the camera is back at x = 3.
  EXPECT_EQ(s.endActive(), 0);
  EXPECT_EQ(s.heights(), before);
  s.Step(3.0f, 0.02f);
  EXPECT_EQ(s.firstActive(), 0);
  EXPECT_EQ(s.endActive(), s.nodeCount());
  EXPECT_NE(s.heights(), before);
}

TEST(WaterSurface, NodesOutsideTheWindowKeepTheirHeightsAndTheEdgeNeighboursStop) {
  WaterTuning t;
  t.maxActiveNodes = 40;
  WaterSurface s = Flat(400, t, {100, 2});  // 401 nodes 0.25 apart
  for (int i = 0; i < s.nodeCount(); ++i) {
    // The sine makes neighbouring heights differ. On a level surface the spread would have nothing
    // to carry over the window's edges, and the last two checks could not tell it from no spread
    // at all.
    s.heights()[i] += 0.3f * std::sin(0.1f * static_cast<float>(i));
    s.velocities()[i] = 0.01f;
  }
  const std::vector<float> before = s.heights();
  s.Step(0.0f, 0.02f);
  const int first = s.firstActive(), end = s.endActive();
  EXPECT_EQ(end - first, 40);
  // The camera at x = 0 is over node 200, the middle of 401, so a window of 40 centred there
  // covers nodes 180 to 219, with `end` one past the last.
  EXPECT_EQ(first, 180);
  // (The six nodes at either end are always eased towards rest.)
  for (int i = WaterSurface::kHeldEnds; i < s.nodeCount() - WaterSurface::kHeldEnds; ++i) {
    // Nodes 179 and 220 lie just outside the window but take height from the spread of its
    // outermost nodes, so they are left out here and checked below.
    if (i >= first - 1 && i <= end) continue;
    EXPECT_EQ(s.heights()[i], before[i]) << "node " << i;
  }
  // The neighbours just outside stop, though the spread still moved their heights.
  EXPECT_EQ(s.velocities()[first - 1], 0);
  EXPECT_EQ(s.velocities()[end], 0);
  EXPECT_NE(s.heights()[first - 1], before[first - 1]);
  EXPECT_NE(s.heights()[end], before[end]);
}

/// The surface step as first written: every work array made afresh each step.
struct ReferenceSurface {
  // Heights, velocities and rest heights, in the order the test's brace initialiser fills them.
  // Keep this order when adding fields.
  std::vector<float> y, v, top;
  int idleNum = 0;
  // The test copies only the idle settings, so tension, damping and spread here must equal the
  // defaults of WaterTuning or the exact comparison fails.
  float idleForce = 0, idleSpeed = 0, tension = 0.02f, damping = 0.04f, spread = 0.05f;
  float idlePos = 0;
  // The node that got the last idle push. -1 matches no node, so the first step already pushes
  // node 0.
  int lastIdle = -1;

  void Step(float dt) {
    const int n = static_cast<int>(y.size());
    std::vector<float> idle(n, 0.0f);
    // At least ten nodes for each wave. The check for one wave or more also keeps the division
    // below from dividing by zero.
    if (idleNum * 10 <= n && idleNum >= 1 && idleForce > 0) {
      const int p = n / idleNum;
      const float target = static_cast<float>(p - 1);
      const float by = dt * idleSpeed;
      // The clamp keeps a step from running past the span's last node. With 61 nodes, 2 waves and
      // speed 12, p is 30, the target 29 and each step advances 0.02 x 12 = 0.24 nodes.
      idlePos += std::clamp(target - idlePos, -by, by);
      const int k = static_cast<int>(idlePos);
      // A node is pushed once when the wave reaches it, not on each step spent there. At 0.24
      // nodes a step it would otherwise get about four pushes.
      if (k != lastIdle) {
        // The largest index is (p - 1) + (idleNum - 1) x p = idleNum x p - 1, which stays below n.
        // The force is stored negative and the acceleration negates it again, so the node is
        // pushed up.
        for (int j = 0; j < idleNum; ++j) idle[k + j * p] -= idleForce;
        lastIdle = k;
      }
      if (idlePos >= target) idlePos = 0;
    }
    for (int i = 0; i < n; ++i) {
      // The acceleration comes from the height before this step's move, and the height then moves
      // by the old velocity. A node resting 1 above its top therefore keeps its height this step
      // and only gains a velocity of -0.02. Swapping the two updates would change every result.
      const float a = -(tension * (y[i] - top[i]) + v[i] * damping + idle[i]);
      y[i] += v[i];
      v[i] += a;
    }
    for (int pass = 0; pass < 8; ++pass) {
      // All differences of a pass are taken before the second loop moves any height, so the result
      // does not depend on the direction of travel. Heights 0, 1, 0 with a spread of 0.05 become
      // 0.05, 0.9, 0.05: the sum is kept, as what one node gains its neighbour loses.
      std::vector<float> l(n, 0.0f), r(n, 0.0f);
      for (int i = 0; i < n; ++i) {
        if (i > 0) {
          l[i] = spread * (y[i] - y[i - 1]);
          if (i == 0)
            v[i - 1] = 0;
          else
            v[i - 1] += l[i];
        }
        if (i < n - 1) {
          r[i] = spread * (y[i] - y[i + 1]);
          if (i == n - 1)
            v[i + 1] = 0;
          else
            v[i + 1] += r[i];
        }
      }
      for (int i = 0; i < n; ++i) {
        if (i > 0) y[i - 1] += l[i];
        if (i < n - 1) y[i + 1] += r[i];
      }
    }
    // Runs after the spread, so whatever the passes carried into the ends is eased out in the same
    // step. Only heights are eased; the velocities keep their values.
    for (int i = 0; i < 6; ++i) {
      const float f = static_cast<float>(i) / 6;
      y[i] = top[i] + f * (y[i] - top[i]);
      y[n - 1 - i] = top[n - 1 - i] + f * (y[n - 1 - i] - top[n - 1 - i]);
    }
  }
};

TEST(WaterSurface, ReusedWorkArraysGiveTheSameSurfaceAsFreshOnes) {
  WaterTuning t;
  t.idleWaveNum = 2;
  t.idleWaveForce = 0.05f;
  t.idleWavesSpeed = 12;
  WaterSurface s = Flat(60, t);
  // Starts from the built surface's own arrays, so both sides share the same layout and rest
  // heights.
  ReferenceSurface ref{s.heights(), s.velocities(), s.tops()};
  ref.idleNum = t.idleWaveNum;
  ref.idleForce = t.idleWaveForce;
  ref.idleSpeed = t.idleWavesSpeed;
  for (int step = 0; step < 300; ++step) {
    if (step % 37 == 0) {
      // A kick every 37 steps, at places between -3 and 1.9 and so within the span of -5 to 5. It
      // returns the node it hit, and the same push goes to that node of the reference.
      const auto j = s.Kick(-3.0f + 0.1f * static_cast<float>(step % 50), -0.4f);
      ASSERT_TRUE(j.has_value());
      ref.v[*j] += -0.4f;
    }
    // No camera is passed because the reference has no active window and steps every node.
    s.Step(std::nullopt, 0.02f);
    ref.Step(0.02f);
    // Exact equality on purpose: both must do the same float operations in the same order.
    // Regrouping a sum in the surface step can fail here without any visible change in the water.
    ASSERT_EQ(s.heights(), ref.y) << "step " << step;
    ASSERT_EQ(s.velocities(), ref.v) << "step " << step;
  }
}

struct ShapeCase {
  std::string name;
  WaterShape shape;
  Vec2 size;
  int edges;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class WaterShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(WaterShapes, EveryNodeIsFiniteAndTheColumnNeverTurnsInsideOut) {
  const ShapeCase& c = GetParam();
  WaterSurface s;
  std::vector<Vec2> dome;
  // The last argument receives the dome's outline, one point for each node. For the other shapes
  // it must stay empty, which the end of the test checks.
  s.Build(c.shape, c.size, c.edges, {}, &dome);
  ASSERT_EQ(s.nodeCount(), c.edges + 1);
  for (int i = 0; i < s.nodeCount(); ++i) {
    ASSERT_TRUE(std::isfinite(s.tops()[i]) && std::isfinite(s.bottoms()[i])) << "node " << i;
    // The small allowance is for an ellipse's rim, where top and bottom meet and rounding may
    // cross them by a hair.
    EXPECT_LE(s.bottoms()[i], s.tops()[i] + 1e-5f) << "node " << i;
    EXPECT_GE(s.bottoms()[i], -c.size.y / 2 - 1e-4f);
    EXPECT_LE(s.tops()[i], c.size.y / 2 + 1e-4f);
  }
  EXPECT_EQ(dome.size(), c.shape == WaterShape::TopEllipse ? s.nodeCount() : 0u);
}

std::vector<ShapeCase> ShapeCases() {
  const std::pair<WaterShape, const char*> shapes[] = {
      {WaterShape::Rectangle, "rectangle"},
      {WaterShape::BottomEllipse, "bowl"},
      {WaterShape::RightHalfBottomEllipse, "right half bowl"},
      {WaterShape::LeftHalfBottomEllipse, "left half bowl"},
      {WaterShape::TopEllipse, "dome"}};
  // Sizes and counts whose float steps land a hair past the ellipse's edge (the last node of
  // 3.3 x 0.7 with 333 edges and of 7.1 x 0.7 with 77 takes the root of a negative number
  // when worked out plainly), and the smallest and coarsest.
  const std::pair<Vec2, int> sizes[] = {{{3.3f, 0.7f}, 333},   {{7.1f, 0.7f}, 77},
                                        {{0.3f, 0.7f}, 3},     {{1e-3f, 1e-3f}, 9},
                                        {{123.4f, 5.6f}, 333}, {{10, 3}, 1}};
  // Five shapes by six sizes give 30 cases. The name carries the width in thousandths because two
  // sizes share 333 edges and test names must differ within a suite.
  std::vector<ShapeCase> out;
  for (const auto& [shape, name] : shapes)
    for (const auto& [size, edges] : sizes)
      out.push_back({std::string(name) + " " + std::to_string(edges) + " edges " +
                         std::to_string(static_cast<int>(size.x * 1000)),
                     shape, size, edges});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Layout, WaterShapes, ::testing::ValuesIn(ShapeCases()),
                         testsupport::ByName());

// ---- the component over the built content ------------------------------------------------------

/// A water made in the gallery's world, far from its own, with the camera over it.
struct Pool {
  gallerytest::GalleryLevel g;
  Water* water = nullptr;
  engine::Object* object = nullptr;

  explicit Pool(const std::function<void(Water&)>& setUp = nullptr, Vec3 at = {1000, 40, 0}) {
    // Without the level `water` stays null, so tests assert it before use.
    if (!g.ok()) return;
    object = g.sim().CreateObject("Test Water");
    object->transform().SetPosition(at);
    // Kept inactive while the fields are filled in, so that the water first wakes with its final
    // size, edge count and sounds.
    object->SetActive(false);
    water = object->AddComponent<Water>();
    water->m_Size = {12, 3};
    water->m_EdgeCount = 60;
    water->m_SplashRate = 1;
    water->m_SplashAudio = {"switch_plastic"};
    water->m_IntoWaterAudio = "handle_turn";
    // Borrows the splash object of a pool that the level already has, so the test splashes use
    // real particle content.
    if (engine::Transform* splash = g.Find("Start Pool")->transform().Find("Splash"))
      water->m_Splash = engine::Ref<engine::Object>(&splash->object());
    // Runs after the defaults and before activation, so a test can override any of them.
    if (setUp) setUp(*water);
    object->SetActive(true);
    if (engine::Object* cam = g.world().FindWithTag("MainCamera")) {
      // Following is switched off first, otherwise the camera could leave the spot set below. A
      // surface whose camera is outside its span is frozen.
      if (auto* follow = cam->GetComponent<game::FollowTarget>()) follow->isFollow = false;
      cam->transform().SetPosition({at.x, at.y, -10});
    }
    g.RunFor(0.1);
  }
  /// The pool's bottom and sides, so a body that plunges deep (and shoots up again) stays.
  void Basin() {
    // Each wall is 1 thick and set half a unit outwards, so its inner face lies on the water's
    // edge. For the default pool at (1000, 40) the floor's top is y = 38.5 and the sides stand at
    // x = 994 and 1006, reaching up to y = 65.
    const Vec3 at = object->transform().position();
    const Vec2 size = water->m_Size;
    const struct {
      Vec3 at;
      Vec2 size;
    } sides[] = {{{at.x, at.y - size.y / 2 - 0.5f, 0}, {size.x + 2, 1}},
                 {{at.x - size.x / 2 - 0.5f, at.y + 10, 0}, {1, 30}},
                 {{at.x + size.x / 2 + 0.5f, at.y + 10, 0}, {1, 30}}};
    for (const auto& side : sides) {
      engine::Object* o = g.sim().CreateObject("Test Basin");
      o->transform().SetPosition(side.at);
      o->AddComponent<engine::BoxCollider2D>()->SetSize(side.size);
    }
  }
  /// A box of `size` with a floating marker, dropped from `height` over the still surface.
  engine::Object* Drop(float height, float rotation, float density, Vec2 size = {1, 1},
                       bool upright = true) {
    engine::Object* box = g.sim().CreateObject("Test Box");
    const Vec3 at = object->transform().position();
    // TopLine is relative to the water object, hence the added position. `height` is measured to
    // the box's centre, so a 1 high box dropped from 2 starts with its bottom 1.5 above the line.
    box->transform().SetPosition({at.x + 1.3f, at.y + water->TopLine() + height, 0});
    box->transform().SetRotation(rotation);
    box->AddComponent<engine::Rigidbody2D>();
    box->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    auto* f = box->AddComponent<game::FloatingObject>();
    f->m_Size = size;
    f->m_Density = density;
    f->m_FixRotation = upright;
    // No step has run yet, so the caller can still change the marker before the water meets it.
    return box;
  }
};

TEST(Water, AHardImpactKicksItsNodeByTheClampedVelocityAndLivesTheLengthItGives) {
  Pool p;
  ASSERT_TRUE(p.water && p.water->built());
  const int j = 30;
  const float x = p.water->surface().xs()[j];
  // The pool has already run for a moment, so the test measures the change in velocity and not its
  // absolute value.
  const float v0 = p.water->surface().velocities()[j];
  p.water->Splash(x, {0, -100});
  // c_y = -1.5 (clamped at -0.05 x 30): the node drops by 1.2 a step, L = 6.5 s.
  EXPECT_NEAR(p.water->surface().velocities()[j] - v0, -1.2f, 1e-5);
  EXPECT_EQ(p.water->splashCount(), 1);
  EXPECT_FLOAT_EQ(p.water->lastSplashVolume(), 1.0f) << "0.5 x 6.5 is clamped to full volume";
  engine::Transform* clone = p.object->transform().Find("Splash(Clone)");
  ASSERT_NE(clone, nullptr);
  auto* ps = clone->object().GetComponent<engine::ParticleSystem>();
  EXPECT_FLOAT_EQ(ps->startLifetimeMin, 6.5f);
  // With the clamped 1.5 this is 4.75 squared plus 5, or 27.5625.
  EXPECT_FLOAT_EQ(ps->startSpeedMin, std::pow(2.5f * 1.5f + 1, 2.0f) + 5);
  // Off the surface: nothing.
  p.water->Splash(p.water->surface().xs().back() + 1, {0, -100});
  EXPECT_EQ(p.water->splashCount(), 1);
}

struct DropCase {
  const char* name;
  // Height of the box's centre over the top line, tilt in degrees, and density as a share of the
  // water's, so a box of 0.3 floats with 0.3 of its height under.
  float height, rotation, density;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class WaterDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(WaterDrop, ABodyDroppedInSplashesOnceAtMostFullVolumeAndFloatsUprightAtItsDepth) {
  const DropCase& c = GetParam();
  Pool p([](Water& w) { w.m_VelocityScale = {0.15f, 0.15f}; });
  ASSERT_TRUE(p.water && p.water->built());
  p.Basin();
  engine::Object* box = p.Drop(c.height, c.rotation, c.density);
  ASSERT_TRUE(p.g.RunUntil([&] { return p.g.Played("switch_plastic") > 0; }, 4)) << "no splash";
  // Time at which the splash was noticed; the sound of entering the water is compared with it
  // below.
  const double first = p.g.sim().time().unscaledTime;
  // The detectors across the box's width all meet it at once: one sound for the impact.
  p.g.RunFor(0.15);
  EXPECT_EQ(p.g.Played("switch_plastic"), 1u) << "one impact, one splash sound";
  for (const auto* play : p.g.PlaysOf("switch_plastic")) EXPECT_LE(play->volume, 1.0f);
  ASSERT_EQ(p.g.Played("handle_turn"), 1u);
  EXPECT_LE(p.g.PlaysOf("handle_turn").front()->volume, 1.0f);
  // 0.05 x its speed: over 20 units a second comes in at full volume, not louder.
  if (c.height > 20) {
    EXPECT_FLOAT_EQ(p.g.PlaysOf("handle_turn").front()->volume, 1.0f);
  }
  // Entering and splashing belong to one impact, so the entry sound may not come more than 0.2 s
  // before the splash.
  EXPECT_GT(p.g.PlaysOf("handle_turn").front()->startTime, first - 0.2);
  // The drag is light: the bob dies out over some 20 s.
  p.g.RunFor(30);
  auto* body = box->GetComponent<engine::Rigidbody2D>();
  // The remainder folds full turns away: a box that rolled over once and rests at 359 degrees
  // counts as -1, not as 359.
  EXPECT_NEAR(std::remainder(body->rotation(), 360.0f), 0, 1.5) << "not upright";
  EXPECT_NEAR(body->velocity().y, 0, 0.1);
  // At rest the lift equals the weight: k = density, so the box's bottom sits density x its
  // height below the water's top line.
  const float bottom = box->transform().position().y - 0.5f;
  EXPECT_NEAR(p.water->WorldTopLine() - bottom, c.density * 1.0f, 0.05);
  EXPECT_TRUE(p.g.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Heights, WaterDrop,
                         ::testing::Values(DropCase{"low and tilted", 2, 25, 0.5f},
                                           DropCase{"high enough to clamp the volume", 24, -40,
                                                    0.3f},
                                           DropCase{"dense", 4, 0, 0.8f}),
                         testsupport::ByName());

struct RefusalCase {
  const char* name;
  Vec2 size;
  int edges;
  // Whether a surface is still made. An edge count below one is raised to one, while a width or
  // height that is not positive is refused.
  bool builds;
  // Part of the expected message, which must be logged exactly once.
  const char* warning;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class WaterRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WaterRefusal, BadContentIsWarnedAboutAndNeverDividesByZero) {
  const RefusalCase& c = GetParam();
  Pool p([&](Water& w) {
    w.m_Size = c.size;
    w.m_EdgeCount = c.edges;
  });
  ASSERT_TRUE(p.water);
  EXPECT_EQ(p.water->built(), c.builds);
  EXPECT_EQ(p.g.Warnings(c.warning), 1u);
  if (c.builds) {
    // Both 0 and -4 edges end up as one edge, which has two nodes.
    EXPECT_EQ(p.water->surface().nodeCount(), std::max(c.edges, 1) + 1);
  }
  // Splashing, dropping a body and running on must also work on water that refused to build, so
  // these steps are not tied to `builds`.
  p.water->Splash(0, {0, -50});
  p.Drop(2, 10, 0.5f);
  p.g.RunFor(2);
  for (float y : p.water->surface().heights()) EXPECT_TRUE(std::isfinite(y));
  EXPECT_TRUE(p.g.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Content, WaterRefusal,
    ::testing::Values(RefusalCase{"no edges", {12, 3}, 0, true, "edge count 0"},
                      RefusalCase{"negative edges", {12, 3}, -4, true, "edge count -4"},
                      RefusalCase{"no width", {0, 3}, 60, false, "size must be positive"},
                      RefusalCase{"no height", {12, 0}, 60, false, "size must be positive"},
                      RefusalCase{"negative size", {-5, 2}, 60, false, "size must be positive"}),
    testsupport::ByName());

TEST(Water, AMarkerThatCannotFloatIsWarnedAboutOnceAndLeftOut) {
  // Water on a moving (kinematic) body meets static colliders too.
  Pool p([](Water& w) {
    w.object().AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
  });
  ASSERT_TRUE(p.water && p.water->built());
  // No rigid body: a static marker in the water.
  engine::Object* post = p.g.sim().CreateObject("Test Post");
  // The post is 4 high in water 3 deep, so it sticks out half a unit at the top and at the bottom.
  post->transform().SetPosition(p.object->transform().position());
  post->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 4});
  post->AddComponent<game::FloatingObject>();
  // A box that would divide by its density and by its height.
  engine::Object* flat = p.Drop(1, 0, 0, {1, 1});
  engine::Object* thin = p.Drop(1, 0, 0.5f, {1, 1});
  thin->GetComponent<game::FloatingObject>()->m_Size = {1, 0};
  p.g.RunFor(3);
  EXPECT_EQ(p.g.Warnings("has no rigid body"), 1u);
  EXPECT_EQ(p.g.Warnings("needs a positive density and box height"), 2u);
  // Refused markers must not stay in the list of floating bodies, where the lift would be worked
  // out for them.
  EXPECT_TRUE(p.water->bodies().empty());
  for (engine::Object* o : {flat, thin}) {
    // A division by zero in the lift would show up here as an infinite or undefined velocity.
    const Vec2 v = o->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  }
  // Leaving and coming back adds no more warnings.
  post->transform().SetPosition(post->transform().position() + Vec3{0, 30, 0});
  // Gives the physics time to notice that the post has left; without it the move back would not
  // count as a new entry.
  p.g.RunFor(0.2);
  post->transform().SetPosition(p.object->transform().position());
  p.g.RunFor(0.2);
  EXPECT_EQ(p.g.Warnings("has no rigid body"), 1u);
}

}  // namespace
