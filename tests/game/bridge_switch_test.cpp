// The bridges of the gallery that the T-Rex works without riding: the head switches (the knock
// and roll sequences), the crumbling stones, the floating plank; and the water things on its
// way: the ice floe and the waterfall.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GalleryLevel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"
#include "src/level/Destination.h"
#include "src/mechanisms/MacadamBridge.h"
#include "src/mechanisms/Waterfall.h"
#include "src/services/MgrAudio.h"

namespace {

using engine::Vec3;
using gallerytest::GalleryLevel;
using gallerytest::kLate;
using game::RexAction;
using game::RexControlMode;
using game::RexMoveKind;

// Play records stamp startTime on the unscaled clock, while the level's own waits use game time.
// Tests therefore note both at one instant and compare sounds only with this one.
double Unscaled(GalleryLevel& g) { return g.sim().time().unscaledTime; }

/// Runs up to the switch hanging at `bridge` and returns when the head has knocked it.
bool KnockAt(GalleryLevel& g, const char* bridge) {
  const Vec3 origin = g.Find(bridge)->transform().position();
  // Four units short of the switch at ground height gives a run-up that fits in the 2 s limit. The
  // finger is still down on return, so a caller that wants the rex to stand must lift it.
  g.PutRexAt(origin.x - 4, 0);
  g.Down();
  return g.RunUntil([&] { return g.rex().MoveKind() == RexMoveKind::Knock; }, 2);
}

TEST(BridgeBlue, AKnockLetsTheDeckDownAndHandsControlBack) {
  GalleryLevel g;
  ASSERT_TRUE(g.ok());
  ASSERT_TRUE(KnockAt(g, "Bridge_Blue"));
  // One instant on two clocks: t0 times the movement and the control mode, u0 times the sounds.
  const double t0 = g.Now(), u0 = Unscaled(g);
  engine::Object* hinge = g.Find("Bridge_Blue/Hinge");
  EXPECT_FALSE(g.Find("Bridge_Blue")->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(g.Mode(), RexControlMode::SystemControl);
  // Sampling just before 0.5 s and just after 0.9 s brackets the turn: still upright at 90 degrees
  // with no handle sound at the first, flat at the second. A hinge that starts early or finishes
  // late fails one of the two.
  g.RunUntilTime(t0 + 0.5 - kLate);
  EXPECT_NEAR(hinge->transform().localRotation(), 90, 1e-3);
  EXPECT_EQ(g.Played("handle_turn"), 0u);
  g.RunUntilTime(t0 + 0.9 + kLate);
  EXPECT_NEAR(hinge->transform().localRotation(), 0, 1e-3);
  ASSERT_EQ(g.PlaysOf("handle_turn").size(), 1u);
  EXPECT_NEAR(g.PlaysOf("handle_turn").front()->startTime - u0, 0.5, kLate);
  ASSERT_EQ(g.PlaysOf("bridge_hit").size(), 1u);
  const engine::PlayRecord& hit = *g.PlaysOf("bridge_hit").front();
  EXPECT_NEAR(hit.startTime - u0, 0.2, kLate);
  EXPECT_FLOAT_EQ(hit.volume, 0.5f);
  EXPECT_FLOAT_EQ(hit.pitch, 0.8f);
  g.RunUntilTime(t0 + 1 + kLate);
  EXPECT_EQ(g.Mode(), RexControlMode::PlayerControl);
  // The finger still down, it runs on over the deck to the far side.
  ASSERT_TRUE(g.RunUntil([&] { return g.RexAt().x > hinge->transform().position().x + 7; }, 4));
  // A height near 0 past the hinge shows that the lowered deck carried the rex, since x alone
  // could also grow during a fall.
  EXPECT_NEAR(g.RexAt().y, 0, 0.1) << "fell into the gap";
}

TEST(BridgeRoll, TheSegmentsTurnIntoPlaceOneAfterAnother) {
  GalleryLevel g;
  ASSERT_TRUE(g.ok());
  ASSERT_TRUE(KnockAt(g, "Bridge_Roll"));
  // The finger goes up so that the rex does not run on while the segments are still turning.
  g.Up();
  const double t0 = g.Now(), u0 = Unscaled(g);
  EXPECT_FALSE(g.Find("Bridge_Roll/Switch")->GetComponent<engine::Collider2D>()->enabled());
  constexpr int kSegments = 4;
  for (int i = 0; i < kSegments; ++i) {
    // Segment i starts 0.5 s after the knock and 0.5 s after the one before, and takes 0.5 s.
    g.RunUntilTime(t0 + 1.0 + 0.5 * i + kLate);
    engine::Object* seg = g.Find("Bridge_Roll/Segment (" + std::to_string(i) + ")");
    EXPECT_NEAR(seg->transform().localRotation(), 0, 1e-3) << "segment " << i;
    if (i + 1 < kSegments) {
      // The next segment is due to start at the very moment of this check: for i = 0, segment 1
      // starts at 1.0 s. It may have turned a little within kLate, so the test asks for less than
      // -60 instead of an exact rest angle.
      engine::Object* next = g.Find("Bridge_Roll/Segment (" + std::to_string(i + 1) + ")");
      EXPECT_LT(next->transform().localRotation(), -60) << "segment " << i + 1 << " came early";
    }
  }
  // One click belongs to each segment, at the start of its turn and not at its end: 0.5, 1.0, 1.5
  // and 2.0 s after the knock.
  const auto clicks = g.PlaysOf("switch_plastic");
  ASSERT_EQ(clicks.size(), static_cast<std::size_t>(kSegments));
  for (int i = 0; i < kSegments; ++i)
    EXPECT_NEAR(clicks[i]->startTime - u0, 0.5 + 0.5 * i, kLate) << "click " << i;
  g.Down();
  ASSERT_TRUE(g.RunUntil(
      [&] { return g.RexAt().x > g.Find("Bridge_Roll/Segment (3)")->transform().position().x + 3; },
      6));
  EXPECT_NEAR(g.RexAt().y, 0, 0.1) << "fell into the gap";
}

// ---- the crumbling stones -----------------------------------------------------------------------

struct Crumble {
  GalleryLevel g;
  // Borrowed from the level and set by StepOn, which has to succeed before Watch may be called.
  game::MacadamBridge* bridge = nullptr;
  double t0 = 0, u0 = 0;
  // Game time at which each stone let go, by stone index; -1 means not seen yet, so a stone that
  // stays up fails the timing check.
  std::vector<double> dropped;

  // Runs the rex onto the bridge and starts both clocks at the frame in which the bridge takes
  // control. Returns false if the level, the bridge or that takeover is missing.
  bool StepOn() {
    if (!g.ok()) return false;
    bridge = g.Get<game::MacadamBridge>("MacadamBridge");
    if (!bridge) return false;
    dropped.assign(bridge->mdStone.size(), -1);
    const Vec3 origin = g.Find("MacadamBridge")->transform().position();
    g.PutRexAt(origin.x - 3, 0);
    g.Down();
    if (!g.RunUntil([&] { return g.Mode() == RexControlMode::SystemControl; }, 2)) return false;
    // With the finger up, any further running is the bridge's doing and not the player's.
    g.Up();
    t0 = g.Now();
    u0 = Unscaled(g);
    return true;
  }
  /// Runs to `until`, noting when each stone let go.
  void Watch(double until) {
    // The small margin keeps a rounding error in the summed frame times from causing one step too
    // many.
    while (g.Now() + 1e-9 < until) {
      g.sim().Step();
      for (std::size_t i = 0; i < dropped.size(); ++i) {
        engine::Object* stone = bridge->mdStone[i].stone.get();
        auto* c = stone ? stone->GetComponent<engine::Collider2D>() : nullptr;
        // A stone lets go when its collider turns into a trigger. Only the first sighting is kept,
        // and it is noted after the step, so it can be up to a frame late.
        if (dropped[i] < 0 && c && c->isTrigger()) dropped[i] = g.Now();
      }
    }
  }
};

TEST(MacadamBridge, StonesFallInOrderCrackingOnEveryOtherAndControlComesBack) {
  Crumble c;
  ASSERT_TRUE(c.StepOn());
  GalleryLevel& g = c.g;
  // The finger is already up here, so this shows that the bridge keeps the rex running by itself.
  EXPECT_EQ(g.rex().ActionState(), RexAction::Moving);
  EXPECT_EQ(g.rex().MoveKind(), RexMoveKind::Run);
  c.Watch(c.t0 + 4.5 - kLate);
  EXPECT_EQ(g.Mode(), RexControlMode::SystemControl) << "control came back early";
  // Stone 0 drops 1.0 s after the takeover, stone 1 at 1.5 s and stone 2 at 2.0 s. Each has to be
  // down before the watch ends, just short of 4.5 s.
  for (std::size_t i = 0; i < c.dropped.size(); ++i)
    EXPECT_NEAR(c.dropped[i] - c.t0, 0.5 * static_cast<double>(i + 2), kLate) << "stone " << i;
  // Either clip counts as a crack, so the test does not depend on which of the two was played.
  std::vector<double> cracks;
  for (const auto& p : g.Plays())
    if (p.clip == "rock_crack" || p.clip == "rock_creak_2") cracks.push_back(p.startTime - c.u0);
  // Adding one before halving rounds up: 7 stones have the even indices 0, 2, 4 and 6, which makes
  // 4 cracks. Crack k goes with stone 2k, so crack 1 is due at 2.0 s together with stone 2.
  ASSERT_EQ(cracks.size(), (c.dropped.size() + 1) / 2) << "one crack for each even stone";
  for (std::size_t k = 0; k < cracks.size(); ++k)
    EXPECT_NEAR(cracks[k], 0.5 * static_cast<double>(2 * k + 2), kLate) << "crack " << k;
  c.Watch(c.t0 + 4.5 + kLate);
  EXPECT_EQ(g.Mode(), RexControlMode::PlayerControl);
  c.Watch(c.t0 + 8);
  for (std::size_t i = 0; i < c.dropped.size(); ++i)
    EXPECT_FALSE(c.bridge->mdStone[i].stone->activeSelf())
        << "stone " << i << " never reached the ground";
  // The bridge acts once.
  EXPECT_FALSE(g.Find("MacadamBridge")->GetComponent<engine::Collider2D>()->enabled());
}

// The goal's run, started while the crumbling bridge's hand-back is pending, is not cut short.
TEST(MacadamBridge, TheGoalTakingTheRexMeanwhileKeepsIt) {
  Crumble c;
  ASSERT_TRUE(c.StepOn());
  GalleryLevel& g = c.g;
  const Vec3 at = g.RexAt();
  engine::Object* left = g.sim().CreateObject("Test Goal Left");
  // The trigger stands far enough ahead for the rex to be on the bridge's run first, yet near
  // enough to be met before the hand-back at 4.5 s.
  left->transform().SetPosition({at.x + 14, 3, 0});
  left->AddComponent<engine::BoxCollider2D>()->SetSize({1, 8});
  left->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  engine::Object* right = g.sim().CreateObject("Test Goal Right");
  // So far off that the goal's run cannot end while the test is still looking.
  right->transform().SetPosition({at.x + 400, 3, 0});
  auto* goal = g.sim().CreateObject("Test Goal")->AddComponent<game::Destination>();
  goal->leftTrigger = engine::Ref<engine::Object>(left);
  goal->rightTrigger = engine::Ref<engine::Object>(right);
  // A non-null rex() shows that the goal has taken over. The 4.3 s limit keeps this ahead of the
  // bridge's hand-back, without which the test would prove nothing.
  ASSERT_TRUE(g.RunUntil([&] { return goal->rex() != nullptr; }, 4.3)) << "never met the goal";
  EXPECT_LT(g.Now(), c.t0 + 4.5);
  g.RunUntilTime(c.t0 + 4.5 + kLate);
  EXPECT_EQ(g.Mode(), RexControlMode::SystemControl) << "the bridge took the goal's run away";
  EXPECT_EQ(g.rex().ActionState(), RexAction::Moving);
}

// ---- the floating plank -------------------------------------------------------------------------

TEST(BridgeWater, AJumpOntoThePlankSplashesAndAWalkOntoItIsQuiet) {
  GalleryLevel g;
  ASSERT_TRUE(g.ok());
  engine::Object* plank = g.Find("Bridge_Water/Plank");
  ASSERT_NE(plank, nullptr);
  const Vec3 p = plank->transform().position();
  // Walking over: no landing sound at all.
  g.PutRexAt(p.x - 4, 0);
  g.Down();
  ASSERT_TRUE(g.RunUntil([&] { return g.RexAt().x > p.x + 3; }, 4));
  g.Up();
  EXPECT_EQ(g.Played("dinosaue_jump_water"), 0u);
  // Two landing clips exist and either may play, so their counts are added wherever a landing is
  // tested.
  EXPECT_EQ(g.Played("dinosaur_land_1") + g.Played("dinosaur_land_2"), 0u);
  EXPECT_GT(g.RexAt().y, -0.3) << "sank with the plank";
  // Coming down on it in a jump: a landing, and 0.1 s later the water.
  ASSERT_TRUE(g.RunUntil([&] { return g.rex().ActionState() == RexAction::Idle; }, 2));
  // The rex is set above the plank, at rest and in the Jump state, so the contact that follows is
  // a landing and not a step onto the plank.
  g.rexObject().transform().SetPosition({p.x, p.y + 1.2f, 0});
  g.body().SetVelocity({0, 0});
  g.rex().SetActionState(RexAction::Jump);
  ASSERT_TRUE(
      g.RunUntil([&] { return g.Played("dinosaur_land_1") + g.Played("dinosaur_land_2") > 0; }, 2));
  const double landed = Unscaled(g);
  // Long enough for the water sound due at 0.1 s, and for a second landing or splash to show up in
  // the counts below.
  g.RunFor(0.3);
  ASSERT_EQ(g.PlaysOf("dinosaue_jump_water").size(), 1u);
  EXPECT_NEAR(g.PlaysOf("dinosaue_jump_water").front()->startTime - landed, 0.1, kLate);
  EXPECT_EQ(g.Played("dinosaur_land_1") + g.Played("dinosaur_land_2"), 1u);
}

// ---- the floe and the waterfall -----------------------------------------------------------------

TEST(FloatingIce, TheFloeFloatsUnderTheRexAndIsHeldAgainOnceItHasGone) {
  GalleryLevel g;
  ASSERT_TRUE(g.ok());
  engine::Object* floe = g.Find("FloatingIce/Floe");
  ASSERT_NE(floe, nullptr);
  auto* body = floe->GetComponent<engine::Rigidbody2D>();
  // Kinematic means held in place: the floe is released when the rex arrives and held again after
  // it has left.
  EXPECT_TRUE(body->isKinematic());
  const Vec3 p = floe->transform().position();
  g.PutRexAt(p.x - 4, 0);
  g.Down();
  ASSERT_TRUE(g.RunUntil([&] { return !body->isKinematic(); }, 3));
  EXPECT_EQ(g.Played("into_water"), 1u);
  // The finger is still down, so the rex runs off the far side by itself. At the moment of
  // holding, the floe must be back at local height 1 and the rex more than one unit past its
  // centre.
  ASSERT_TRUE(g.RunUntil([&] { return body->isKinematic(); }, 4)) << "never held again";
  EXPECT_NEAR(floe->transform().localPosition().y, 1, 1e-4);
  EXPECT_GT(g.RexAt().x, p.x + 1);
  EXPECT_GT(g.RexAt().y, -0.3) << "fell in";
}

TEST(Waterfall, SplashesOnTheRexUnderItWithItsRoarAndFallsQuietOnceItHasGone) {
  GalleryLevel g;
  ASSERT_TRUE(g.ok());
  auto* fall = g.Get<game::Waterfall>("Waterfall");
  ASSERT_NE(fall, nullptr);
  const Vec3 p = g.Find("Waterfall")->transform().position();
  g.PutRexAt(p.x - 4, 0);
  g.Down();
  ASSERT_TRUE(g.RunUntil([&] { return g.Played("water_fall_loop") > 0; }, 3));
  const auto loop = g.PlaysOf("water_fall_loop").front();
  EXPECT_TRUE(loop->loop);
  EXPECT_FLOAT_EQ(loop->volume, 0.5f);
  ASSERT_TRUE(g.RunUntil([&] { return g.RexAt().x > p.x + 6; }, 4));
  EXPECT_GT(fall->splashCount(), 0);
  // Gives the loop a moment to stop once the rex is out.
  g.RunFor(0.2);
  // A play record remains after its sound has ended, so the audio service is asked what is
  // sounding now. The count of one below shows that the roar was not restarted while the rex
  // passed.
  EXPECT_FALSE(game::App::Audio()->IsPlaying("water_fall_loop"));
  EXPECT_EQ(g.Played("water_fall_loop"), 1u);
}

}  // namespace
