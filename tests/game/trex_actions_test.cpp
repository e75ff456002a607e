// The T-Rex's walks to a target and its scripted routines, in the small level with the real
// template: eating, the lever pull, biting and pulling a rope, jump zones, skis, the roars, the
// charge, and the control each routine leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "RexFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Tweeners.h"
#include "src/dinosaurs/PlayerJump.h"
#include "src/level/LeftGuideButton.h"
#include "tests/support/TestSupport.h"

namespace game {
// Says which way the T-Rex faces in test names and failure messages. Static: another test file
// of this binary may print it in its own words.
static void PrintTo(RexDirection d, std::ostream* os) {
  *os << (d == RexDirection::Left ? "left" : "right");
}
}  // namespace game

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using game::RexAction;
using game::RexControlMode;
using game::RexDirection;
using game::RexMoveKind;
using game::RexRopePull;
using game::T_RexControl;
using rextest::RexLevel;

// With it, kLate below comes to 2/60 + 0.02, about 0.053 s. The tests look at T - kLate to see
// that something has not happened yet and at T + kLate to see that it has.
constexpr double kFrame = 1.0 / 60;
// Waits end on the first frame at or past their time and a physics step is 0.02 s: anything
// meant to happen at T is seen within this much after T.
constexpr double kLate = 2 * kFrame + 0.02;

// Distance in the plane; z is ignored.
float Dist(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

/// Turns the T-Rex to face left and lets it stand again.
void FaceLeft(RexLevel& w) {
  // The press makes the T-Rex run a little, so it does not end where it began. Callers must read
  // its x after this and not before. A failed ASSERT here leaves only this helper, and the calling
  // test goes on.
  w.PressAtX(w.X() - 6);
  w.RunFor(0.05);
  w.Release();
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ActionState() == RexAction::Idle; }, 1.5));
  w.RunFor(0.3);
  ASSERT_EQ(w.rex().Direction(), RexDirection::Left);
}

// A missing system counts as not playing, so a test that expects one to play fails and does not
// crash.
bool Playing(engine::ParticleSystem* ps) { return ps && ps->isPlaying(); }

// ---- eating ---------------------------------------------------------------------------------

struct EatCase {
  // Also becomes the test's name through NameBy, so it has to differ between cases.
  const char* what;
  RexDirection facing;
  float food;  // food's x from the T-Rex
  // Ends of the range the T-Rex may eat from, as offsets from where it stands. A range around 0
  // means that it starts inside.
  float min, max;
  // Which end is nearer to the start, and so where the walk has to stop.
  bool endsAtMin;
};

void PrintTo(const EatCase& c, std::ostream* os) {
  *os << c.what << ": food at " << c.food << ", range " << c.min << " to " << c.max;
}

class TRexEat : public ::testing::TestWithParam<EatCase> {};

// The T-Rex starts inside the range, too close to the food, so it walks backwards to the nearer
// end while still facing the food. After that everything is timed from the start of the eating
// animation: sound at 0.4 s, food let loose at 0.5 s, gone at 0.9 s, control back at 1.7 s.
TEST_P(TRexEat, BacksOutOfTheRangeStopsAtTheNearerEndAndEats) {
  const EatCase& c = GetParam();
  RexLevel w;
  ASSERT_TRUE(w.ok());
  if (c.facing == RexDirection::Left) FaceLeft(w);
  // Read after FaceLeft, which moves the T-Rex. All positions below are measured from here.
  const float x0 = w.X();
  // The meat hangs under a holder, so the eat routine has to take it off first.
  Object* holder = w.sim().CreateObject("MeatHolder");
  holder->transform().SetPosition({x0 + c.food, 1.5f, 0});
  Object* food = w.sim().CreateObject("Meat", holder);
  // Half a unit above the holder, so the meat is at height 2 in the world. The position has to
  // survive leaving the holder.
  food->transform().SetLocalPosition({0, 0.5f, 0});
  // Turns false once the food is destroyed, which the raw pointer cannot show. It is checked
  // before each later use of the pointer.
  const engine::Ref<Object> foodRef(food);
  const Vec3 foodStart = food->transform().position();

  w.rex().WalkToEat(food, x0 + c.min, x0 + c.max);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::SystemControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Eat);
  EXPECT_FALSE(w.rex().fidgetTimerPending());
  w.RunFor(0.1);
  EXPECT_EQ(w.Animation(), "houtui2") << c.what;
  // The direction counts as 1 for right and -1 for left, so backing is at -3 when facing right and
  // at +3 when facing left.
  EXPECT_FLOAT_EQ(w.CommandedVx(), -3.0f * static_cast<float>(c.facing)) << "backwards";
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_oh_"), 1u);

  ASSERT_TRUE(w.RunUntilAnimation("chi", 3)) << c.what;
  // The zero for all the times below; the length of the walk does not enter them.
  const double t0 = w.Now();
  const float end = x0 + (c.endsAtMin ? c.min : c.max);
  // At 3 units/s one physics step of 0.02 s covers 0.06, so this tolerance holds only if the walk
  // puts the T-Rex on the end and does not just stop after passing it.
  EXPECT_NEAR(w.X(), end, 1e-4f) << "exactly at the nearer end";
  EXPECT_EQ(w.rex().Direction(), c.facing) << "facing the food";
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  EXPECT_EQ(w.rex().MoveKind(), RexMoveKind::Run);
  EXPECT_EQ(w.body().bodyType(), engine::BodyType2D::Dynamic);
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_oh_"), 1u) << "one 'oh' for the whole walk";
  const engine::PlayRecord* oh = w.FirstPlay("dinosaur_oh_");
  EXPECT_TRUE(oh->clip == "dinosaur_oh_1" || oh->clip == "dinosaur_oh_2") << oh->clip;

  ASSERT_TRUE(w.RunUntil([&] { return w.PlayedStartingWith("dinosaur_eat_") > 0; }, 1));
  const engine::PlayRecord* eat = w.FirstPlay("dinosaur_eat_");
  // The record keeps the time the sound started, so noticing it a frame later does not change the
  // result.
  EXPECT_NEAR(eat->startTime - t0, 0.4, kLate);
  EXPECT_TRUE(eat->clip == "dinosaur_eat_1" || eat->clip == "dinosaur_eat_2" ||
              eat->clip == "dinosaur_eat_3")
      << eat->clip;
  EXPECT_FALSE(eat->loop);

  // Off its holder, shrinking and flying to the mouth.
  w.RunUntilTime(t0, 0.5 + kLate);
  ASSERT_TRUE(foodRef);
  // The holder is gone as parent but the world position must stay; otherwise the meat would jump
  // before it flies.
  EXPECT_EQ(food->parent(), nullptr);
  EXPECT_LT(Dist(food->transform().position(), foodStart), 0.5f) << "it kept its place";
  Object* mouth = w.Part("EatPosition");
  ASSERT_NE(mouth, nullptr);
  const Vec3 mouthAt = mouth->transform().position();
  auto* fly = food->GetComponent<engine::TweenPosition>();
  ASSERT_NE(fly, nullptr);
  // The target is the mouth's world position, which fits because the food no longer has a parent.
  EXPECT_NEAR(Dist(fly->to, mouthAt), 0, 1e-3f);
  EXPECT_FLOAT_EQ(fly->duration, 0.4f);
  auto* shrink = food->GetComponent<engine::TweenScale>();
  ASSERT_NE(shrink, nullptr);
  EXPECT_FLOAT_EQ(shrink->to.x, 0);
  EXPECT_FLOAT_EQ(shrink->duration, 0.4f);
  EXPECT_TRUE(Playing(mouth->GetComponentInChildren<engine::ParticleSystem>()));
  // The flight began at 0.5 s and lasts 0.4 s, so 0.35 of 0.4 s has passed. The limits of 0.3
  // leave room for a late start.
  w.RunUntilTime(t0, 0.85);
  ASSERT_TRUE(foodRef);
  EXPECT_LT(food->transform().localScale().x, 0.3f);
  EXPECT_LT(Dist(food->transform().position(), mouthAt), 0.3f * Dist(foodStart, mouthAt));
  // 0.5 s plus the 0.4 s of the tweens: the food is destroyed as it reaches the mouth.
  w.RunUntilTime(t0, 0.9 + kLate);
  EXPECT_FALSE(foodRef) << "eaten";

  // Control stays away for another 0.8 s after the food is gone, while the T-Rex finishes eating.
  w.RunUntilTime(t0, 1.7 - kLate);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  w.RunUntilTime(t0, 1.7 + kLate);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::PlayerControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
  EXPECT_EQ(w.Animation(), "huxi");
  EXPECT_TRUE(w.rex().fidgetTimerPending());
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_eat_"), 1u);
}

// Facing right, the ends are 1 behind and 4 ahead, so it backs to -1. The left case mirrors this:
// the ends are 4 ahead and 1 behind, so it backs to +1, which is the max end.
INSTANTIATE_TEST_SUITE_P(
    Food, TRexEat,
    ::testing::Values(EatCase{"facing right, food ahead", RexDirection::Right, 3, -1, 4, true},
                      EatCase{"facing left, food ahead", RexDirection::Left, -3, -4, 1, false}),
    testsupport::NameBy(&EatCase::what));

// The range begins 5 ahead, so the T-Rex has to come closer and not back off. It runs at 7 to the
// first end it meets. The 'oh' belongs to backing and must stay silent.
TEST(TRexEatWalk, FromOutsideTheRangeRunsToTheNearEndWithoutBacking) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  const float x0 = w.X();
  Object* food = w.sim().CreateObject("Meat");
  food->transform().SetPosition({x0 + 8, 1, 0});
  w.rex().WalkToEat(food, x0 + 5, x0 + 10);
  w.RunFor(0.1);
  EXPECT_EQ(w.Animation(), "paoXIU2");
  EXPECT_FLOAT_EQ(w.CommandedVx(), 7);
  ASSERT_TRUE(w.RunUntilAnimation("chi", 3));
  EXPECT_NEAR(w.X(), x0 + 5, 1e-4f);
  EXPECT_EQ(w.rex().Direction(), RexDirection::Right);
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_oh_"), 0u);
}

// ---- levers ---------------------------------------------------------------------------------

struct SwitchStart {
  const char* what;
  RexDirection facing;
  // Positive means that it starts to the right of the stand point and has to go left.
  float fromStand;  // the T-Rex's x minus the stand point's
  const char* animation;
  float commanded;  // its first steps' vx
  // How many times it says 'oh': once when it backs, none when it runs.
  unsigned ohs;
};

void PrintTo(const SwitchStart& c, std::ostream* os) {
  *os << c.what << ": " << c.animation << " at vx " << c.commanded;
}

class TRexWalkToSwitch : public ::testing::TestWithParam<SwitchStart> {};

// Different starts choose different ways of walking, but all must end in the same place and
// facing, because the pull that follows is the same for each.
TEST_P(TRexWalkToSwitch, AlwaysEndsAtTheStandPointFacingRight) {
  const SwitchStart& c = GetParam();
  RexLevel w;
  ASSERT_TRUE(w.ok());
  if (c.facing == RexDirection::Left) FaceLeft(w);
  // The offset is turned round to give the point: with fromStand 3 the stand point is 3 to the
  // left of the T-Rex.
  const float stand = w.X() - c.fromStand;
  // A plain object with no mechanism on it; only the walk and the pose matter here.
  Object* mechanism = w.sim().CreateObject("Mechanism");
  Object* bar = w.sim().CreateObject("Bar");
  w.rex().WalkToSwitch(mechanism, 603, bar, {stand, 0.0f});
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::SystemControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::OpenSwitch);
  w.RunFor(0.1);
  EXPECT_EQ(w.Animation(), c.animation) << c.what;
  EXPECT_FLOAT_EQ(w.CommandedVx(), c.commanded) << c.what;

  ASSERT_TRUE(w.RunUntilAnimation("ladongyaogan1", 5)) << c.what;
  EXPECT_NEAR(w.X(), stand, 1e-4f) << c.what;
  EXPECT_EQ(w.rex().Direction(), RexDirection::Right) << c.what;
  // Facing is also shown by the sign of the x scale, so a T-Rex that faces right must not be left
  // mirrored.
  EXPECT_FLOAT_EQ(w.ScaleX(), 1) << c.what;
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  // Kinematic during the pull, unlike eating, where the body is dynamic again at this point.
  EXPECT_TRUE(w.body().isKinematic());
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_oh_"), c.ohs) << c.what;
  w.RunFor(2);
  // Waits until the whole pull is over, to see that its moves cancel out in x.
  EXPECT_NEAR(w.X(), stand, 1e-3f) << "back where it pulled";
}

// How it goes left depends on facing and distance. Facing right, it backs over 3 units but turns
// and runs over 12; facing left, it runs even for 3. Going right it always runs, turning first if
// needed.
INSTANTIATE_TEST_SUITE_P(
    Starts, TRexWalkToSwitch,
    ::testing::Values(
        SwitchStart{"facing right, 3 right of it: backs", RexDirection::Right, 3, "houtui2", -3, 1},
        SwitchStart{"facing left, 3 right of it: runs", RexDirection::Left, 3, "paoXIU2", -7, 0},
        SwitchStart{"12 right of it: turns and runs", RexDirection::Right, 12, "paoXIU2", -7, 0},
        SwitchStart{"from the left: runs right", RexDirection::Right, -5, "paoXIU2", 7, 0},
        SwitchStart{"from the left facing left: turns", RexDirection::Left, -5, "paoXIU2", 7, 0}),
    testsupport::NameBy(&SwitchStart::what));

struct LeverCase {
  // Chooses what the lever starts, together with the mechanism's name: the same id does nothing at
  // a mechanism of another name.
  int leverId;
  const char* mechanism;  // the name the fake mechanism answers to
  bool starts;
  // Whether the mechanism is also given the camera's start position. Read only when starts is
  // true.
  bool camera;
};

void PrintTo(const LeverCase& c, std::ostream* os) {
  *os << "lever " << c.leverId << " at " << c.mechanism
      << (c.starts ? ": starts it" : ": leaves it") << (c.camera ? ", with the camera" : "");
}

class TRexLever : public ::testing::TestWithParam<LeverCase> {};

TEST_P(TRexLever, PullsTheBarStartsTheMechanismByIdAndStaysWithoutControl) {
  const LeverCase& c = GetParam();
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // Two to its left while it faces right, so it backs to the lever.
  const float stand = w.X() - 2;
  const float ground = w.Y();
  Object* mechanismObject = w.sim().CreateObject("Mechanism");
  auto* mechanism = mechanismObject->AddComponent<rextest::FakeMechanism>();
  mechanism->name = c.mechanism;
  Object* bar = w.sim().CreateObject("Bar");
  // The stand point is 0.8 above the ground, so the height has to be set by the routine and not by
  // the floor.
  w.rex().WalkToSwitch(mechanismObject, c.leverId, bar, {stand, ground + 0.8f});

  ASSERT_TRUE(w.RunUntilAnimation("ladongyaogan1", 3));
  const double t0 = w.Now();
  // Taken before the T-Rex is lifted to the stand point, to compare with what the mechanism
  // receives.
  const Vec3 cameraAtStart = w.camera().transform().position();
  EXPECT_EQ(w.rex().leverId(), c.leverId);

  // To the stand point, also in y, in 0.2 s.
  w.RunUntilTime(t0, 0.2 + kLate);
  EXPECT_NEAR(w.X(), stand, 1e-3f);
  EXPECT_NEAR(w.Y(), ground + 0.8f, 1e-3f);
  // A dynamic body would fall from the raised stand point.
  EXPECT_TRUE(w.body().isKinematic());

  w.RunUntilTime(t0, 0.69 - kLate);
  EXPECT_EQ(w.Played("rotate_down"), 0u);
  EXPECT_FLOAT_EQ(bar->transform().localRotation(), 0);
  // The wait is short on purpose: the window opens at about 0.64 s and closes at about 0.84 s, so
  // a sound that is far too late fails here.
  ASSERT_TRUE(w.RunUntil([&] { return w.Played("rotate_down") > 0; }, 0.2));
  EXPECT_NEAR(w.FirstPlay("rotate_down")->startTime - t0, 0.69, kLate);
  w.RunUntilTime(t0, 0.89 + kLate);
  // The bar turns by 30 degrees in the 0.2 s after the sound.
  EXPECT_NEAR(bar->transform().localRotation(), 30, 1e-3f);

  w.RunUntilTime(t0, 1.2 - kLate);
  EXPECT_EQ(mechanism->started, 0);
  EXPECT_EQ(w.Animation(), "ladongyaogan1");
  w.RunUntilTime(t0, 1.2 + kLate);
  // A lever that does not fit still plays the whole pull; only the start is left out.
  EXPECT_EQ(mechanism->started, c.starts ? 1 : 0) << c.leverId;
  if (c.starts) {
    EXPECT_NEAR(mechanism->startedAt - t0, 1.2, kLate);
    // An ASSERT, because the lines below read the optional and need it to hold a value.
    ASSERT_EQ(mechanism->cameraStart.has_value(), c.camera);
    if (c.camera) {
      // Read a frame late here (the camera followed the last step of the walk); the height
      // tells it from the camera's place at the stand point, 0.8 higher.
      EXPECT_NEAR(mechanism->cameraStart->x, cameraAtStart.x, 0.15f);
      EXPECT_NEAR(mechanism->cameraStart->y, cameraAtStart.y, 0.05f);
    }
  }
  // The pull's animation ends when the mechanism starts, before the T-Rex is back at its place.
  EXPECT_EQ(w.Animation(), "huxi");

  // Back where it stood, in 0.2 s; dynamic again 1.4 s after the start.
  w.RunUntilTime(t0, 1.4 - kLate);
  EXPECT_TRUE(w.body().isKinematic());
  w.RunUntilTime(t0, 1.4 + kLate);
  EXPECT_EQ(w.body().bodyType(), engine::BodyType2D::Dynamic);
  EXPECT_NEAR(w.X(), stand, 1e-3f);
  // Wider than in x, since the body now rests on the floor by physics and is no longer placed.
  EXPECT_NEAR(w.Y(), ground, 0.02f);

  w.RunFor(2);
  // The fake mechanism never returns control, so the T-Rex has to stay without it for good.
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl) << "the mechanism hands it back";
  EXPECT_EQ(w.Played("rotate_down"), 1u);
  // Still one start after the extra wait, so the routine does not run a second time.
  EXPECT_EQ(mechanism->started, c.starts ? 1 : 0);
  // A finger now does nothing.
  w.PressAtX(w.X() + 5);
  w.RunFor(0.3);
  EXPECT_NEAR(w.Vx(), 0.0f, 0.05f);
}

// Id 0 starts Cage_Orange but not Sluice, and Cage_Orange answers to 0 but not to 603, so both the
// id and the name have to match. Only the two cages that start get the camera.
INSTANTIATE_TEST_SUITE_P(Ids, TRexLever,
                         ::testing::Values(LeverCase{0, "Cage_Orange", true, true},
                                           LeverCase{601, "Bridge_IceCake", true, false},
                                           LeverCase{-1, "Sluice", true, false},
                                           LeverCase{604, "Cage_HoistIce", true, true},
                                           LeverCase{603, "Cage_Orange", false, false},
                                           LeverCase{0, "Sluice", false, false}),
                         testsupport::NameBy([](const LeverCase& c) {
                           // Test names may hold only letters, digits and underscores, so a minus
                           // sign is spelled out: -1 at Sluice becomes LeverMinus1_Sluice.
                           const std::string id = c.leverId < 0
                                                      ? "Minus" + std::to_string(-c.leverId)
                                                      : std::to_string(c.leverId);
                           return "Lever" + id + "_" + c.mechanism;
                         }));

// ---- ropes ----------------------------------------------------------------------------------

struct RopeLevel {
  RexLevel w;
  // Stays null when the level fails to load, so each test has to check w.ok() before it touches
  // the rope.
  Object* ropeEnd = nullptr;
  game::LeftGuideButton* guide = nullptr;
  float ropeX = 0;

  // A fatal assertion cannot be used in a constructor, so a level that failed is left half built
  // for the test to report.
  RopeLevel() {
    if (!w.ok()) return;
    Object* g = w.sim().CreateObject(game::LeftGuideButton::kObjectName);
    // Off at first, so that the rope test can see the bite turn it on.
    g->AddComponent<engine::BoxCollider2D>()->SetEnabled(false);
    guide = g->AddComponent<game::LeftGuideButton>();
    // To the left of the T-Rex, so that it backs to the rope.
    ropeX = w.X() - 2;
    ropeEnd = w.sim().CreateObject("RopeEnd");
    // Ahead of and above the place where the T-Rex will stand, close to where its mouth will be.
    ropeEnd->transform().SetPosition({ropeX + 2.4f, 2.3f, 0});
    auto* rb = ropeEnd->AddComponent<engine::Rigidbody2D>();
    // The end would fall before the T-Rex arrived if gravity acted on it.
    rb->SetGravityScale(0);
    // Its idle sway.
    auto* sway = ropeEnd->AddComponent<engine::TweenRotation>();
    // Swings between -8 and 8 degrees without end, until the bite stops it.
    sway->from = -8;
    sway->to = 8;
    sway->style = engine::TweenStyle::PingPong;
    w.sim().Step();
  }
};

TEST(TRexRope, WalksToTheRopeBitesItAndTakesControlOfThePull) {
  RopeLevel r;
  RexLevel& w = r.w;
  ASSERT_TRUE(w.ok());
  auto* rb = r.ropeEnd->GetComponent<engine::Rigidbody2D>();
  auto* sway = r.ropeEnd->GetComponent<engine::TweenRotation>();
  // Both must be on beforehand, or finding them off later would prove nothing.
  ASSERT_TRUE(sway->enabled());
  ASSERT_TRUE(w.follow() && w.follow()->isFollow);

  w.rex().WalkToRope(r.ropeX, r.ropeEnd);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::SystemControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::BiteRope);
  ASSERT_TRUE(w.RunUntilAnimation("yaoshengzi1-5", 3));
  const double t0 = w.Now();
  EXPECT_NEAR(w.X(), r.ropeX, 1e-4f);
  EXPECT_EQ(w.rex().Direction(), RexDirection::Right);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  EXPECT_EQ(w.body().bodyType(), engine::BodyType2D::Dynamic) << "dynamic again for a rope";
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_oh_"), 1u) << "it backed to the rope";

  w.RunUntilTime(t0, 0.1 + kLate);
  Object* mouth = w.Part("RopePosition");
  ASSERT_NE(mouth, nullptr);
  // Attached at once but still away from the mouth; it glides there as the mouth's child over the
  // next 0.4 s.
  EXPECT_EQ(r.ropeEnd->parent(), mouth);
  // Accepts either way of ending the sway: the tween switched off, or the same tween used again
  // for a single turn.
  EXPECT_FALSE(sway->enabled() && sway->style == engine::TweenStyle::PingPong) << "sway off";
  EXPECT_EQ(rb->constraints(), engine::kFreezeAll);
  // Physics must not move the rope end any more, since it now follows its parent.
  EXPECT_TRUE(rb->isKinematic());

  w.RunUntilTime(t0, 0.5 - kLate);
  // Not there yet, which shows that the end glides into the mouth and does not jump.
  EXPECT_GT(Dist(r.ropeEnd->transform().position(), mouth->transform().position()), 1e-3f);
  w.RunUntilTime(t0, 0.5 + kLate);
  EXPECT_LT(Dist(r.ropeEnd->transform().position(), mouth->transform().position()), 1e-3f)
      << "in the mouth 0.5 s after the start";
  EXPECT_NEAR(r.ropeEnd->transform().localRotation(), -55, 1e-3f);

  w.RunUntilTime(t0, 0.6 - kLate);
  EXPECT_FALSE(w.rex().ropeHeld());
  EXPECT_TRUE(w.follow()->isFollow);
  w.RunUntilTime(t0, 0.6 + kLate);
  EXPECT_TRUE(w.rex().ropeHeld());
  EXPECT_FALSE(w.follow()->isFollow) << "the camera stays while the rope is pulled";
  // The player has control, yet the action stays BiteRope: fingers now pull the rope and do not
  // make the T-Rex run.
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::PlayerControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::BiteRope);
  EXPECT_EQ(w.Animation(), "yaoshengzi1-6");
  Object* head = w.Part("bone33");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(mouth->parent(), head) << "the rope end follows the head";
  EXPECT_NEAR(w.rex().ropeStartX(), r.ropeX - 0.5f, 0.01f);
  // The pull is measured between two marks: the start is half a unit left of the rope's x and the
  // end 4 units further left, so a full pull takes 4.5 units from the bite.
  EXPECT_NEAR(w.rex().ropeEndX(), w.rex().ropeStartX() - 4, 1e-4f);
  EXPECT_TRUE(r.guide->object().GetComponent<engine::BoxCollider2D>()->enabled());
  auto* fade = r.guide->object().GetComponent<engine::TweenAlpha>();
  ASSERT_NE(fade, nullptr) << "the left guide button is shown";
  EXPECT_FLOAT_EQ(fade->to, 1);
}

struct RopeStart {
  const char* what;
  RexDirection facing;
  // Negative means that it starts to the left of the rope.
  float fromRope;  // the T-Rex's x minus the rope's
  const char* animation;
  float commanded;
};

void PrintTo(const RopeStart& c, std::ostream* os) {
  *os << c.what << ": " << c.animation << " at vx " << c.commanded;
}

class TRexWalkToRope : public ::testing::TestWithParam<RopeStart> {};

TEST_P(TRexWalkToRope, EndsAtTheRopesXFacingRight) {
  const RopeStart& c = GetParam();
  RopeLevel r;
  RexLevel& w = r.w;
  ASSERT_TRUE(w.ok());
  if (c.facing == RexDirection::Left) FaceLeft(w);
  // Only the x given to WalkToRope changes. The rope end stays where RopeLevel put it, so the walk
  // must go by the number and not by the object.
  const float ropeX = w.X() - c.fromRope;
  w.rex().WalkToRope(ropeX, r.ropeEnd);
  w.RunFor(0.1);
  EXPECT_EQ(w.Animation(), c.animation) << c.what;
  EXPECT_FLOAT_EQ(w.CommandedVx(), c.commanded) << c.what;
  ASSERT_TRUE(w.RunUntilAnimation("yaoshengzi1-5", 5)) << c.what;
  EXPECT_NEAR(w.X(), ropeX, 1e-4f) << c.what;
  EXPECT_EQ(w.rex().Direction(), RexDirection::Right) << c.what;
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ropeHeld(); }, 1)) << c.what;
  // The start mark must follow from the rope's x, whichever way the T-Rex came.
  EXPECT_NEAR(w.rex().ropeStartX(), ropeX - 0.5f, 0.01f) << c.what;
}

// The same choice as for levers: it backs over 2 units when facing right, but over 11 it turns and
// runs. The last case faces away from the rope and has to turn right.
INSTANTIATE_TEST_SUITE_P(
    Starts, TRexWalkToRope,
    ::testing::Values(
        RopeStart{"facing right, right of it: backs", RexDirection::Right, 2, "houtui2", -3},
        RopeStart{"facing left, right of it: runs", RexDirection::Left, 2, "paoXIU2", -7},
        RopeStart{"11 right of it: turns and runs", RexDirection::Right, 11, "paoXIU2", -7},
        RopeStart{"from the left: runs right", RexDirection::Left, -4, "paoXIU2", 7}),
    testsupport::NameBy(&RopeStart::what));

// Without a rope in the mouth the call must change nothing: state, speed and animation stay those
// of standing.
TEST(TRexRope, RopePullChangesOnlyWhileBitingARope) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  w.rex().SetRopePull(RexRopePull::Back);
  EXPECT_EQ(w.rex().RopePull(), RexRopePull::Idle);
  EXPECT_EQ(w.rex().ropeSpeed(), 0);
  EXPECT_EQ(w.Animation(), "huxi");
}

// Follows one pull from the bite: 0.5 units with no effect, on to half of the full pull, then a
// release that slides the T-Rex back to the start mark. It does not return to the bite itself.
TEST(TRexRope, PullingLeftRaisesTheRatioAndLettingGoSlidesBackToTheStartMark) {
  RopeLevel r;
  RexLevel& w = r.w;
  ASSERT_TRUE(w.ok());
  w.rex().WalkToRope(r.ropeX, r.ropeEnd);
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ropeHeld(); }, 4));
  w.RunFor(0.2);
  // Distances pulled are counted from here, while the ratio counts from the start mark half a unit
  // further left.
  const float bite = w.X();
  const float start = w.rex().ropeStartX();
  auto* dust = w.Part("FootParticle")->GetComponent<engine::ParticleSystem>();

  // A finger to the right of the T-Rex changes nothing.
  w.PressAtX(w.X() + 5);
  w.RunFor(0.3);
  EXPECT_EQ(w.rex().RopePull(), RexRopePull::Idle);
  // The rope can only be pulled left, so a finger on the right gives no speed at all.
  EXPECT_FLOAT_EQ(w.CommandedVx(), 0);
  EXPECT_NEAR(w.X(), bite, 0.02f);
  w.Release();

  // A finger on its left pulls it left at 3 units/s.
  w.PressAtX(w.X() - 5);
  EXPECT_EQ(w.rex().RopePull(), RexRopePull::Back);
  EXPECT_EQ(w.rex().ropeSpeed(), -3);
  w.RunFor(0.1);
  EXPECT_EQ(w.Animation(), "yaoshengzi2");
  EXPECT_FLOAT_EQ(w.CommandedVx(), -3);
  EXPECT_FALSE(Playing(dust));
  // The first half unit pulls nothing.
  ASSERT_GT(w.X(), start);
  // At 3 units/s only about 0.3 units are pulled after 0.1 s, still short of the start mark.
  EXPECT_FLOAT_EQ(w.rex().biteRopeMoveRatio, 0);
  EXPECT_FALSE(w.rex().ropeInPullRange());
  const float x1 = w.X();
  const double t1 = w.Now();
  ASSERT_TRUE(w.RunUntil([&] { return w.X() <= bite - 2.5f; }, 2));
  // Measures the real speed over the ground, since the commanded speed alone would not show a body
  // that is held back.
  EXPECT_NEAR((x1 - w.X()) / (w.Now() - t1), 3.0, 0.15);
  // The half unit before the mark does not count: (2.5 - 0.5) / 4 = 0.5.
  EXPECT_NEAR(w.rex().biteRopeMoveRatio, 0.5f, 0.03f) << "half pulled after 2.5 units";
  EXPECT_TRUE(w.rex().ropeInPullRange());

  // Let go inside the range: the rope pulls it back right with dust at its feet.
  w.Release();
  // Letting go in the range does not stop the pull but turns it round: the T-Rex is dragged right
  // at the speed it pulled with.
  EXPECT_EQ(w.rex().RopePull(), RexRopePull::Front);
  EXPECT_EQ(w.rex().ropeSpeed(), 3);
  w.RunFor(0.1);
  EXPECT_EQ(w.Animation(), "yaoshengzi4");
  EXPECT_FLOAT_EQ(w.CommandedVx(), 3);
  EXPECT_TRUE(Playing(dust));
  const float x2 = w.X();
  const double t2 = w.Now();
  w.RunFor(0.3);
  EXPECT_NEAR((w.X() - x2) / (w.Now() - t2), 3.0, 0.15);
  // About 2 units at 3 units/s take some 0.7 s, so 2 s is ample; the slide has to end without a
  // finger.
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().RopePull() == RexRopePull::Idle; }, 2));
  EXPECT_NEAR(w.X(), start, 0.1f) << "back at the start mark";
  EXPECT_FLOAT_EQ(w.rex().biteRopeMoveRatio, 0);
  w.RunFor(0.1);
  EXPECT_EQ(w.Animation(), "yaoshengzi1-6");
  EXPECT_FLOAT_EQ(w.CommandedVx(), 0);
  EXPECT_EQ(w.rex().ActionState(), RexAction::BiteRope);
  w.RunFor(1);  // the last puffs fade
  EXPECT_FALSE(Playing(dust));
  // Sliding back does not drop the rope, so the player can pull again.
  EXPECT_TRUE(w.rex().ropeHeld());
}

TEST(TRexRope, FullyPulledAfterFourAndAHalfUnitsAndTouchDoesNothingMore) {
  RopeLevel r;
  RexLevel& w = r.w;
  ASSERT_TRUE(w.ok());
  w.rex().WalkToRope(r.ropeX, r.ropeEnd);
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ropeHeld(); }, 4));
  w.RunFor(0.2);
  const float bite = w.X();
  w.PressAtX(w.X() - 5);
  // Ratio against distance pulled, sampled every frame: 0 for the first half unit, then a
  // quarter per unit.
  float lastRatio = 0;
  // Ends when the pull is complete. The second condition stops the loop if the T-Rex goes on past
  // 6 units without ever finishing.
  while (w.rex().ropeHeld() && w.X() > bite - 6) {
    w.sim().Step();
    const float pulled = bite - w.X();
    const float ratio = w.rex().biteRopeMoveRatio;
    // Pulling steadily left must never lower the ratio, not even for one frame.
    ASSERT_GE(ratio, lastRatio) << "at " << pulled;
    lastRatio = ratio;
    // The last step sets the ratio to 1, which need not fit the distance formula below.
    if (!w.rex().ropeHeld()) break;
    // Distances from 0.45 to 0.6 are not checked, because around the mark the ratio may still
    // belong to the step before.
    if (pulled < 0.45f) {
      ASSERT_FLOAT_EQ(ratio, 0) << "at " << pulled;
    } else if (pulled > 0.6f) {
      // For example 2.5 units give 0.5 and 4.5 units give 1. The tolerance equals 0.12 units, two
      // physics steps at 3 units/s.
      ASSERT_NEAR(ratio, (pulled - 0.5f) * 0.25f, 0.03f) << "at " << pulled;
    }
  }
  EXPECT_FALSE(w.rex().ropeHeld());
  EXPECT_FLOAT_EQ(w.rex().biteRopeMoveRatio, 1);
  // The step that saw the end mark still moves it a little further.
  EXPECT_NEAR(bite - w.X(), 4.5f, 0.15f);
  // The pull ends at or past the end mark, never before it.
  EXPECT_LE(w.X(), w.rex().ropeEndX());
  EXPECT_EQ(w.rex().RopePull(), RexRopePull::Idle);
  w.RunFor(0.2);
  EXPECT_FLOAT_EQ(w.CommandedVx(), 0);
  EXPECT_NEAR(w.Vx(), 0.0f, 0.05f);
  // The T-Rex must stay here through everything the fingers do below.
  const float pulledTo = w.X();

  // Whatever the fingers do now, it stands with the rope.
  w.Release();
  // A press on the left is what started the pull before; after a full pull it must start nothing.
  w.PressAtX(w.X() - 5);
  w.RunFor(0.5);
  w.Release();
  w.RunFor(0.5);
  EXPECT_NEAR(w.X(), pulledTo, 0.02f);
  EXPECT_EQ(w.rex().RopePull(), RexRopePull::Idle);
  EXPECT_EQ(w.rex().ActionState(), RexAction::BiteRope);
  EXPECT_FLOAT_EQ(w.rex().biteRopeMoveRatio, 1);

  // The rope cage takes the rope back: the mouth point comes home.
  Object* mouth = w.Part("RopePosition");
  ASSERT_NE(mouth, nullptr);
  w.rex().ReleaseRope();
  // The parent changes at once, from the head bone back to the T-Rex. The local place follows over
  // 0.1 s, which is why the position is checked later.
  EXPECT_EQ(mouth->parent(), &w.rexObject());
  w.RunFor(0.1 + kLate);
  EXPECT_NEAR(mouth->transform().localPosition().x, 2.35f, 1e-4f);
  EXPECT_NEAR(mouth->transform().localPosition().y, 2.25f, 1e-4f);
  EXPECT_FLOAT_EQ(mouth->transform().localRotation(), 0);
}

// ---- jumping --------------------------------------------------------------------------------

struct JumpCase {
  const char* what;
  game::JumpDirection zone;
  // For a two-way zone the x part is turned to the way the T-Rex goes; the left zone already
  // carries a negative x.
  Vec2 velocity;
  int run;  // -1 runs left into the zone, +1 right, 0 stands in it
  // Decides the way only for a T-Rex that stands in the zone, since running turns it anyway.
  RexDirection facing;
  bool jumps;
  // Expected x speed after the launch; read only when the case jumps.
  float launchVx;
};

void PrintTo(const JumpCase& c, std::ostream* os) {
  *os << c.what << (c.jumps ? ": jumps" : ": does not jump");
}

class TRexJumpZone : public ::testing::TestWithParam<JumpCase> {};

// Times from the moment the jump begins: launch by 0.2 s, heavier at 0.3 s, landing at 0.3 + 0.6 =
// 0.9 s, control back at 0.8 + 0.6 = 1.4 s. Only the last two depend on the zone's time.
TEST_P(TRexJumpZone, LaunchesOnlyWhenRunningItsWay) {
  const JumpCase& c = GetParam();
  constexpr float kAir = 0.6f;
  RexLevel w;
  ASSERT_TRUE(w.ok());
  if (c.facing == RexDirection::Left) FaceLeft(w);
  Object* zone = w.sim().CreateObject("JumpZone");
  // With run 0 the zone is created around the T-Rex; otherwise it lies 5 units away in the
  // direction it will run.
  zone->transform().SetPosition({w.X() + 5.0f * static_cast<float>(c.run), 1.5f, 0});
  auto* box = zone->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1, 3});
  box->SetIsTrigger(true);
  auto* jump = zone->AddComponent<game::PlayerJump>();
  jump->_jumpDirection = c.zone;
  jump->velocity = c.velocity;
  jump->time = kAir;

  // The finger is far beyond the zone, so the T-Rex does not reach it and stop before the zone.
  if (c.run != 0) w.FingerDownAtX(w.X() + 20.0f * static_cast<float>(c.run));
  const bool jumped =
      w.RunUntil([&] { return w.rex().ActionState() == RexAction::Jump; }, c.run ? 1.5 : 0.5);
  ASSERT_EQ(jumped, c.jumps) << c.what;
  // Lifted during the jump, so the T-Rex stands at the end and does not run on.
  if (c.run != 0) w.Release();
  if (!c.jumps) {
    // One more second, in case a jump would start late.
    w.RunFor(1);
    EXPECT_EQ(w.Played("dinosaur_jump"), 0u) << c.what;
    EXPECT_EQ(w.rex().ControlMode(), RexControlMode::PlayerControl);
    EXPECT_FLOAT_EQ(w.body().gravityScale(), T_RexControl::kNormalGravity);
    return;
  }
  const double t0 = w.Now();
  EXPECT_EQ(jump->rex(), &w.rex());
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  EXPECT_EQ(w.Animation(), "paotiao2");
  EXPECT_EQ(w.Played("dinosaur_jump"), 1u);

  w.RunUntilTime(t0, 0.2 + kLate);
  EXPECT_NEAR(w.Vx(), c.launchVx, 0.1f) << c.what;
  // Gravity has already slowed the rise since the launch, hence the allowance of 1.5.
  EXPECT_GT(w.body().velocity().y, c.velocity.y - 1.5f);
  EXPECT_FLOAT_EQ(w.body().gravityScale(), T_RexControl::kNormalGravity);
  w.RunUntilTime(t0, 0.3 + kLate);
  EXPECT_FLOAT_EQ(w.body().gravityScale(), 3) << "heavier in the air";
  EXPECT_EQ(w.Animation(), "paotiao3");
  w.RunUntilTime(t0, 0.3 + kAir - kLate);
  EXPECT_FLOAT_EQ(w.body().gravityScale(), 3);
  w.RunUntilTime(t0, 0.3 + kAir + kLate);
  EXPECT_EQ(w.Animation(), "paotiao4");
  // The landing sound comes with the landing animation, and only once.
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_land_"), 1u);
  w.RunUntilTime(t0, 0.8 + kAir - kLate);
  // Landing does not end the routine: control stays away for another half second.
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  w.RunUntilTime(t0, 0.8 + kAir + kLate);
  EXPECT_FLOAT_EQ(w.body().gravityScale(), T_RexControl::kNormalGravity);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::PlayerControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle) << "no finger: it stands";
}

// A two-way zone jumps both ways and even launches a T-Rex that only stands in it, the way it
// faces. A one-way zone needs it to be running in the zone's own direction, so standing there
// facing right is not enough.
INSTANTIATE_TEST_SUITE_P(Zones, TRexJumpZone,
                         ::testing::Values(JumpCase{"two-way, running left",
                                                    game::JumpDirection::Twoway,
                                                    {6, 9},
                                                    -1,
                                                    RexDirection::Right,
                                                    true,
                                                    -6},
                                           JumpCase{"two-way, running right",
                                                    game::JumpDirection::Twoway,
                                                    {6, 9},
                                                    1,
                                                    RexDirection::Right,
                                                    true,
                                                    6},
                                           JumpCase{"two-way, standing facing left",
                                                    game::JumpDirection::Twoway,
                                                    {6, 9},
                                                    0,
                                                    RexDirection::Left,
                                                    true,
                                                    -6},
                                           JumpCase{"right, running right",
                                                    game::JumpDirection::Right,
                                                    {6, 9},
                                                    1,
                                                    RexDirection::Right,
                                                    true,
                                                    6},
                                           JumpCase{"right, running left",
                                                    game::JumpDirection::Right,
                                                    {6, 9},
                                                    -1,
                                                    RexDirection::Right,
                                                    false,
                                                    0},
                                           JumpCase{"right, standing",
                                                    game::JumpDirection::Right,
                                                    {6, 9},
                                                    0,
                                                    RexDirection::Right,
                                                    false,
                                                    0},
                                           JumpCase{"left, running left",
                                                    game::JumpDirection::Left,
                                                    {-6, 9},
                                                    -1,
                                                    RexDirection::Right,
                                                    true,
                                                    -6},
                                           JumpCase{"left, running right",
                                                    game::JumpDirection::Left,
                                                    {-6, 9},
                                                    1,
                                                    RexDirection::Right,
                                                    false,
                                                    0}),
                         testsupport::NameBy(&JumpCase::what));

// Any body can enter a trigger, so the zone has to tell the T-Rex from other things. The crate
// meets every condition except being the T-Rex.
TEST(TRexJumpZoneTags, IgnoresWhatIsNotThePlayer) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Object* zone = w.sim().CreateObject("JumpZone");
  zone->transform().SetPosition({w.X() + 6, 1.5f, 0});
  auto* box = zone->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1, 3});
  box->SetIsTrigger(true);
  auto* jump = zone->AddComponent<game::PlayerJump>();
  jump->_jumpDirection = game::JumpDirection::Twoway;
  jump->velocity = {6, 9};
  jump->time = 0.5f;
  // A crate falls through the zone.
  Object* crate = w.sim().CreateObject("Crate");
  // The zone reaches from height 0 to 3, so a crate dropped from 6 has to pass through it.
  crate->transform().SetPosition({w.X() + 6, 6, 0});
  crate->AddComponent<engine::Rigidbody2D>();
  crate->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  w.RunFor(1.5);
  EXPECT_LT(crate->transform().position().y, 1.0f) << "it fell through";
  // The zone must not even remember a T-Rex when something else has entered.
  EXPECT_EQ(jump->rex(), nullptr);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
  EXPECT_EQ(w.Played("dinosaur_jump"), 0u);
}

// Times from the start: launch by 0.2 s, gravity 3 at 0.3 s, sliding under gravity 11 from 1.1 s,
// landing sound at 1.8 s, sliding sound over at 3.0 s, normal gravity and player control at 3.5 s.
TEST(TRexSki, SlidesHeavyAtFifteenThenReturnsControl) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  auto* snow = w.Part("SnowParticle")->GetComponent<engine::ParticleSystem>();
  // Runs the routine up to its first wait at once, so mode, action and sound can be checked before
  // any step.
  w.runner().StartRoutine(w.rex().SkiJumpRoutine());
  const double t0 = w.Now();
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Ski);
  EXPECT_EQ(w.Played("dinosaur_jump"), 1u);
  // The animation is read after a step, unlike the state above.
  w.sim().Step();
  EXPECT_EQ(w.Animation(), "paotiao2");

  w.RunUntilTime(t0, 0.2 + kLate);
  EXPECT_NEAR(w.Vx(), 11, 0.1f);
  EXPECT_GT(w.body().velocity().y, 8.5f);
  w.RunUntilTime(t0, 0.3 + kLate);
  EXPECT_FLOAT_EQ(w.body().gravityScale(), 3);
  EXPECT_EQ(w.Animation(), "paotiao3");
  w.RunUntilTime(t0, 1.1 - kLate);
  EXPECT_FLOAT_EQ(w.body().gravityScale(), 3);
  EXPECT_FALSE(Playing(snow));

  w.RunUntilTime(t0, 1.1 + kLate);
  EXPECT_FLOAT_EQ(w.body().gravityScale(), 11) << "pressed to the slope";
  // From losing control to system control: the routine now drives the slide itself.
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::SystemControl);
  EXPECT_TRUE(Playing(snow));
  ASSERT_EQ(w.Played("ski_loop"), 1u);
  // The sound loops, so the routine has to stop it; it would not end by itself.
  EXPECT_TRUE(w.FirstPlay("ski_loop")->loop);
  EXPECT_FLOAT_EQ(w.FirstPlay("ski_loop")->volume, 0.8f);
  w.RunFor(0.3);
  EXPECT_EQ(w.Animation(), "tiaohenghua2");
  EXPECT_FLOAT_EQ(w.CommandedVx(), 15);
  // Friction under eleven times the weight takes some off within each step.
  EXPECT_NEAR(w.Vx(), 15, 1.0f);

  ASSERT_TRUE(w.RunUntil([&] { return w.PlayedStartingWith("dinosaur_land_") > 0; }, 1));
  EXPECT_NEAR(w.FirstPlay("dinosaur_land_")->startTime - t0, 1.8, kLate);
  w.RunUntilTime(t0, 3.0 - kLate);
  // The landing sound does not end the slide; the loop goes on until 3.0 s.
  EXPECT_TRUE(w.SoundPlaying("ski_loop"));
  EXPECT_FLOAT_EQ(w.body().gravityScale(), 11);
  w.RunUntilTime(t0, 3.0 + kLate);
  EXPECT_FALSE(w.SoundPlaying("ski_loop"));
  EXPECT_EQ(w.Played("ski_end"), 1u);
  w.RunUntilTime(t0, 3.5 - kLate);
  // The weight stays for half a second after the sliding sound, until control returns.
  EXPECT_FLOAT_EQ(w.body().gravityScale(), 11);
  w.RunUntilTime(t0, 3.5 + kLate);
  EXPECT_FLOAT_EQ(w.body().gravityScale(), T_RexControl::kNormalGravity);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::PlayerControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
}

// ---- roars and the charge -------------------------------------------------------------------

class TRexBattleRoar : public ::testing::TestWithParam<bool> {};

// Run once with the player in control and once locked. The roar may change only the animation and
// the skeleton's speed, so the mode and action found before it must be found after it.
TEST_P(TRexBattleRoar, SlowsTheSkeletonForTwoPointEightSecondsAndLeavesControlAlone) {
  const bool locked = GetParam();
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // Before mode and action are read, so that they hold the locked state.
  if (locked) w.rex().LockControl();
  const RexControlMode mode = w.rex().ControlMode();
  const RexAction action = w.rex().ActionState();
  w.runner().StartRoutine(w.rex().BattleRoarRoutine());
  const double t0 = w.Now();
  EXPECT_FLOAT_EQ(w.skeleton()->timeScale, 0.68f);
  EXPECT_EQ(w.Animation(), "zhandouhoujiao");
  ASSERT_TRUE(w.RunUntil([&] { return w.Played("tyrannosaurus_roar_1") > 0; }, 1.5));
  EXPECT_NEAR(w.FirstPlay("tyrannosaurus_roar_1")->startTime - t0, 1.2, kLate);
  w.RunUntilTime(t0, 2.8 - kLate);
  EXPECT_FLOAT_EQ(w.skeleton()->timeScale, 0.68f);
  EXPECT_EQ(w.rex().ControlMode(), mode);
  w.RunUntilTime(t0, 2.8 + kLate);
  // Must be back at 1, or every later animation would play too slowly.
  EXPECT_FLOAT_EQ(w.skeleton()->timeScale, 1);
  EXPECT_EQ(w.Animation(), "huxi");
  EXPECT_EQ(w.rex().ControlMode(), mode);
  EXPECT_EQ(w.rex().ActionState(), action);
}

// The parameter false gives the test name Player and true gives Locked.
INSTANTIATE_TEST_SUITE_P(Modes, TRexBattleRoar, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Locked" : "Player"; });

class TRexCharge : public ::testing::TestWithParam<RexDirection> {};

// Backing 4.5 units at 3 units/s takes 1.5 s and charging 11.2 units at 8 takes 1.4 s, which makes
// the 2.9 s at which the crash is expected. Changing a speed or a distance changes that time too.
TEST_P(TRexCharge, BacksAboutFourAndAHalfChargesAboutElevenThenCrashesAndLocks) {
  const RexDirection facing = GetParam();
  // Multiplying by this makes distances come out positive in both facings: backing from 0 to 4.5
  // while facing left gives (0 - 4.5) * -1 = 4.5.
  const float f = static_cast<float>(facing);
  RexLevel w;
  ASSERT_TRUE(w.ok());
  if (facing == RexDirection::Left) FaceLeft(w);
  const float x0 = w.X();
  w.runner().StartRoutine(w.rex().ChargeRoutine());
  const double t0 = w.Now();
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::SystemControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Moving);
  EXPECT_EQ(w.rex().MoveKind(), RexMoveKind::Back);
  w.RunFor(0.2);
  EXPECT_EQ(w.Animation(), "houtui2");
  EXPECT_FLOAT_EQ(w.CommandedVx(), -3 * f);

  // The turning point, found by keeping the extreme x: the smallest when facing right, the largest
  // when facing left.
  float farthestBack = x0;
  bool dashSeen = false;
  // Runs until the crash animation, with 4 s as a limit so that a charge that never crashes still
  // ends the test.
  while (w.Animation() != "paoZhuang4" && w.Now() < t0 + 4) {
    w.sim().Step();
    farthestBack = f > 0 ? std::min(farthestBack, w.X()) : std::max(farthestBack, w.X());
    if (w.rex().MoveKind() == RexMoveKind::Dash && !dashSeen) {
      dashSeen = true;
      // This skips some frames, but the T-Rex is already dashing forward, so the farthest point
      // back is not missed.
      w.RunFor(0.1);
      EXPECT_EQ(w.Animation(), "paoZhuang3");
      EXPECT_FLOAT_EQ(w.CommandedVx(), 8 * f);
    }
  }
  ASSERT_EQ(w.Animation(), "paoZhuang4");
  EXPECT_TRUE(dashSeen);
  EXPECT_NEAR(w.Now() - t0, 2.9, kLate);
  EXPECT_NEAR((x0 - farthestBack) * f, 4.5f, 0.3f);
  EXPECT_NEAR((w.X() - farthestBack) * f, 11.2f, 0.4f);
  EXPECT_EQ(w.PlayedStartingWith("dinosaur_oh_"), 0u) << "the charge backs silently";
  // Backing is silent only during the charge; later walks must be able to say 'oh', so the voice
  // has to be on at the end.
  EXPECT_TRUE(w.rex().backVoiceOn);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
  EXPECT_EQ(w.rex().MoveKind(), RexMoveKind::Run);

  w.RunUntilTime(t0, 3.4 + kLate);
  // The crash ends in the standing animation, but control is not returned.
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
  EXPECT_EQ(w.Animation(), "huxi");
}

INSTANTIATE_TEST_SUITE_P(Facings, TRexCharge,
                         ::testing::Values(RexDirection::Right, RexDirection::Left),
                         [](const auto& info) {
                           return info.param == RexDirection::Right ? "Right" : "Left";
                         });

// ---- what each routine leaves behind --------------------------------------------------------

struct RoutineCase {
  const char* name;
  // Makes the routine from the T-Rex of the running test, since the table is built before any
  // level exists.
  std::function<engine::Routine(T_RexControl&)> make;
  // Locks control before the routine starts, to show what it does to a T-Rex that is not the
  // player's.
  bool lockedFirst;
  // A moment inside the routine and what it shows then.
  double during;
  RexControlMode duringMode;
  RexAction duringAction;
  const char* duringAnimation;
  // A sound it plays and when ("" for none).
  const char* sound;
  // Seconds from the start of the routine, like during and end.
  double soundAt;
  // When it is over and what it leaves.
  double end;
  RexControlMode endMode;
  RexAction endAction;
  const char* endAnimation;
};

void PrintTo(const RoutineCase& c, std::ostream* os) { *os << c.name; }

class TRexRoutineEnd : public ::testing::TestWithParam<RoutineCase> {};

// Checks one routine at four moments: inside it, just before its end, just after it, and a second
// later. The mode seen inside has to hold right up to the end, so a case must pick a moment after
// the last change of mode.
TEST_P(TRexRoutineEnd, LeavesTheControlModeItsTableSays) {
  const RoutineCase& c = GetParam();
  RexLevel w;
  ASSERT_TRUE(w.ok());
  if (c.lockedFirst) {
    w.rex().LockControl();
    w.sim().Step();
  }
  w.runner().StartRoutine(c.make(w.rex()));
  const double t0 = w.Now();
  w.RunUntilTime(t0, c.during);
  EXPECT_EQ(w.rex().ControlMode(), c.duringMode) << c.name;
  EXPECT_EQ(w.rex().ActionState(), c.duringAction) << c.name;
  EXPECT_EQ(w.Animation(), c.duringAnimation) << c.name;
  if (*c.sound) {
    // This may run on past the moment checked above, so the sound must start before the routine's
    // end. A sound already played, like the jump's at 0, is found through its record.
    ASSERT_TRUE(w.RunUntil([&] { return w.Played(c.sound) > 0; }, c.soundAt + 1)) << c.name;
    EXPECT_NEAR(w.FirstPlay(c.sound)->startTime - t0, c.soundAt, kLate) << c.name;
  }
  w.RunUntilTime(t0, c.end - kLate);
  EXPECT_EQ(w.rex().ControlMode(), c.duringMode) << c.name << " is not over yet";
  w.RunUntilTime(t0, c.end + kLate);
  EXPECT_EQ(w.rex().ControlMode(), c.endMode) << c.name;
  EXPECT_EQ(w.rex().ActionState(), c.endAction) << c.name;
  EXPECT_EQ(w.Animation(), c.endAnimation) << c.name;
  w.RunFor(1);
  // Nothing delayed may change the mode after the routine is over.
  EXPECT_EQ(w.rex().ControlMode(), c.endMode) << c.name << " stays";
}

// Most of these routines return control to the player, but the victory roar keeps it. For the
// ignored hit, 0.8 s is when a real hit would end, so the same moments show that nothing happened.
const RoutineCase kRoutines[] = {
    {"knock", [](T_RexControl& r) { return r.KnockRoutine(); }, false, 0.1,
     RexControlMode::SystemControl, RexAction::Moving, "paoZhuang", "bridge_hit", 0.2, 1.0,
     RexControlMode::PlayerControl, RexAction::Idle, "huxi"},
    {"kick", [](T_RexControl& r) { return r.KickRoutine(); }, false, 0.5,
     RexControlMode::LoseControl, RexAction::Kick, "Ashiyan", "", 0, 1.26,
     RexControlMode::PlayerControl, RexAction::Idle, "huxi"},
    {"hit", [](T_RexControl& r) { return r.HitHeadRoutine(); }, false, 0.4,
     RexControlMode::LoseControl, RexAction::Hithead, "beiza", "", 0, 0.8,
     RexControlMode::PlayerControl, RexAction::Idle, "huxi"},
    {"hit while locked is ignored", [](T_RexControl& r) { return r.HitHeadRoutine(); }, true, 0.4,
     RexControlMode::LoseControl, RexAction::Idle, "huxi", "", 0, 0.8, RexControlMode::LoseControl,
     RexAction::Idle, "huxi"},
    {"victory roar", [](T_RexControl& r) { return r.VictoryRoarRoutine(); }, false, 0.5,
     RexControlMode::LoseControl, RexAction::Howl, "shenglihoujiao", "tyrannosaurus_roar_2", 0.8,
     1.9, RexControlMode::LoseControl, RexAction::Howl, "shenglihoujiao"},
    {"jump",
     [](T_RexControl& r) {
       // With 0.4 s in the air the routine ends at 0.8 + 0.4 = 1.2 s, and at 0.5 s it is between
       // take-off at 0.3 s and landing at 0.7 s.
       return r.JumpRoutine({0, 6}, 0.4f);
     },
     false, 0.5, RexControlMode::LoseControl, RexAction::Jump, "paotiao3", "dinosaur_jump", 0, 1.2,
     RexControlMode::PlayerControl, RexAction::Idle, "huxi"},
};

INSTANTIATE_TEST_SUITE_P(Routines, TRexRoutineEnd, ::testing::ValuesIn(kRoutines),
                         testsupport::ByName());

TEST(TRexRoutines, KnockRunsAheadAtSevenAndPlaysTheHitSoftly) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  w.runner().StartRoutine(w.rex().KnockRoutine());
  // Set as soon as the routine starts, before the first step.
  EXPECT_EQ(w.rex().MoveKind(), RexMoveKind::Knock);
  w.RunFor(0.3);
  EXPECT_FLOAT_EQ(w.CommandedVx(), 7);
  ASSERT_EQ(w.Played("bridge_hit"), 1u);
  EXPECT_FLOAT_EQ(w.FirstPlay("bridge_hit")->volume, 0.5f);
  EXPECT_FLOAT_EQ(w.FirstPlay("bridge_hit")->pitch, 0.8f);
  w.RunFor(1);
  // The knock is over after 1 s, and its kind of move must not stay for the next walk.
  EXPECT_EQ(w.rex().MoveKind(), RexMoveKind::Run);
}

TEST(TRexRoutines, AHitWhileLockedNeverShowsTheHit) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  w.rex().LockControl();
  w.runner().StartRoutine(w.rex().HitHeadRoutine());
  // Sixty frames are one second, longer than the 0.8 s of a hit. Every frame is checked, because
  // the table's tests look only at a few moments and could miss a short flash of the animation.
  for (int i = 0; i < 60; ++i) {
    w.sim().Step();
    ASSERT_NE(w.Animation(), "beiza");
  }
}

}  // namespace
