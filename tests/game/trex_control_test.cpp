// The T-Rex under the child's finger, in a small level with the real template: running, turning,
// the run-on after release, two fingers, touches that belong to buttons and tappable things,
// pushing walls and rolling stones. Fingers go through the engine's input, so the scene's
// gesture recogniser and the UI hit test are part of every case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "RexFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using game::RexAction;
using game::RexControlMode;
using game::RexDirection;
using game::RexMoveKind;
using game::T_RexControl;
using rextest::RexLevel;

// With this frame, kLate comes to 2/60 + 0.02, about 0.053 s. A 0.36 s timer is therefore checked
// as still running at about 0.307 s and accepted as fired up to about 0.413 s.
constexpr double kFrame = 1.0 / 60;
// Timers fire on the first frame at or past their time, and a physics step is 0.02 s: anything
// meant to happen at T is seen within this much after T.
constexpr double kLate = 2 * kFrame + 0.02;

/// Lets a running T-Rex stop: lift every finger and wait out the run-on.
void StopAndIdle(RexLevel& w, int finger = 1) {
  // The two lines belong together: lifting the finger does not stop the run at once, so the state
  // has to be polled until Idle. The 1.5 s limit leaves ample room over the 0.36 s run-on.
  w.Release(finger);
  // A failed ASSERT returns from this helper alone. The calling test goes on with the failure
  // recorded, so a caller that depends on the stop should check its own starting state.
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ActionState() == RexAction::Idle; }, 1.5));
}

TEST(TRexControl, StartsIdleBreathingUnderThePlayer) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::PlayerControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
  EXPECT_EQ(w.rex().MoveKind(), RexMoveKind::Run);
  EXPECT_EQ(w.rex().Direction(), RexDirection::Right);
  EXPECT_EQ(w.Animation(), "huxi");
  // The two timers tell the phases apart: the fidget timer is pending while the T-Rex stands idle
  // under the player, the idle timer between a finger-up and the stop. A fresh level must have the
  // first and not the second.
  EXPECT_TRUE(w.rex().fidgetTimerPending());
  EXPECT_FALSE(w.rex().idleTimerPending());
  EXPECT_FLOAT_EQ(w.rex().body()->gravityScale(), T_RexControl::kNormalGravity);
  // gtest evaluates the streamed message only when the check fails, which here means the list has
  // an entry, so front() is not called on an empty list.
  EXPECT_TRUE(w.ErrorLines().empty()) << w.ErrorLines().front();
}

TEST(TRexControl, RunsRightAtSevenAndStopsTheRunOnAfterTheFingerLeaves) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  const float x0 = w.X();
  // The 5 units only pick the side. The run below lasts 1.3 s at about 7 units/s, some 9 units, so
  // it goes well past the pressed point without stopping there.
  w.PressAtX(x0 + 5);
  EXPECT_TRUE(w.rex().fingerDown());
  EXPECT_EQ(w.rex().ActionState(), RexAction::Moving);
  EXPECT_EQ(w.rex().Direction(), RexDirection::Right);
  EXPECT_FALSE(w.rex().fidgetTimerPending()) << "a finger-down cancels the timers";

  // The start-up is kept out of the measurement: animation and speed settle in these 0.3 s, and
  // the average is taken from x1 and t1 onwards.
  w.RunFor(0.3);
  EXPECT_EQ(w.Animation(), "paoXIU2");
  EXPECT_FLOAT_EQ(w.CommandedVx(), 7);
  const float x1 = w.X();
  const double t1 = w.Now();
  w.RunFor(1.0);
  // Dividing by the elapsed clock time rather than by the requested 1.0 s keeps the average right
  // even if the run ends a frame late.
  const double ran = w.Now() - t1;
  // Ground friction takes a little off each step; a wrong speed is off by whole units.
  EXPECT_NEAR((w.X() - x1) / ran, 7.0, 0.2);
  EXPECT_NEAR(w.Vx(), 7.0, 0.2);

  w.Release();
  const double up = w.Now();
  EXPECT_FALSE(w.rex().fingerDown());
  EXPECT_TRUE(w.rex().idleTimerPending());
  // Checked just before the deadline, at about 0.307 s after the finger-up. Together with the
  // check at the stop this brackets the run-on from both sides, so a timer that is too short fails
  // as well as one that is too long.
  w.RunUntilTime(up, 0.36 - kLate);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Moving) << "it runs on for 0.36 s";
  EXPECT_FLOAT_EQ(w.CommandedVx(), 7);
  EXPECT_EQ(w.Animation(), "paoXIU2");

  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ActionState() == RexAction::Idle; }, 1));
  EXPECT_NEAR(w.Now() - up, 0.36, kLate);
  EXPECT_EQ(w.Animation(), "huxi");
  EXPECT_TRUE(w.rex().fidgetTimerPending());
  // Idle sets in before the body has come to rest. The resting position is read after this wait,
  // so that the drift check below does not count the slide.
  w.RunFor(0.3);
  EXPECT_NEAR(w.Vx(), 0.0f, 0.05f);
  const float stoppedAt = w.X();
  w.RunFor(0.5);
  EXPECT_NEAR(w.X(), stoppedAt, 0.02f);
  EXPECT_EQ(w.Animation(), "huxi");
}

// One finger position relative to the T-Rex and the side it must then face. The offset is in
// screen pixels, not world units, because the cases differ by a single pixel around zero.
struct FacingCase {
  const char* what;
  float pixelsFromRex;  // finger's screen x minus the T-Rex's
  RexDirection facing;
};

void PrintTo(const FacingCase& c, std::ostream* os) {
  *os << c.what << ": faces " << (c.facing == RexDirection::Left ? "left" : "right");
}

class TRexFacing : public ::testing::TestWithParam<FacingCase> {};

TEST_P(TRexFacing, TurnsTowardsTheFingersSideOfTheScreen) {
  const FacingCase& c = GetParam();
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // Start from the other facing, so a turn is seen whichever way the case expects.
  const float away = c.facing == RexDirection::Right ? -6.0f : 6.0f;
  // Six units to the wrong side turn it away from the expected facing, and the run is then stopped
  // so that the finger under test is a fresh finger-down.
  w.PressAtX(w.X() + away);
  w.RunFor(0.1);
  StopAndIdle(w);
  // Guards the premise: if it already faced the expected way, the checks below would pass without
  // any turn.
  ASSERT_NE(w.rex().Direction(), c.facing);

  // Read after the T-Rex has been stopped. Offsets of 0 and 1 pixel mean nothing against a screen
  // position taken before the run.
  const engine::Vec2 rex = w.RexScreen();
  w.FingerDownAt({rex.x + c.pixelsFromRex, rex.y + 200});
  w.sim().Step();
  EXPECT_EQ(w.rex().Direction(), c.facing) << c.what;
  // The turn is a mirroring: local x scale goes to -1 for left and 1 for right, while y must stay
  // at 1.
  EXPECT_FLOAT_EQ(w.ScaleX(), c.facing == RexDirection::Left ? -1.0f : 1.0f) << c.what;
  EXPECT_FLOAT_EQ(w.rexObject().transform().localScale().y, 1.0f);
  w.RunFor(0.2);
  // Relies on the enum values being the signs of the direction, Left = -1 and Right = 1, so a
  // left-facing case expects 7 * -1 = -7.
  EXPECT_FLOAT_EQ(w.CommandedVx(), 7.0f * static_cast<float>(c.facing)) << c.what;
}

// The offsets 0 and -1 pin down the boundary: a finger exactly on the T-Rex's x counts as right,
// and one pixel less already turns it left.
INSTANTIATE_TEST_SUITE_P(
    Fingers, TRexFacing,
    ::testing::Values(FacingCase{"exactly at its screen x", 0, RexDirection::Right},
                      FacingCase{"one pixel to its right", 1, RexDirection::Right},
                      FacingCase{"one pixel to its left", -1, RexDirection::Left},
                      FacingCase{"far to its left", -500, RexDirection::Left}),
    testsupport::NameBy(&FacingCase::what));

TEST(TRexControl, MovingTheFingerWhileDownDoesNotTurnIt) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  w.PressAtX(w.X() + 4);
  const engine::Vec2 rex = w.RexScreen();
  // The finger goes 400 pixels to the left, where a new press would turn the T-Rex. Sent as a
  // Moved event it must change neither facing nor speed, because steering happens on finger-down.
  w.input().Push({1, {rex.x - 400, rex.y + 200}, engine::FingerPhase::Moved});
  w.RunFor(0.3);
  EXPECT_EQ(w.rex().Direction(), RexDirection::Right);
  EXPECT_FLOAT_EQ(w.CommandedVx(), 7);
}

TEST(TRexControl, PressingAgainWithinTheRunOnKeepsItRunningWithoutAStop) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  w.PressAtX(w.X() + 5);
  w.RunFor(0.5);
  w.Release();
  const double up = w.Now();
  // Frame by frame through the gap and the second press: never idle, never slowed.
  while (w.Now() < up + 0.2) {
    // The state is asserted on each single step. Comparing only before and after the gap would
    // miss a stop lasting one frame.
    w.sim().Step();
    ASSERT_EQ(w.rex().ActionState(), RexAction::Moving) << "at " << w.Now() - up << " s";
    ASSERT_FLOAT_EQ(w.CommandedVx(), 7);
  }
  // This press comes about 0.2 s after the finger-up, inside the 0.36 s run-on, while the idle
  // timer is still pending.
  w.PressAtX(w.X() + 5);
  EXPECT_FALSE(w.rex().idleTimerPending()) << "the second press cancels the idle timer";
  const double down = w.Now();
  // The loop must outlast the first idle timer. That timer would have fired 0.36 s after the
  // finger-up, roughly 0.16 s into this loop, so a timer left uncancelled shows up here as an Idle
  // frame.
  while (w.Now() < down + 0.6) {
    w.sim().Step();
    ASSERT_EQ(w.rex().ActionState(), RexAction::Moving) << "at " << w.Now() - down << " s";
    ASSERT_FLOAT_EQ(w.CommandedVx(), 7);
    ASSERT_EQ(w.Animation(), "paoXIU2");
  }
}

// The parameter is the id of the finger lifted first, 1 or 2. Both orders must end the same way,
// since the T-Rex keeps one flag and not a count of fingers.
class TRexTwoFingers : public ::testing::TestWithParam<int> {};

TEST_P(TRexTwoFingers, LiftingEitherClearsTheOneFingerFlagAndStartsTheIdleTimer) {
  const int lifted = GetParam();
  const int kept = lifted == 1 ? 2 : 1;
  RexLevel w;
  ASSERT_TRUE(w.ok());
  w.PressAtX(w.X() + 5, 1);
  EXPECT_EQ(w.rex().Direction(), RexDirection::Right);
  w.RunFor(0.2);
  // Each finger-down turns it towards that finger.
  w.PressAtX(w.X() - 5, 2);
  EXPECT_EQ(w.rex().Direction(), RexDirection::Left);
  EXPECT_FLOAT_EQ(w.ScaleX(), -1);
  w.RunFor(0.2);
  EXPECT_FLOAT_EQ(w.CommandedVx(), -7);

  // The T-Rex is running left after finger 2 here, so one case lifts the finger it is following
  // and the other lifts the older one.
  w.Release(lifted);
  const double up = w.Now();
  EXPECT_FALSE(w.rex().fingerDown()) << "finger " << kept << " is still down, but one flag";
  EXPECT_TRUE(w.rex().idleTimerPending());
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ActionState() == RexAction::Idle; }, 1));
  EXPECT_NEAR(w.Now() - up, 0.36, kLate);
  w.RunFor(0.3);
  EXPECT_NEAR(w.Vx(), 0.0f, 0.05f) << "it stands although finger " << kept << " is down";

  // The kept finger lifting changes nothing more; a new finger starts it again.
  w.Release(kept);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
  // A third id makes this a new finger-down, which is what starts a run. It lands on the right, so
  // the turn from left is visible too.
  w.PressAtX(w.X() + 5, 3);
  EXPECT_EQ(w.rex().Direction(), RexDirection::Right);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Moving);
}

INSTANTIATE_TEST_SUITE_P(Fingers, TRexTwoFingers, ::testing::Values(1, 2),
                         [](const auto& info) { return "Lift" + std::to_string(info.param); });

// A tag on the touched object and whether a touch on it should still steer the T-Rex.
struct TouchedThing {
  const char* tag;
  bool forTheRex;
};

void PrintTo(const TouchedThing& c, std::ostream* os) {
  *os << c.tag << (c.forTheRex ? ": the touch is the T-Rex's" : ": the touch is not the T-Rex's");
}

class TRexTouchOnAThing : public ::testing::TestWithParam<TouchedThing> {};

TEST_P(TRexTouchOnAThing, ButtonsAndTappableThingsKeepTheTouchFromTheRex) {
  const TouchedThing& c = GetParam();
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // A thing up in the sky to the T-Rex's left, with a collider the hit test finds.
  const engine::Vec3 at{w.X() - 4, w.camera().transform().position().y + 3, 0};
  engine::Object* thing = w.sim().CreateObject("Thing");
  thing->SetTag(c.tag);
  thing->transform().SetPosition(at);
  auto* box = thing->AddComponent<engine::BoxCollider2D>();
  box->SetSize({2, 2});
  // As a trigger the box can be hit by the finger but cannot block a body.
  box->SetIsTrigger(true);
  w.sim().Step();

  w.FingerDownAt(w.ScreenOf(at));
  w.sim().Step();
  // The flag is recorded before the question of whose touch it is. The hand-back at the end of
  // this test depends on that: it finds a finger down although the touch was never used for
  // steering.
  EXPECT_TRUE(w.rex().fingerDown()) << "the flag is kept whatever the finger is on";
  w.RunFor(0.5);
  // For these tags an object under the finger makes no difference: the touch acts like one on
  // empty sky.
  if (c.forTheRex) {
    EXPECT_EQ(w.rex().ActionState(), RexAction::Moving) << c.tag;
    EXPECT_EQ(w.rex().Direction(), RexDirection::Left) << c.tag;
    EXPECT_FLOAT_EQ(w.CommandedVx(), -7) << c.tag;
    return;
  }
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle) << c.tag;
  EXPECT_EQ(w.rex().Direction(), RexDirection::Right) << c.tag;
  EXPECT_NEAR(w.Vx(), 0.0f, 0.05f) << c.tag;
  EXPECT_EQ(w.Animation(), "huxi");

  // A mechanism takes control and hands it back while that finger is still down: the T-Rex
  // turns to the finger and runs to it.
  w.rex().LockControl();
  w.RunFor(0.3);
  // ReturnControl goes by the finger flag and the finger's position and does not apply the tag
  // rule again. The finger that was ignored as a button press therefore now makes the T-Rex run
  // left.
  w.rex().ReturnControl();
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::PlayerControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Moving);
  EXPECT_EQ(w.rex().Direction(), RexDirection::Left);
  w.RunFor(0.3);
  EXPECT_FLOAT_EQ(w.CommandedVx(), -7);
  EXPECT_EQ(w.Animation(), "paoXIU2");
}

// Two tags keep the touch and two let it through. The Terrain and Untagged cases show that having
// a collider under the finger is not enough to block steering.
INSTANTIATE_TEST_SUITE_P(Tags, TRexTouchOnAThing,
                         ::testing::Values(TouchedThing{"UI", false},
                                           TouchedThing{"PressGameObject", false},
                                           TouchedThing{"Terrain", true},
                                           TouchedThing{"Untagged", true}),
                         testsupport::NameBy(&TouchedThing::tag));

TEST(TRexControl, ReturnControlWithNoFingerDownGoesIdle) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  w.PressAtX(w.X() + 5);
  w.RunFor(0.2);
  // Control is taken in the middle of a run with the finger still down. The T-Rex must go idle at
  // once, without the 0.36 s run-on that a finger-up would give.
  w.rex().LockControl();
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
  EXPECT_EQ(w.Animation(), "huxi");
  // Idle without player control has no fidget timer, so it does not yawn or sniff while something
  // else holds it. The timer is expected again after ReturnControl below.
  EXPECT_FALSE(w.rex().fidgetTimerPending());
  w.Release();
  EXPECT_FALSE(w.rex().idleTimerPending()) << "a finger-up outside player control does nothing";
  // A finger-down outside player control only records the finger.
  w.PressAtX(w.X() - 5);
  EXPECT_TRUE(w.rex().fingerDown());
  EXPECT_EQ(w.rex().Direction(), RexDirection::Right);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
  // The finger has to be up before the hand-back. With the flag still set, ReturnControl would
  // start a run towards the finger instead of going idle.
  w.Release();
  w.rex().ReturnControl();
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
  EXPECT_TRUE(w.rex().fidgetTimerPending());
  w.RunFor(0.3);
  EXPECT_NEAR(w.Vx(), 0.0f, 0.05f);
}

// ---- walls and stones ----------------------------------------------------------------------

TEST(TRexControl, RunningIntoAWallPushesAndLeavingItRunsAgain) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // The arguments place the left edge 6 units ahead and make the wall 2 units wide.
  w.AddBlock("Wall", "Wall", w.X() + 6, 2);
  auto* hand = w.Part("Hand")->GetComponent<engine::Collider2D>();
  // The hand's collider starts switched off. It is enabled while the head is against something and
  // disabled again when the head leaves, so its state serves as a sign of contact.
  ASSERT_FALSE(hand->enabled());

  w.PressAtX(w.X() + 20);
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().MoveKind() == RexMoveKind::Push; }, 2));
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_push_"), 1u);
  EXPECT_TRUE(hand->enabled()) << "the hand pushes";
  EXPECT_EQ(w.rex().pushDirection(), RexDirection::Right);
  w.RunFor(0.1);
  EXPECT_EQ(w.Animation(), "tuishitou");
  // Pushing lowers the commanded speed from 7 to 4. This is what the control asks for, not what
  // the body reaches: against the solid wall it stays 4 while the position holds.
  EXPECT_FLOAT_EQ(w.CommandedVx(), 4);
  const float atWall = w.X();
  w.RunFor(1);
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_push_"), 1u) << "one sound for one meeting";
  EXPECT_FLOAT_EQ(w.CommandedVx(), 4);
  EXPECT_NEAR(w.X(), atWall, 0.1f) << "the wall holds";
  const engine::PlayRecord* push = w.FirstPlay("dinosaur_push_");
  ASSERT_NE(push, nullptr);
  // The clip is one of several numbered variants, and the last character is its number. The test
  // accepts 1 to 3 rather than a fixed one because the choice is drawn.
  const int n = push->clip.back() - '0';
  EXPECT_TRUE(n >= 1 && n <= 3) << push->clip;

  // Putting the finger down again towards the wall pushes with a grunt.
  w.Release();
  // Shorter than the 0.36 s run-on, so the T-Rex has not gone idle and is still at the wall when
  // the finger returns.
  w.RunFor(0.2);
  w.PressAtX(w.X() + 20);
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_push_"), 2u);

  // Turned away, it still pushes until the head leaves the wall, then it runs.
  w.Release();
  // The finger goes up and down again with no run in between. Turning alone does not end the push:
  // the move kind changes when the head's contact ends, which the next wait allows for.
  w.PressAtX(w.X() - 20);
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_push_"), 2u) << "a push the other way is silent";
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().MoveKind() == RexMoveKind::Run; }, 2));
  EXPECT_FALSE(hand->enabled());
  w.RunFor(0.1);
  EXPECT_EQ(w.Animation(), "paoXIU2");
  EXPECT_FLOAT_EQ(w.CommandedVx(), -7);
}

TEST(TRexControl, PushingThroughAWallItCanPassMovesAtFour) {
  // A wall the body passes through (a trigger): the push speed shows as distance.
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // Six units wide so that the measurement fits inside: 0.1 s and then 0.8 s at 4 units/s cover
  // about 3.6 units, and the T-Rex is still in the wall when the speed is taken.
  w.AddBlock("Wall", "Wall", w.X() + 6, 6, true);
  w.PressAtX(w.X() + 40);
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().MoveKind() == RexMoveKind::Push; }, 2));
  w.RunFor(0.1);
  const float x1 = w.X();
  const double t1 = w.Now();
  w.RunFor(0.8);
  EXPECT_EQ(w.rex().MoveKind(), RexMoveKind::Push);
  EXPECT_NEAR((w.X() - x1) / (w.Now() - t1), 4.0, 0.2);
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().MoveKind() == RexMoveKind::Run; }, 3));
  w.RunFor(0.3);
  EXPECT_EQ(w.Animation(), "paoXIU2");
  EXPECT_NEAR(w.Vx(), 7.0f, 0.2f);
  // One sound for the whole passage: contact that continues does not repeat it.
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_push_"), 1u);
}

// A pushable object by name, the loop that sounds while it rolls, and whether it is braked once
// the T-Rex stops pushing.
struct StoneCase {
  const char* name;
  const char* loop;
  bool braked;
};

void PrintTo(const StoneCase& c, std::ostream* os) {
  *os << c.name << ": " << c.loop << (c.braked ? ", braked" : ", not braked");
}

class TRexStone : public ::testing::TestWithParam<StoneCase> {};

TEST_P(TRexStone, RollsWhilePushedWithAFingerAndIsBrakedAfterTheFingerLeaves) {
  const StoneCase& c = GetParam();
  RexLevel w;
  ASSERT_TRUE(w.ok());
  engine::Object* stone = w.AddStone(c.name, w.X() + 5);
  auto* rb = stone->GetComponent<engine::Rigidbody2D>();
  const float stoneX0 = stone->transform().position().x;

  w.PressAtX(w.X() + 30);
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().pushedStone() == stone; }, 2));
  EXPECT_EQ(w.rex().MoveKind(), RexMoveKind::Push);
  EXPECT_FLOAT_EQ(rb->angularDrag(), T_RexControl::kRollingDrag) << "free to roll";
  const engine::PlayRecord* push = w.FirstPlay("dinosaur_push_");
  ASSERT_NE(push, nullptr);
  // The push sound starts at the meeting, so its start time serves as the moment of contact. That
  // is more exact than the time at which the wait above noticed the stone.
  const double met = push->startTime;
  EXPECT_EQ(w.Played(c.loop), 0u) << "the roll sound waits 0.2 s";

  ASSERT_TRUE(w.RunUntil([&] { return w.Played(c.loop) > 0; }, 1));
  const engine::PlayRecord* loop = w.FirstPlay(c.loop);
  EXPECT_TRUE(loop->loop);
  // The delay is counted from contact and not from the finger-down, so it is expected at 0.2 s
  // give or take 0.053 s.
  EXPECT_NEAR(loop->startTime - met, 0.2, kLate);
  w.RunFor(1);
  EXPECT_EQ(w.Played(c.loop), 1u) << "a playing loop is not started again";
  EXPECT_GT(stone->transform().position().x, stoneX0 + 1) << "pushed along";
  EXPECT_EQ(w.Animation(), "tuishitou");
  EXPECT_FLOAT_EQ(w.CommandedVx(), 4);
  // Recorded while still pushing, as the yardstick for the brake check. The absolute value is
  // taken because the sign only tells which way the stone turns.
  const float rolling = std::abs(rb->angularVelocity());
  EXPECT_GT(rolling, 60.0f) << "degrees per second while pushed";

  w.Release();
  const double up = w.Now();
  // With a stone the run-on is 0.66 s instead of 0.36 s. The two checks sit at about 0.607 s and
  // 0.713 s, and between them the loop must stop, the T-Rex go idle and the drag change together.
  w.RunUntilTime(up, 0.66 - kLate);
  EXPECT_TRUE(w.SoundPlaying(c.loop)) << "pushing on for 0.66 s";
  EXPECT_FLOAT_EQ(rb->angularDrag(), T_RexControl::kRollingDrag);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Moving);
  w.RunUntilTime(up, 0.66 + kLate);
  EXPECT_FALSE(w.SoundPlaying(c.loop));
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
  if (c.braked) {
    EXPECT_FLOAT_EQ(rb->angularDrag(), T_RexControl::kBrakeDrag) << c.name;
    // Drag works over time, so the spin needs a moment to die down. The limit is relative: a stone
    // that rolled at 80 degrees per second must be below 8.
    w.RunFor(0.3);
    // Friction on the ground still turns it a little while it slides to a stop.
    EXPECT_LT(std::abs(rb->angularVelocity()), rolling * 0.1f) << "braked stones stop rolling";
  } else {
    // This stone keeps its rolling drag after the push ends; the loop and the T-Rex have stopped
    // all the same.
    EXPECT_FLOAT_EQ(rb->angularDrag(), T_RexControl::kRollingDrag) << c.name << " rolls on";
  }
}

// The first two differ in their loop, the first and the last only in the brake. So sound and brake
// are shown to be chosen separately by the object's name.
INSTANTIATE_TEST_SUITE_P(Stones, TRexStone,
                         ::testing::Values(StoneCase{"Stone", "rolling_stone_loop", true},
                                           StoneCase{"Snowball", "snow_rolls_loop", true},
                                           StoneCase{"SpecialRollStone", "rolling_stone_loop",
                                                     false}),
                         testsupport::ByName());

TEST(TRexControl, AStoneMetAfterTheFingerLeftDoesNotRoll) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // Far enough that the head meets it only in the run-on after the finger has left.
  engine::Object* stone = w.AddStone("Stone", w.X() + 6);
  auto* rb = stone->GetComponent<engine::Rigidbody2D>();
  w.PressAtX(w.X() + 30);
  // About 2.1 units at 7 units/s, too short for the head to reach the stone. The run-on adds about
  // 2.5 more, and the contact falls in that stretch.
  w.RunFor(0.3);
  w.Release();
  const double up = w.sim().time().unscaledTime;
  w.RunFor(1.5);
  const engine::PlayRecord* push = w.FirstPlay("dinosaur_push_");
  ASSERT_NE(push, nullptr) << "the head reached the stone";
  // Confirms the order this case is about. Had the head arrived before the finger-up, the stone
  // would have been set rolling and the checks below would test something else.
  EXPECT_GT(push->startTime, up);
  // Contact alone is enough for the push sound and for remembering the stone. The rolling drag and
  // the loop also need a finger down.
  EXPECT_EQ(w.rex().pushedStone(), stone);
  EXPECT_EQ(w.Played("rolling_stone_loop"), 0u);
  EXPECT_FLOAT_EQ(rb->angularDrag(), 0.05f);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
}

TEST(TRexControl, TurningAwayFromARollingStoneStopsItsSoundAndRunsAgain) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  engine::Object* stone = w.AddStone("Stone", w.X() + 5);
  auto* hand = w.Part("Hand")->GetComponent<engine::Collider2D>();
  w.PressAtX(w.X() + 30);
  // Waiting for the loop itself, not just for contact, makes sure there is a sound to stop when
  // the head leaves.
  ASSERT_TRUE(w.RunUntil([&] { return w.SoundPlaying("rolling_stone_loop"); }, 2));
  EXPECT_TRUE(hand->enabled());
  // Long enough for the delayed starts queued before the loop sounded to have run out: one
  // still pending would start the loop again after the head left.
  w.RunFor(0.5);
  w.Release();
  w.PressAtX(w.X() - 30);
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().MoveKind() == RexMoveKind::Run; }, 2));
  EXPECT_FALSE(w.SoundPlaying("rolling_stone_loop")) << "the head left the stone";
  EXPECT_FALSE(hand->enabled());
  // Leaving the stone ends the push but keeps the reference, so it can't be used to tell whether
  // the T-Rex is touching a stone now.
  EXPECT_EQ(w.rex().pushedStone(), stone) << "remembered for the brake";
  w.RunFor(0.2);
  EXPECT_FLOAT_EQ(w.CommandedVx(), -7);
}

TEST(TRexControl, TheSameFingersGiveTheSameWorld) {
  // Each call builds its own level, so nothing carries over between the two runs. Stone, turning,
  // a second finger and a fidget are included to cover physics, timers and random draws in one
  // script.
  auto play = [] {
    RexLevel w;
    w.AddStone("Stone", w.X() + 6);
    w.PressAtX(w.X() + 20);
    w.RunFor(1.5);
    w.Release();
    w.RunFor(0.5);
    w.PressAtX(w.X() - 20, 2);
    w.RunFor(0.7);
    w.Release(2);
    // The run-on takes 0.36 s and the first fidget comes 4 s after that, at about 4.36 s, so 4.5 s
    // just reaches it.
    w.RunFor(4.5);  // into the first fidget
    return std::tuple{w.sim().Digest(), w.X(), w.Animation()};
  };
  // Compared exactly, with no tolerance: any difference in the digest, position or animation means
  // the same input no longer gives the same result.
  EXPECT_EQ(play(), play());
}

TEST(TRexControl, TheHeadOnAChainRattlesItAndPutsTheHandOut) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // A hanging chain the T-Rex can walk through (a trigger).
  w.AddBlock("Chain", "Chain", w.X() + 5, 0.5f, true);
  auto* hand = w.Part("Hand")->GetComponent<engine::Collider2D>();
  w.PressAtX(w.X() + 20);
  // The rattle starts with the head's contact, so its first play marks the moment to look at the
  // hand.
  ASSERT_TRUE(w.RunUntil([&] { return w.PlayedStartingWith("chain_") > 0; }, 2));
  EXPECT_TRUE(hand->enabled());
  const std::string clip = w.FirstPlay("chain_")->clip;
  const int n = clip.back() - '0';
  // The name must be the 6 characters of "chain_" plus one digit from 1 to 4. The length check
  // rejects a name such as chain_12, whose last digit alone would pass.
  EXPECT_TRUE(clip.size() == 7 && n >= 1 && n <= 4) << clip;
  EXPECT_EQ(w.rex().MoveKind(), RexMoveKind::Run) << "a chain is not pushed";
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_push_"), 0u);
  w.RunFor(0.5);
  EXPECT_EQ(w.PlayedStartingWith("chain_"), 1u);
  EXPECT_FLOAT_EQ(w.CommandedVx(), 7);
}

// How the T-Rex gets into the water and how many splashes that should give.
struct WaterCase {
  bool jumping;
  unsigned splashes;
};

void PrintTo(const WaterCase& c, std::ostream* os) {
  *os << (c.jumping ? "jumping" : "running") << " in: " << c.splashes << " splash(es)";
}

class TRexWater : public ::testing::TestWithParam<WaterCase> {};

TEST_P(TRexWater, EnteringWaterSplashesOnlyDuringAJump) {
  const WaterCase& c = GetParam();
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // A pool from 2 to 5 units ahead, reaching below the ground.
  engine::Object* water = w.AddBlock("Water", "IntoWater", w.X() + 2, 3, true);
  // Moves the block down so that it reaches below the ground. The x of 3.5 is its centre, 2 plus
  // half of the width 3, so the edges stay at 2 and 5.
  water->transform().SetPosition({w.X() + 3.5f, 0.5f, 0});
  if (c.jumping) {
    // The jump is a routine that advances over frames, so it is handed to the runner and plays out
    // during the RunFor below.
    w.runner().StartRoutine(w.rex().JumpRoutine({6, 6}, 0.8f));
  } else {
    w.PressAtX(w.X() + 20);
  }
  w.RunFor(1.5);
  // The centre less 1 is 2.5 units from the start, half a unit past the near edge. Without this
  // check the running case would pass with zero splashes even if it never got wet.
  EXPECT_GT(w.X(), water->transform().position().x - 1) << "it reached the water";
  EXPECT_EQ(w.Played("dinosaue_jump_water"), c.splashes);
}

INSTANTIATE_TEST_SUITE_P(Moves, TRexWater,
                         ::testing::Values(WaterCase{true, 1}, WaterCase{false, 0}),
                         testsupport::NameBy([](const WaterCase& c) {
                           return c.jumping ? "Jump" : "Run";
                         }));

TEST(TRexControl, IdlesWithAFidgetEveryFourSecondsAndItsSounds) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  const std::vector<std::string> fidgets = {"dahaqian", "ditouwen", "huxizayan",
                                            "huxizayansichukan", "huxizayanyuyanzuzhuan"};
  // Fidget times are counted from the start of idling. The level has already run for 0.5 s when
  // the test gets it, so that much is taken off.
  const double idleSince = w.Now() - 0.5;  // it went idle at its first frame
  std::vector<std::string> seen;
  std::vector<double> when;
  std::string last = w.Animation();
  // Ten fidgets, and time after the last to breathe again before the eleventh.
  while (w.Now() < idleSince + 43.9) {
    w.sim().Step();
    const std::string now = w.Animation();
    // A fidget is counted when its animation first appears. The return to "huxi" in between lets
    // the same fidget drawn twice in a row count as two.
    if (now != last && now != "huxi") {
      seen.push_back(now);
      when.push_back(w.Now() - idleSince);
    }
    last = now;
  }
  ASSERT_EQ(seen.size(), 10u);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_NE(std::find(fidgets.begin(), fidgets.end(), seen[i]), fidgets.end()) << seen[i];
    // Index 0 is due at 4 s and index 9 at 40 s. Measuring each from the start, not from the one
    // before, also catches a small delay that adds up.
    EXPECT_NEAR(when[i], 4.0 * static_cast<double>(i + 1), 0.1) << i;
  }
  EXPECT_EQ(w.Animation(), "huxi") << "each fidget goes back to breathing";
  const auto count = [&](const char* name) {
    return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), name));
  };
  // The number of sounds must match the number of such fidgets seen, whatever the draws gave,
  // including none.
  EXPECT_EQ(w.Played("dinosaur_yawn"), count("dahaqian"));
  EXPECT_EQ(w.Played("dinosaur_smell_2"), count("ditouwen"));
  // The yawn sounds half a second into the yawn, the sniff 0.8 s into the sniff.
  for (const auto& [animation, sound, delay] : {std::tuple{"dahaqian", "dinosaur_yawn", 0.5},
                                                std::tuple{"ditouwen", "dinosaur_smell_2", 0.8}}) {
    const auto first = std::find(seen.begin(), seen.end(), animation);
    // The fidgets are drawn at random, so one of the two may not occur among the ten; there is
    // then no delay to measure.
    if (first == seen.end()) continue;
    const engine::PlayRecord* p = w.FirstPlay(sound);
    ASSERT_NE(p, nullptr) << sound;
    // Both are first occurrences, so they belong to the same fidget. With a yawn seen at 8.0 s the
    // sound is expected at 8.5 s, both counted from idleSince.
    EXPECT_NEAR(p->startTime - idleSince - when[first - seen.begin()], delay, kLate) << sound;
  }
  for (const auto& p : w.Plays()) {
    if (p.clip == "dinosaur_yawn" || p.clip == "dinosaur_smell_2") {
      EXPECT_FLOAT_EQ(p.pitch, 0.9f) << p.clip;
    }
  }
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
  EXPECT_NEAR(w.Vx(), 0.0f, 0.05f);
}

TEST(TRexControl, AFingerStopsTheYawn) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // Idle until a yawn starts sounding (the seeded draws give one within a minute).
  ASSERT_TRUE(w.RunUntil([&] { return w.SoundPlaying("dinosaur_yawn"); }, 60));
  w.PressAtX(w.X() + 5);
  // Checked as soon as the press returns, with no further run, so a yawn that merely came to its
  // end would not pass for one that was cut off.
  EXPECT_FALSE(w.SoundPlaying("dinosaur_yawn"));
  EXPECT_EQ(w.rex().ActionState(), RexAction::Moving);
}

TEST(TRexControl, AutoRunRunsOnInItsFacingAndTouchNoLongerSteers) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // Turned left first, away from the starting direction, so that the facing kept by the auto-run
  // can be told from the default.
  w.PressAtX(w.X() - 5);
  w.RunFor(0.1);
  w.rex().StartAutoRun();
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::SystemControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Moving);
  EXPECT_FALSE(w.rex().idleTimerPending());
  w.Release();
  EXPECT_FALSE(w.rex().idleTimerPending());
  w.PressAtX(w.X() + 5);
  // Longer than the 0.36 s run-on, so an idle timer left over from the earlier finger would have
  // stopped the T-Rex by now. The finger on the right must not turn it either.
  w.RunFor(1);
  EXPECT_EQ(w.rex().Direction(), RexDirection::Left);
  EXPECT_FLOAT_EQ(w.CommandedVx(), -7);
  EXPECT_EQ(w.Animation(), "paoXIU2");
}

// ---- parts missing from the T-Rex ---------------------------------------------------------

struct MissingPart {
  const char* part;  // named in the error line
  // Takes the part away through the beforeStart hook, so the T-Rex starts without it instead of
  // losing it during play.
  std::function<void(engine::Object& rex, T_RexControl& control)> remove;
};

void PrintTo(const MissingPart& c, std::ostream* os) {
  *os << (*c.part ? c.part : "nothing") << " missing";
}

void RemoveChild(engine::Object& rex, const char* name) {
  // The search starts at the T-Rex, and a name that isn't found fails the test. Otherwise a
  // renamed child would leave the template whole and the case would test nothing.
  engine::Object* o = RexLevel::FindIn(&rex, name);
  ASSERT_NE(o, nullptr) << name;
  // Destroyed at once rather than queued, so the child is already gone when the T-Rex starts.
  rex.world().DestroyImmediate(o);
}

class TRexMissingPart : public ::testing::TestWithParam<MissingPart> {};

TEST_P(TRexMissingPart, LogsOneLineNamingItAndPlaysOn) {
  const MissingPart& c = GetParam();
  RexLevel w({.beforeStart = c.remove});
  ASSERT_TRUE(w.ok());

  // Runs under a finger.
  w.PressAtX(w.X() + 10);
  w.RunFor(0.4);
  EXPECT_FLOAT_EQ(w.CommandedVx(), 7) << c.part;
  w.Release();
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ActionState() == RexAction::Idle; }, 1));

  // Eats.
  engine::Object* food = w.sim().CreateObject("Meat");
  food->transform().SetPosition({w.X() + 4, 1, 0});
  // The food lies 4 units ahead, in the middle of the range from 2 to 6 passed here.
  w.rex().WalkToEat(food, w.X() + 2, w.X() + 6);
  // The waits follow the order of the meal: control is lost first and then comes back to the
  // player. Waiting for LoseControl first shows that the meal really took place.
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ControlMode() == RexControlMode::LoseControl; }, 3))
      << c.part;
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ControlMode() == RexControlMode::PlayerControl; }, 3))
      << c.part;

  // Bites a rope, pulls it a little, lets it slide back, gives it up.
  engine::Object* rope = w.sim().CreateObject("RopeEnd");
  rope->transform().SetPosition({w.X() + 2.4f, 2.3f, 0});
  // Without gravity the rope's end stays at the height where it was placed instead of falling
  // before the T-Rex reaches it.
  rope->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  w.rex().WalkToRope(w.X() - 1, rope);
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ropeHeld(); }, 3)) << c.part;
  w.PressAtX(w.X() - 5);
  w.RunFor(0.6);
  // Holding the rope makes the commanded speed 3 instead of 7, here to the left, away from the
  // rope's end.
  EXPECT_FLOAT_EQ(w.CommandedVx(), -3) << c.part;
  w.Release();
  w.RunFor(0.8);
  w.rex().ReleaseRope();
  // Taking control and handing it back with no finger down puts the T-Rex back to idle under the
  // player after the rope, so the last run starts from a known state.
  w.rex().LockControl();
  w.rex().ReturnControl();
  w.RunFor(0.2);

  // And still runs right under a finger.
  const float x = w.X();
  w.PressAtX(w.X() + 10);
  w.RunFor(0.5);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Moving) << c.part;
  EXPECT_FLOAT_EQ(w.CommandedVx(), 7) << c.part;
  // Half a second at 7 units/s is 3.5 units. Asking for 2.5 leaves room for the start but fails if
  // the speed is commanded and the body doesn't move.
  EXPECT_GT(w.X() - x, 2.5f) << c.part;

  const std::vector<std::string> errors = w.ErrorLines();
  // The empty name is the control case with nothing removed: the same course of play must then log
  // no error at all.
  if (!*c.part) {
    EXPECT_TRUE(errors.empty()) << errors.front();
    return;
  }
  // Exactly one line for the whole course, so a missing part must not be reported again each time
  // it is needed. The count is asserted first because front() below needs an entry.
  ASSERT_EQ(errors.size(), 1u) << c.part << ": " << (errors.empty() ? "" : errors.back());
  EXPECT_NE(errors.front().find(c.part), std::string::npos) << errors.front();
}

// Parts go missing in two ways: a named child is destroyed, or a reference held by the control is
// cleared. The case with the empty part is named "Nothing", since a test name can't be empty.
INSTANTIATE_TEST_SUITE_P(
    Parts, TRexMissingPart,
    ::testing::Values(
        MissingPart{"", [](engine::Object&, T_RexControl&) {}},
        MissingPart{"EatPosition",
                    [](engine::Object& r, T_RexControl&) { RemoveChild(r, "EatPosition"); }},
        MissingPart{"RopePosition",
                    [](engine::Object& r, T_RexControl&) { RemoveChild(r, "RopePosition"); }},
        MissingPart{"FootParticle",
                    [](engine::Object& r, T_RexControl&) { RemoveChild(r, "FootParticle"); }},
        MissingPart{"bone33", [](engine::Object& r, T_RexControl&) { RemoveChild(r, "bone33"); }},
        MissingPart{"_sA", [](engine::Object&, T_RexControl& c) { c._sA = {}; }},
        MissingPart{"playerHead", [](engine::Object&, T_RexControl& c) { c.playerHead = {}; }},
        MissingPart{"playerHand", [](engine::Object&, T_RexControl& c) { c.playerHand = {}; }}),
    testsupport::NameBy([](const MissingPart& c) { return *c.part ? c.part : "Nothing"; }));

}  // namespace
