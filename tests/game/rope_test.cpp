// The rope drawn through its links, and cutting it: the end falls free, the line fades out and
// the rope goes. Also the built-level rope description's defaults.

#include <gtest/gtest.h>

#include <vector>

#include "GameSim.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/render/LineRenderer.h"
#include "src/mechanisms/MyRope.h"
#include "src/mechanisms/Rope.h"

namespace {

using engine::Vec2;
using engine::Vec3;

/// A rope of `links` links hanging from a fixed point at (0, 5), a link every 0.5 units
/// downwards, each hinged to the one above (the first to the world).
engine::Object* MakeRope(engine::testing::Sim& sim, int links) {
  engine::Object* rope = sim.CreateObject("Rope");
  rope->AddComponent<engine::LineRenderer>();
  engine::Rigidbody2D* above = nullptr;
  for (int i = 0; i < links; ++i) {
    engine::Object* link = sim.CreateObject("Link" + std::to_string(i), rope);
    link->transform().SetPosition({0, 5 - 0.5f * static_cast<float>(i), 0});
    auto* body = link->AddComponent<engine::Rigidbody2D>();
    link->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.5f});
    auto* hinge = link->AddComponent<engine::HingeJoint2D>();
    hinge->SetAnchor({0, 0.25f});
    if (above) hinge->SetConnectedBody(above);
    above = body;
  }
  rope->AddComponent<game::MyRope>();
  return rope;
}

TEST(MyRope, TheLineRunsThroughEveryLinkAndFollowsThem) {
  gametest::GameSim game;
  engine::testing::Sim& sim = game.sim();
  engine::Object* rope = MakeRope(sim, 4);
  sim.Step();
  auto* line = rope->GetComponent<engine::LineRenderer>();
  auto* my = rope->GetComponent<game::MyRope>();
  EXPECT_EQ(line->sortingOrder, 40);
  EXPECT_FLOAT_EQ(line->startWidth, 0.3f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.3f);
  ASSERT_EQ(line->points.size(), 4u);
  ASSERT_EQ(my->chains().size(), 4u);
  // A sideways push swings the chain: every vertex keeps up with its link.
  rope->transform().GetChild(3)->object().GetComponent<engine::Rigidbody2D>()->SetVelocity({4, 0});
  sim.RunFor(0.5);
  for (int i = 0; i < 4; ++i) {
    const Vec2 link = rope->transform().GetChild(i)->position().xy();
    EXPECT_NEAR(line->points[static_cast<std::size_t>(i)].x, link.x, 1e-4) << i;
    EXPECT_NEAR(line->points[static_cast<std::size_t>(i)].y, link.y, 1e-4) << i;
  }
  EXPECT_GT(line->points[3].x, 0.05f);
}

TEST(MyRope, ACutRopeDropsItsEndFadesForAboutASecondAndGoes) {
  gametest::GameSim game;
  engine::testing::Sim& sim = game.sim();
  engine::Object* rope = MakeRope(sim, 4);
  sim.RunFor(0.2);
  engine::Object* end = &rope->transform().GetChild(3)->object();
  const engine::Ref<engine::Object> endRef(end);
  const engine::Ref<engine::Object> ropeRef(rope);
  const float endY = end->transform().position().y;
  auto* line = rope->GetComponent<engine::LineRenderer>();
  rope->GetComponent<game::MyRope>()->StartCut();

  auto* hinge = end->GetComponent<engine::HingeJoint2D>();
  EXPECT_FALSE(hinge->enabled());
  EXPECT_EQ(hinge->connectedBody(), nullptr);
  EXPECT_NEAR(line->startColor.a, 0.9f, 1e-5);
  EXPECT_FLOAT_EQ(line->endColor.r, 0.5f);

  const double cutAt = sim.time().time;
  std::vector<float> alphas;
  while (ropeRef && sim.time().time - cutAt < 3) {
    alphas.push_back(line->startColor.a);
    // The end falls under physics while the line fades.
    if (sim.time().time - cutAt > 0.5) {
      EXPECT_LT(endRef->transform().position().y, endY - 0.3f);
    }
    sim.Step();
  }
  EXPECT_FALSE(ropeRef);
  const double gone = sim.time().time - cutAt;
  EXPECT_GE(gone, 1.0);
  EXPECT_LE(gone, 1.25);
  // Fading only ever goes down, a tenth a step.
  for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1] + 1e-6f);
}

TEST(MyRope, CuttingARopeWithoutLinksWarnsFadesAndGoes) {
  gametest::GameSim game;
  engine::testing::Sim& sim = game.sim();
  engine::Object* rope = MakeRope(sim, 0);
  const engine::Ref<engine::Object> ropeRef(rope);
  auto* my = rope->GetComponent<game::MyRope>();
  my->StartCut();  // before its first frame, too
  my->StartCut();  // a second cut while fading changes nothing
  EXPECT_TRUE(sim.RunUntil([&] { return !ropeRef; }, 2));
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 1u);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 0u);
}

TEST(Rope, StartsWithTheDescriptionLevelsAreBuiltFrom) {
  game::Rope rope;
  EXPECT_EQ(rope.SegmentsMode, game::RopeSegmentsMode::RoundRobin);
  EXPECT_EQ(rope.OverflowMode, game::RopeOverflowMode::Round);
  EXPECT_TRUE(rope.useBendLimit);
  EXPECT_EQ(rope.bendLimit, 45);
  EXPECT_TRUE(rope.EnablePhysics);
  EXPECT_EQ(rope.nodes, (std::vector<Vec3>{{-3, 0, 0}, {3, 0, 0}}));
}

}  // namespace
