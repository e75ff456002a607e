// Control always comes back to the player: a jump whose zone goes away mid-air, and walks to
// food, a lever or a rope whose way is blocked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RexFixture.h"
#include "engine/physics/Collider2D.h"
#include "src/dinosaurs/PlayerJump.h"
#include "src/dinosaurs/T_RexControl.h"

namespace {

using rextest::RexLevel;
using Mode = game::RexControlMode;

// The jump ran on the zone's runner: switching the zone off (as a visibility range does off
// screen) ended it mid-air and left the T-Rex without control for good.
TEST(RexControlComesBack, AJumpWhoseZoneIsSwitchedOffMidAirStillEnds) {
  RexLevel level({.rexX = 0});
  ASSERT_TRUE(level.ok());
  engine::Object* zone = level.sim().CreateObject("Jump");
  zone->transform().SetPosition({3, 1.5f, 0});
  auto* box = zone->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1, 3});
  box->SetIsTrigger(true);
  auto* jump = zone->AddComponent<game::PlayerJump>();
  jump->velocity = {6, 9};
  jump->time = 0.5f;
  level.PressAtX(30);
  ASSERT_TRUE(
      level.RunUntil([&] { return level.rex().ActionState() == game::RexAction::Jump; }, 3));
  level.Release();
  zone->SetActive(false);
  EXPECT_TRUE(level.RunUntil([&] { return level.rex().ControlMode() == Mode::PlayerControl; }, 3))
      << "the jump never handed control back";
}

struct Walk {
  const char* name;
  std::function<void(game::T_RexControl&, engine::Object& target, std::function<void()>)> start;
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

class BlockedWalk : public ::testing::TestWithParam<Walk> {};

// A wall between the T-Rex and what it walks to: it pushes on it for a few seconds, then gives
// up, the player steers again and the caller hears it (to make its target tappable again).
TEST_P(BlockedWalk, GivesUpAfterAFewSecondsAndHandsControlBack) {
  RexLevel level({.rexX = 0});
  ASSERT_TRUE(level.ok());
  engine::Object* wall = level.sim().CreateObject("Block");
  wall->transform().SetPosition({5, 2, 0});
  wall->AddComponent<engine::BoxCollider2D>()->SetSize({1, 4});
  engine::Object* target = level.sim().CreateObject("Target");
  target->transform().SetPosition({20, 1, 0});
  int gaveUp = 0;
  GetParam().start(level.rex(), *target, [&] { ++gaveUp; });
  EXPECT_EQ(level.rex().ControlMode(), Mode::SystemControl);
  level.RunFor(game::T_RexControl::kApproachPatience - 0.5);
  EXPECT_EQ(level.rex().ControlMode(), Mode::SystemControl) << "still trying";
  EXPECT_EQ(gaveUp, 0);
  EXPECT_LT(level.X(), 5) << "the wall holds it";
  EXPECT_TRUE(level.RunUntil([&] { return gaveUp == 1; }, 5));
  EXPECT_EQ(level.rex().ControlMode(), Mode::PlayerControl);
  EXPECT_EQ(level.rex().ActionState(), game::RexAction::Idle);
  level.RunFor(5);
  EXPECT_EQ(gaveUp, 1);
  // The player steers again.
  level.PressAtX(-30);
  level.RunFor(0.3);
  EXPECT_LT(level.CommandedVx(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, BlockedWalk,
    ::testing::Values(
        Walk{"Food", [](game::T_RexControl& rex, engine::Object& t,
                        std::function<void()> g) { rex.WalkToEat(&t, 17, 18, std::move(g)); }},
        Walk{"Lever",
             [](game::T_RexControl& rex, engine::Object& t, std::function<void()> g) {
               rex.WalkToSwitch(&t, 501, nullptr, {17, 0.05f}, std::move(g));
             }},
        Walk{"Rope", [](game::T_RexControl& rex, engine::Object& t,
                        std::function<void()> g) { rex.WalkToRope(17, &t, std::move(g)); }}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

}  // namespace
