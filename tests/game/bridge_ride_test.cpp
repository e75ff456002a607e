// Every platform of the bridge gallery carries the real T-Rex from end to end in its time and
// hands control back at the end; a reversal mid-ride keeps it on the deck; the lever lift.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GalleryLevel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Shapes2D.h"
#include "src/mechanisms/Bridge_Gear.h"
#include "src/mechanisms/Bridge_IceCake.h"
#include "src/mechanisms/Bridge_Metal.h"
#include "src/mechanisms/Bridge_Sliding.h"
#include "src/mechanisms/RiseandfallBridge.h"
#include "src/mechanisms/ScissorLayout.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Vec3;
using gallerytest::GalleryLevel;
using gallerytest::kLate;
using game::RexControlMode;

struct RideCase {
  const char* name;
  const char* bridge;     // the template's root in the gallery
  const char* deck;       // the deck that carries the T-Rex
  float startDx, startY;  // where the T-Rex starts, from the bridge's root
  double seconds;         // from boarding to the hand-back
  float moveX, moveY;     // how far the deck takes it
  const char* loop;       // the sound of the move
  float volume, pitch;
  bool looped;
  const char* end;  // played at the hand-back ("" for none)
};

void PrintTo(const RideCase& c, std::ostream* os) { *os << c.name; }

class BridgeRide : public ::testing::TestWithParam<RideCase> {};

TEST_P(BridgeRide, CarriesTheRexEndToEndInItsTimeAndHandsControlBack) {
  const RideCase& c = GetParam();
  GalleryLevel g;
  ASSERT_TRUE(g.ok());
  engine::Object* root = g.Find(c.bridge);
  ASSERT_NE(root, nullptr);
  const Vec3 origin = root->transform().position();
  g.PutRexAt(origin.x + c.startDx, origin.y + c.startY);
  g.Down();
  ASSERT_TRUE(g.RunUntil([&] { return g.CarriedBy(c.deck); }, 4)) << "never boarded";
  const double t0 = g.Now();
  const Vec3 from = g.RexAt();
  EXPECT_EQ(g.Mode(), RexControlMode::SystemControl);
  EXPECT_EQ(g.rex().ActionState(), game::RexAction::Idle);
  const auto loops = g.PlaysOf(c.loop);
  ASSERT_FALSE(loops.empty());
  EXPECT_FLOAT_EQ(loops.front()->volume, c.volume);
  EXPECT_FLOAT_EQ(loops.front()->pitch, c.pitch);
  EXPECT_EQ(loops.front()->loop, c.looped);
  g.Up();  // a finger lifted on the way changes nothing

  g.RunUntilTime(t0 + c.seconds - kLate);
  EXPECT_TRUE(g.CarriedBy(c.deck)) << "set down early";
  EXPECT_EQ(g.Mode(), RexControlMode::SystemControl);
  g.RunUntilTime(t0 + c.seconds + kLate);
  EXPECT_EQ(g.Carrier(), nullptr) << "still carried";
  EXPECT_EQ(g.Mode(), RexControlMode::PlayerControl);
  // Handed back standing: the ride ends with the control mode only.
  EXPECT_EQ(g.rex().ActionState(), game::RexAction::Idle);
  const Vec3 to = g.RexAt();
  EXPECT_NEAR(to.x - from.x, c.moveX, 0.1);
  EXPECT_NEAR(to.y - from.y, c.moveY, 0.1);
  if (*c.end) EXPECT_EQ(g.Played(c.end), 1u);
  EXPECT_TRUE(g.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Gallery, BridgeRide,
    ::testing::Values(RideCase{"sliding", "Bridge_Sliding", "Bridge_Sliding/Deck", -2, 0, 3.5, 10.3,
                               0, "machine-move-loop", 0.6f, 0.9f, true, "machine-move-end"},
                      RideCase{"hang small deck", "Bridge_Hang", "Bridge_Hang/SmallDeck", -2, 0, 3,
                               0, 2.5f, "machine-move-loop", 0.5f, 0.65f, true, "machine-move-end"},
                      RideCase{"hang big deck", "Bridge_Hang", "Bridge_Hang/BigDeck", 6.6f, 2.5f, 5,
                               0, 3.5f, "machine-move-loop", 0.5f, 0.7f, true, "machine-move-end"},
                      RideCase{"metal", "Bridge_Metal", "Bridge_Metal/Anchor/Deck", -2, 0, 2.5, 0,
                               3, "bridge_change", 1, 0.7f, false, ""},
                      RideCase{"gear", "Bridge_Gear", "Bridge_Gear/Deck", -2, 0, 4, 0, 3,
                               "small_gear_loop", 1, 1, false, ""},
                      RideCase{"rise and fall", "RiseandfallBridge",
                               "RiseandfallBridge/Anchor/Board", -2, 0, 2, 0, 9.5f, "bridge_change",
                               1, 1, false, ""}),
    testsupport::ByName());

// A deck that reverses mid-ride keeps its rider until the reversed move ends: the first move's
// release must not drop it from a deck that is moving again.
TEST(BridgeReversal, ReversingMidRideKeepsTheRexOnTheDeckUntilTheDeckStops) {
  GalleryLevel g;
  ASSERT_TRUE(g.ok());
  const Vec3 origin = g.Find("Bridge_Sliding")->transform().position();
  auto* bridge = g.Get<game::Bridge_Sliding>("Bridge_Sliding");
  ASSERT_NE(bridge, nullptr);
  g.PutRexAt(origin.x - 2, 0);
  g.Down();
  ASSERT_TRUE(g.RunUntil([&] { return g.CarriedBy("Bridge_Sliding/Deck"); }, 4));
  g.Up();
  const double t0 = g.Now();
  const Vec3 start = g.RexAt();
  g.RunUntilTime(t0 + 1.5);
  // The T-Rex steps into the deck's other trigger: the way back is asked for at once.
  engine::Transform& rt = g.rexObject().transform();
  const float boardedAt = rt.localPosition().x;
  rt.SetLocalPosition({-2.0f, rt.localPosition().y, 0});
  ASSERT_TRUE(g.RunUntil([&] { return bridge->state == game::SlidingState::Left; }, 0.5))
      << "the reversal was not taken";
  const double reversedAt = g.Now();
  g.RunUntilTime(t0 + 3.5 + kLate);
  EXPECT_TRUE(g.CarriedBy("Bridge_Sliding/Deck")) << "the first release dropped it mid-ride";
  EXPECT_EQ(g.Mode(), RexControlMode::SystemControl);
  g.RunUntilTime(reversedAt + 3.5 + kLate);
  EXPECT_EQ(g.Carrier(), nullptr);
  EXPECT_EQ(g.Mode(), RexControlMode::PlayerControl);
  // The deck is back where it started, the T-Rex on it where it stepped to.
  EXPECT_NEAR(g.RexAt().x, start.x + (-2.0f - boardedAt), 0.05);
  EXPECT_EQ(g.Played("machine-move-end"), 1u);
}

// The metal deck goes down when the T-Rex leaves it at the top, not before; its jump zones
// show only while it is down. The gear deck goes down the same way, the gears turning back.
TEST(BridgeReturn, MetalDeckSinksOnceLeftAndItsJumpZonesShowOnlyWhileDown) {
  GalleryLevel g;
  ASSERT_TRUE(g.ok());
  const Vec3 origin = g.Find("Bridge_Metal")->transform().position();
  auto* metal = g.Get<game::Bridge_Metal>("Bridge_Metal");
  engine::Object* arrow = g.Find("Bridge_Metal/Arrow");
  ASSERT_TRUE(metal && arrow);
  g.PutRexAt(origin.x - 2, 0);
  EXPECT_TRUE(arrow->activeSelf());
  g.Down();
  ASSERT_TRUE(g.RunUntil([&] { return g.CarriedBy("Bridge_Metal/Anchor/Deck"); }, 4));
  EXPECT_FALSE(arrow->activeSelf());
  ASSERT_TRUE(g.RunUntil([&] { return g.Mode() == RexControlMode::PlayerControl; }, 3));
  EXPECT_EQ(metal->state, game::MetalState::Up);
  g.Up();
  g.RunFor(0.5);
  EXPECT_EQ(metal->state, game::MetalState::Up) << "went down under a T-Rex standing on it";
  g.Down();
  ASSERT_TRUE(g.RunUntil([&] { return metal->state == game::MetalState::Down; }, 3));
  EXPECT_GT(g.RexAt().x, origin.x + 5.2f) << "went down before the T-Rex had left";
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_EQ(g.Played("bridge_change"), 2u);
  g.RunFor(2.6);
  EXPECT_NEAR(g.Find("Bridge_Metal/Anchor/Deck")->transform().localPosition().y, 0, 0.01);
}

TEST(BridgeReturn, GearDeckGoesDownOnceLeftWithTheGearsTurningBackForFourSeconds) {
  GalleryLevel g;
  ASSERT_TRUE(g.ok());
  const Vec3 origin = g.Find("Bridge_Gear")->transform().position();
  auto* gear = g.Get<game::Bridge_Gear>("Bridge_Gear");
  engine::Object* big = g.Find("Bridge_Gear/Gears/Big");
  ASSERT_TRUE(gear && big);
  g.PutRexAt(origin.x - 2, 0);
  g.Down();
  ASSERT_TRUE(g.RunUntil([&] { return g.CarriedBy("Bridge_Gear/Deck"); }, 4));
  EXPECT_EQ(gear->direction, game::GearDirection::CW);
  const float a0 = big->transform().localRotation();
  g.RunFor(1);
  // One degree a physics step: 50 a second for the big gear.
  EXPECT_NEAR(big->transform().localRotation() - a0, 50, 2);
  ASSERT_TRUE(g.RunUntil([&] { return g.Mode() == RexControlMode::PlayerControl; }, 4));
  EXPECT_FALSE(gear->isTurning);
  EXPECT_EQ(gear->direction, game::GearDirection::Stop);
  EXPECT_TRUE(g.Find("Bridge_Gear/LeftStop")->GetComponent<engine::Collider2D>()->enabled());
  g.Up();
  g.Down();
  ASSERT_TRUE(g.RunUntil([&] { return gear->state == game::LiftState::Down; }, 4));
  const double t = g.Now();
  EXPECT_EQ(gear->direction, game::GearDirection::CCW);
  EXPECT_EQ(g.Carrier(), nullptr) << "going down carries nobody";
  EXPECT_FALSE(g.Find("Bridge_Gear/LeftStop")->GetComponent<engine::Collider2D>()->enabled());
  g.RunUntilTime(t + 4 - kLate);
  EXPECT_TRUE(gear->isTurning);
  g.RunUntilTime(t + 4 + kLate);
  EXPECT_FALSE(gear->isTurning);
  EXPECT_EQ(gear->direction, game::GearDirection::Stop);
}

// ---- the scissor lift --------------------------------------------------------------------------

// The bars follow the board while it moves and sit at the layout's poses when it stops; a T-Rex
// already standing in the up trigger when the board comes down rides straight up again.
TEST(RiseandfallBridge, TheBarsFollowTheBoardAndAStandingRexRidesOnWhenItComesDown) {
  GalleryLevel g;
  ASSERT_TRUE(g.ok());
  auto* lift = g.Get<game::RiseandfallBridge>("RiseandfallBridge");
  ASSERT_NE(lift, nullptr);
  engine::Object* board = g.Find("RiseandfallBridge/Anchor/Board");
  engine::Object* floor = g.Find("RiseandfallBridge/Anchor/Floor");
  const Vec3 origin = g.Find("RiseandfallBridge")->transform().position();
  auto expectLaidOut = [&](const char* when) {
    const float boardY = board->transform().position().y;
    const float h = board->transform().localPosition().y - floor->transform().localPosition().y;
    const int n = static_cast<int>(lift->bar.size());
    for (int i = 0; i < n; ++i) {
      const game::ScissorBarPose pose = game::ScissorBar(i, n, boardY, h, lift->fNum);
      engine::Transform& t = lift->bar[i]->transform();
      EXPECT_NEAR(t.position().y, pose.y, 1e-3) << when << ", bar " << i;
      EXPECT_NEAR(t.rotation(), pose.rotation, 1e-3) << when << ", bar " << i;
    }
  };
  expectLaidOut("at start");
  g.PutRexAt(origin.x - 2, 0);
  g.Down();
  ASSERT_TRUE(g.RunUntil([&] { return g.CarriedBy("RiseandfallBridge/Anchor/Board"); }, 4));
  g.Up();
  g.RunFor(1);
  EXPECT_TRUE(lift->isLifting);
  const float midway = lift->bar[0]->transform().rotation();
  ASSERT_TRUE(g.RunUntil([&] { return !lift->isLifting; }, 1.5));
  EXPECT_LT(lift->bar[0]->transform().rotation(), midway) << "the bars stopped following";
  expectLaidOut("at the top");
  // Sent down from the board's left end; at the bottom, stepping into the up trigger (its
  // stay is heard, not only an entry) sends it straight up again.
  g.PutRexAt(board->transform().position().x - 2.2f, board->transform().position().y + 0.35f);
  ASSERT_TRUE(g.RunUntil([&] { return lift->state == game::LiftState::Down; }, 1))
      << "the down trigger was not heard";
  ASSERT_TRUE(g.RunUntil([&] { return g.Mode() == RexControlMode::PlayerControl; }, 2.5));
  EXPECT_NEAR(board->transform().localPosition().y, 0, 1e-3);
  expectLaidOut("at the bottom");
  engine::Transform& rt = g.rexObject().transform();
  rt.SetPosition({board->transform().position().x + 2.2f, rt.position().y, 0});
  ASSERT_TRUE(g.RunUntil([&] { return lift->state == game::LiftState::Up; }, 1))
      << "a T-Rex standing in the up trigger did not ride";
  EXPECT_TRUE(g.CarriedBy("RiseandfallBridge/Anchor/Board"));
  EXPECT_EQ(g.Played("bridge_change"), 3u);
}

// ---- the lever lift -----------------------------------------------------------------------------

struct IceCakeLevel {
  GalleryLevel g;
  game::Bridge_IceCake* cake = nullptr;
  engine::Object* lift = nullptr;
  Vec3 origin;

  /// The T-Rex on the lift; a tap on the lever's switch sends it to pull.
  bool PullTheLever() {
    if (!g.ok()) return false;
    origin = g.Find("Bridge_IceCake")->transform().position();
    cake = g.Get<game::Bridge_IceCake>("Bridge_IceCake");
    lift = g.Find("Bridge_IceCake/Anchor/Cake");
    if (!cake || !lift) return false;
    g.PutRexAt(origin.x + 3.5f, 0.05f);
    g.TapWorld(g.Find("Bridge_IceCake/Switch")->transform().position());
    return g.RunUntil([&] { return g.CarriedBy("Bridge_IceCake/Anchor/Cake"); }, 6);
  }
};

TEST(BridgeIceCake, TheLeverLiftsTheRexToTheTopAndHandsItBack) {
  IceCakeLevel l;
  ASSERT_TRUE(l.PullTheLever());
  GalleryLevel& g = l.g;
  EXPECT_NEAR(l.cake->standPoint.x, l.origin.x + 3, 1e-3);
  const double t0 = g.Now();
  const Vec3 from = g.RexAt();
  EXPECT_EQ(g.Played("click_touch_cartoon"), 1u);
  ASSERT_EQ(g.PlaysOf("gears_loop").size(), 1u);
  EXPECT_TRUE(g.PlaysOf("gears_loop").front()->loop);
  g.RunUntilTime(t0 + 3 - kLate);
  EXPECT_TRUE(g.CarriedBy("Bridge_IceCake/Anchor/Cake"));
  g.RunUntilTime(t0 + 3 + kLate);
  EXPECT_EQ(g.Carrier(), nullptr);
  EXPECT_EQ(g.Mode(), RexControlMode::PlayerControl);
  EXPECT_NEAR(g.RexAt().y - from.y, 16.2f, 0.1);
  EXPECT_NEAR(l.lift->transform().localPosition().y, 16.2f, 1e-3);
  EXPECT_EQ(g.Played("bridge_end"), 1u);
  EXPECT_TRUE(g.Find("Bridge_IceCake/Down")->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_TRUE(g.Find("Bridge_IceCake/Loop")->GetComponent<engine::Collider2D>()->enabled());
}

// The loop trigger puts the lift straight back down, but never from under a T-Rex standing on
// it: it waits until the T-Rex has stepped off.
TEST(BridgeIceCake, TheLoopResetWaitsUntilTheRexHasSteppedOffTheLift) {
  IceCakeLevel l;
  ASSERT_TRUE(l.PullTheLever());
  GalleryLevel& g = l.g;
  // Stretch the loop zone back over the lift, where the T-Rex will stand at the top.
  engine::Object* loop = g.Find("Bridge_IceCake/Loop");
  loop->transform().SetPosition({l.origin.x + 5.0f, 16.2f + 1.5f, 0});
  loop->GetComponent<engine::BoxCollider2D>()->SetSize({6, 3});
  ASSERT_TRUE(g.RunUntil([&] { return g.Mode() == RexControlMode::PlayerControl; }, 4));
  g.RunFor(1);
  EXPECT_NEAR(l.lift->transform().localPosition().y, 16.2f, 1e-3)
      << "the lift dropped from under the T-Rex";
  EXPECT_NEAR(g.RexAt().y, 16.2f, 0.2);
  g.Down();
  ASSERT_TRUE(g.RunUntil([&] { return l.lift->transform().localPosition().y < 1; }, 4))
      << "never reset once the T-Rex had stepped off";
  EXPECT_GT(g.RexAt().x, l.origin.x + 6.05f);
  EXPECT_NEAR(g.RexAt().y, 16.2f, 0.2) << "the T-Rex fell with the lift";
  EXPECT_FALSE(loop->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_TRUE(g.Find("Bridge_IceCake/Switch")->GetComponent<engine::Collider2D>()->enabled());
}

TEST(BridgeIceCake, TheDownTriggerLowersTheRexAndTheLeverWorksAgain) {
  IceCakeLevel l;
  ASSERT_TRUE(l.PullTheLever());
  GalleryLevel& g = l.g;
  ASSERT_TRUE(g.RunUntil([&] { return g.Mode() == RexControlMode::PlayerControl; }, 4));
  // Walk left onto the lift's far end, where the way back down starts.
  g.Down({100, 600});
  ASSERT_TRUE(g.RunUntil([&] { return g.Mode() == RexControlMode::LoseControl; }, 3));
  g.Up();
  ASSERT_TRUE(g.RunUntil([&] { return g.CarriedBy("Bridge_IceCake/Anchor/Cake"); }, 1));
  const double t0 = g.Now();
  g.RunUntilTime(t0 + 3 + kLate);
  EXPECT_EQ(g.Carrier(), nullptr);
  EXPECT_EQ(g.Mode(), RexControlMode::PlayerControl);
  EXPECT_NEAR(l.lift->transform().localPosition().y, 0, 1e-3);
  EXPECT_NEAR(g.RexAt().y, 0, 0.2);
  EXPECT_NEAR(g.Find("Bridge_IceCake/Bar")->transform().localRotation(), 80, 1e-3);
  EXPECT_TRUE(g.Find("Bridge_IceCake/Switch")->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(g.Played("bridge_end"), 2u);
}

}  // namespace
