// The props with the real T-Rex: each one's sequence and numbers, and the mends: the
// snowball's scale floor, a log kicked before it was jumped, a log gone mid-jump, a heap with
// too few boxes, balloons without a parent or a rope, and the skis' snow stopping.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "RexFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Tweeners.h"
#include "src/dinosaurs/Meat.h"
#include "src/mechanisms/Balloon.h"
#include "src/mechanisms/MyRope.h"
#include "src/mechanisms/RoadBlock.h"
#include "src/mechanisms/RockerBar.h"
#include "src/mechanisms/RollStone.h"
#include "src/mechanisms/RollWood.h"
#include "src/mechanisms/Ski.h"
#include "src/mechanisms/Sluice.h"
#include "src/mechanisms/Snowball.h"
#include "src/mechanisms/WoodBox.h"
#include "src/mechanisms/WoodBoxHeap.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using game::RexAction;
using game::RexControlMode;
using rextest::RexLevel;

constexpr double kFrame = 1.0 / 60;
// Two frames and 20 ms, about 0.053 s. Timed events are checked this much before they are due,
// when nothing may have happened, and this much after, when they must have.
constexpr double kLate = 2 * kFrame + 0.02;

engine::Collider2D* ColliderOf(Object* o) { return o->GetComponent<engine::Collider2D>(); }

// The position is in world space and is set after the parent, so the trigger lands at the given
// place wherever its parent stands.
Object* Trigger(RexLevel& w, std::string name, Vec3 at, Vec2 size, Object* parent = nullptr) {
  Object* o = w.sim().CreateObject(std::move(name), parent);
  o->transform().SetPosition(at);
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return o;
}

// The box is solid and 1 by 0.5. Callers that want a piece to pass through others turn its
// collider into a trigger themselves.
Object* Piece(RexLevel& w, std::string name, Vec3 at, engine::BodyType2D type,
              Object* parent = nullptr) {
  Object* o = w.sim().CreateObject(std::move(name), parent);
  o->transform().SetPosition(at);
  o->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
  o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 0.5f});
  o->AddComponent<engine::SpriteRenderer>();
  return o;
}

/// A collision of `with` (the T-Rex's root) moving at `vx`, as the relay hands it on.
engine::Collision2D HitBy(RexLevel& w, float vx) {
  engine::Collision2D c;
  c.gameObject = &w.rexObject();
  // The speed goes onto the T-Rex's real body, and the collision only points to that body. A prop
  // therefore reads the speed the body has at the moment of the call, and the T-Rex keeps it
  // afterwards.
  w.body().SetVelocity({vx, 0});
  c.rigidbody = &w.body();
  return c;
}

std::size_t WarningsAbout(RexLevel& w, const std::string& what) {
  std::size_t n = 0;
  for (const auto& l : w.sim().logLines())
    if (l.type == engine::LogType::Warning && l.message.find(what) != std::string::npos) ++n;
  return n;
}

// ---- road block ------------------------------------------------------------------------------

struct BumpCase {
  const char* name;
  // Only a speed beyond 1 either way sets the direction; from -1 to 1 it stays as it was, and it
  // starts at 1. With -3 and then 0.5 the first bump sets -1 and the second leaves it.
  float first, second;  // x velocities of the two bumps
  int direction;        // after the second
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// in place of the raw bytes of the struct.
void PrintTo(const BumpCase& c, std::ostream* os) { *os << c.name; }

class RoadBlockBumps : public ::testing::TestWithParam<BumpCase> {};

TEST_P(RoadBlockBumps, FirstNudgesThenKnocksAwayTheWayTheLastFastBumpWent) {
  const BumpCase& c = GetParam();
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Object* block = Piece(w, "RoadBlock", {w.X() + 10, 1, 0}, engine::BodyType2D::Dynamic);
  auto* rb = block->AddComponent<game::RoadBlock>();
  w.sim().Step();
  rb->OnHit(HitBy(w, c.first));
  EXPECT_EQ(rb->bumped, 1);
  // After one bump the block is still solid, so a second one can reach it. The second takes the
  // collider away, and a third can't follow.
  EXPECT_TRUE(ColliderOf(block)->enabled());
  // Copied now because the second bump may overwrite it, and the first bump's own effect is
  // checked further down.
  const int afterFirst = rb->direction;
  rb->OnHit(HitBy(w, c.second));
  EXPECT_EQ(w.Played("bone_touch"), 2u);
  EXPECT_EQ(rb->direction, c.direction);
  EXPECT_EQ(afterFirst, c.first > 1 ? 1 : (c.first < -1 ? -1 : 1));
  EXPECT_FALSE(ColliderOf(block)->enabled());
  EXPECT_EQ(block->GetComponent<engine::SpriteRenderer>()->sortingOrder, 150);
  // The reference turns false when the block is destroyed, while the plain pointer would be left
  // dangling. That makes it the one to ask after the wait.
  const engine::Ref<Object> ref(block);
  w.RunFor(3 - kLate);
  EXPECT_TRUE(ref);
  w.RunFor(2 * kLate);
  EXPECT_FALSE(ref) << "gone 3 s after the knock";
}

INSTANTIATE_TEST_SUITE_P(Props, RoadBlockBumps,
                         ::testing::Values(BumpCase{"slow_keeps_right", 0.5f, 0.8f, 1},
                                           BumpCase{"left_then_slow", -3, 0.5f, -1},
                                           BumpCase{"right_then_left", 3, -2, -1},
                                           BumpCase{"exactly_one_keeps", 1, -1, 1}),
                         testsupport::ByName());

TEST(RoadBlockProp, OnlyThePlayerBumpsIt) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Object* block = Piece(w, "RoadBlock", {w.X() + 10, 1, 0}, engine::BodyType2D::Dynamic);
  auto* rb = block->AddComponent<game::RoadBlock>();
  Object* stone = w.AddStone("Stone", w.X() + 20);
  engine::Collision2D c;
  c.gameObject = stone;
  c.rigidbody = stone->GetComponent<engine::Rigidbody2D>();
  // The handler is called directly with a stone's body, so what is tested is its check of who hit
  // the block, not the physics.
  rb->OnHit(c);
  EXPECT_EQ(rb->bumped, 0);
  EXPECT_EQ(w.Played("bone_touch"), 0u);
}

// ---- rocker bar ------------------------------------------------------------------------------

TEST(RockerBarProp, SwingsInPointOneFirstThenPointTwoAndAPassAtExactlyOneSetsSixty) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Object* zone = Trigger(w, "Rocker", {w.X() + 30, 2, 0}, {1, 4});
  Object* bar = w.sim().CreateObject("Bar", zone);
  auto* rocker = zone->AddComponent<game::RockerBar>();
  rocker->m_bar = engine::Ref<Object>(bar);
  w.sim().Step();
  engine::Collider2D& root = *ColliderOf(&w.rexObject());
  const struct {
    float vx;
    float swing, angle;
  } passes[] = {{1, 0.1f, 60}, {0.99f, 0.2f, 120}, {-4, 0.2f, 120}, {5, 0.2f, 60}};
  for (const auto& p : passes) {
    w.body().SetVelocity({p.vx, 0});
    rocker->OnExit(root);
    auto* tween = bar->GetComponent<engine::TweenRotation>();
    ASSERT_NE(tween, nullptr);
    EXPECT_FLOAT_EQ(rocker->swingTime, p.swing);
    EXPECT_FLOAT_EQ(tween->duration, p.swing);
    EXPECT_FLOAT_EQ(tween->to, p.angle) << "at " << p.vx;
  }
  // Four passes were made and the count is 1, so it tells the first pass from the later ones and
  // is no total.
  EXPECT_EQ(rocker->passCount, 1);
}

// ---- rolling stone and snowball --------------------------------------------------------------

TEST(RollStoneProp, ThudsOnceOnTheGroundAndSinksBehindHotWater) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  w.world().Find("Ground")->SetName("Di");
  Object* stone = w.AddStone("RollStone", w.X() + 12, 1.0f);
  // Lifted clear of the ground so that it has a fall to land from.
  stone->transform().SetPosition({w.X() + 13, 3, 0});
  stone->AddComponent<engine::SpriteRenderer>();
  auto* rs = stone->AddComponent<game::RollStone>();
  ASSERT_TRUE(w.RunUntil([&] { return rs->hasLanded; }, 2));
  // The stone now lies and rolls on the ground for half a second, time enough for a second thud if
  // landing were not remembered.
  w.RunFor(0.5);
  EXPECT_EQ(w.Played("rolling_stone_down"), 1u) << "once";
  Object* pool = Trigger(w, "Pool", stone->transform().position(), {3, 3});
  pool->SetTag("Water");
  // A body that has come to rest falls asleep, and the physics may then not report a trigger newly
  // placed over it. Waking it makes sure the contact with the pool is found.
  stone->GetComponent<engine::Rigidbody2D>()->WakeUp();
  ASSERT_TRUE(w.RunUntil([&] { return w.Played("into_hot_water") > 0; }, 1));
  EXPECT_EQ(stone->GetComponent<engine::SpriteRenderer>()->sortingOrder, 19);
}

struct RollCase {
  const char* name;
  float dx;
  // The expected scale is 0.8 plus 0.02 for each unit rolled right. So 15 gives 1.1 and -5 gives
  // 0.7. At -20 it reaches 0.4, and anything further left stays there.
  float scale;
};
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class SnowballRoll : public ::testing::TestWithParam<RollCase> {};

TEST_P(SnowballRoll, GrowsRightShrinksLeftAndNeverBelowItsFloor) {
  const RollCase& c = GetParam();
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // This ball has no body, so nothing but the positions set here moves it, and the scale can be
  // compared with the distance exactly.
  Object* ball = w.sim().CreateObject("Snowball");
  ball->transform().SetPosition({50, 6, 0});
  auto* snow = ball->AddComponent<game::Snowball>();
  w.sim().Step();
  EXPECT_FLOAT_EQ(snow->startX, 50);
  EXPECT_FLOAT_EQ(ball->transform().localScale().x, 0.8f);
  ball->transform().SetPosition({50 + c.dx, 6, 0});
  w.sim().Step();
  EXPECT_NEAR(ball->transform().localScale().x, c.scale, 1e-4f);
  EXPECT_NEAR(ball->transform().localScale().y, c.scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Props, SnowballRoll,
                         ::testing::Values(RollCase{"start", 0, 0.8f},
                                           RollCase{"fifteen_right", 15, 1.1f},
                                           RollCase{"five_left", -5, 0.7f},
                                           RollCase{"forty_left_floor", -40, 0.4f},
                                           RollCase{"far_left_floor", -200, 0.4f}),
                         testsupport::ByName());

TEST(SnowballProp, StopsGrowingAtOnePointOneAndAFortyUnitRollLeftStillRestsOnTheGround) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  w.world().Find("Ground")->SetName("Di");
  Object* ball = w.sim().CreateObject("Snowball");
  ball->transform().SetPosition({60, 1.2f, 0});
  auto* rb = ball->AddComponent<engine::Rigidbody2D>();
  ball->AddComponent<engine::CircleCollider2D>()->SetRadius(1);
  // The second circle is a trigger slightly wider than the solid one, so it still overlaps the
  // ground while the solid one rests on top of it.
  auto* feel = ball->AddComponent<engine::CircleCollider2D>();
  feel->SetRadius(1.05f);
  feel->SetIsTrigger(true);
  auto* snow = ball->AddComponent<game::Snowball>();
  ASSERT_TRUE(w.RunUntil([&] { return snow->hasLanded; }, 1));
  EXPECT_EQ(w.Played("snow_ball_impact"), 1u);
  EXPECT_FLOAT_EQ(w.FirstPlay("snow_ball_impact")->volume, 0.4f);
  ball->transform().SetPosition({40, 2, 0});  // 20 units left of its start
  // The ball was moved by hand, so its old speed is cleared and can't carry it away from the
  // distance under test.
  rb->SetVelocity({0, 0});
  w.RunFor(1);
  EXPECT_FLOAT_EQ(ball->transform().localScale().x, 0.4f);
  EXPECT_GT(ball->transform().position().y, 0) << "its collider still stands on the ground";
  // Here 0.8 - 40 * 0.02 comes to 0. A circle scaled to nothing would have no size to stand on,
  // and the ball would drop through the ground.
  ball->transform().SetPosition({20, 2, 0});  // 40 left: the unclamped scale would be 0
  w.RunFor(1);
  EXPECT_GT(ball->transform().position().y, 0);
  // One jump to 30 right of the start gives 0.8 + 0.6 = 1.4. The limit is tested against the scale
  // already reached, so this step may pass 1.1, and after it the scale is no longer changed.
  ball->transform().SetPosition({90, 3, 0});
  w.RunFor(0.5);
  EXPECT_NEAR(ball->transform().localScale().x, 1.4f, 1e-3f) << "one step past 1.1, then no more";
  // At 20 right of the start the rule would give 1.2, but the ball is past the limit and keeps its
  // 1.4.
  ball->transform().SetPosition({80, 3, 0});
  w.RunFor(0.2);
  EXPECT_NEAR(ball->transform().localScale().x, 1.4f, 1e-3f);
}

// ---- the log ---------------------------------------------------------------------------------

struct Log {
  game::RollWood* wood;
  Object* jump;
  Object* kick;
  // Plain pointers to the pieces, which belong to the world. Once the log has faded they point to
  // nothing, so a test that looks at a piece later has to take a reference first.
  std::vector<Object*> pieces;
};

// Both distances count from where the T-Rex stands now, and their order decides which trigger it
// meets first. The triggers reach from the ground to 5 high, so it can't pass under them.
Log AddLog(RexLevel& w, float jumpDx, float kickDx) {
  Object* root = w.sim().CreateObject("Log");
  root->transform().SetPosition({w.X() + jumpDx + 3, 0, 0});
  Log log{root->AddComponent<game::RollWood>(),
          Trigger(w, "Jump", {w.X() + jumpDx, 2.5f, 0}, {1, 5}, root),
          Trigger(w, "Kick", {w.X() + kickDx, 2.5f, 0}, {1, 5}, root),
          {}};
  for (int i = 0; i < 3; ++i) {
    // The pieces hang at height 8 and above without gravity, out of the T-Rex's way. The first is
    // kinematic so that a test can see the break turn it dynamic.
    Object* p = Piece(w, "Piece", {w.X() + jumpDx + 3, 8.0f + i, 0},
                      i == 0 ? engine::BodyType2D::Kinematic : engine::BodyType2D::Dynamic, root);
    p->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    log.wood->wood.emplace_back(p);
    log.pieces.push_back(p);
  }
  log.wood->jumpTrigger = engine::Ref<Object>(log.jump);
  log.wood->kickTrigger = engine::Ref<Object>(log.kick);
  return log;
}

TEST(RollWoodProp, JumpsAtTheJumpTriggerKicksAtTheKickTriggerAndTheLogBreaksAndFades) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Log log = AddLog(w, 3, 14);
  // The target lies beyond the jump trigger at 3, so the T-Rex runs into it on the way. The finger
  // stays down, which also shows that the log's sequence runs on while the player presses.
  w.PressAtX(w.X() + 8);
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ActionState() == RexAction::Jump; }, 2));
  EXPECT_EQ(log.wood->rex(), &w.rex());
  EXPECT_FALSE(ColliderOf(log.jump)->enabled());
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ActionState() == RexAction::Kick; }, 4));
  // The moment the kick begins. All the times below are counted from here, so the length of the
  // jump and of the walk to the second trigger doesn't matter.
  const double t0 = w.Now();
  EXPECT_FALSE(ColliderOf(log.kick)->enabled());
  w.RunUntilTime(t0, 0.8 - kLate);
  EXPECT_EQ(w.Played("wood_crash_3"), 0u);
  w.RunUntilTime(t0, 0.8 + kLate);
  EXPECT_EQ(w.Played("wood_crash_3"), 1u);
  EXPECT_EQ(log.pieces[0]->GetComponent<engine::Rigidbody2D>()->bodyType(),
            engine::BodyType2D::Dynamic);
  w.RunFor(0.1);
  EXPECT_LT(log.pieces[1]->GetComponent<engine::Rigidbody2D>()->velocity().x, 0) << "kicked back";
  const engine::Ref<Object> piece(log.pieces[2]);
  // The crash came at 0.8, and the pieces are gone at 3.8. At 3.3 they have to be there still but
  // partly clear.
  w.RunUntilTime(t0, 2.8 + 0.5);
  ASSERT_TRUE(piece);
  EXPECT_LT(piece->GetComponent<engine::SpriteRenderer>()->color.a, 1) << "fading";
  w.RunUntilTime(t0, 3.8 + kLate);
  EXPECT_FALSE(piece);
  w.Release();
  EXPECT_TRUE(
      w.RunUntil([&] { return w.rex().ControlMode() == RexControlMode::PlayerControl; }, 2));
}

TEST(RollWoodProp, AKickTriggerReachedBeforeTheJumpTriggerStillKnowsItsTRex) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // With the distances swapped the kick trigger is met first, so the log has to learn its T-Rex
  // from that trigger and can't count on the jump to have stored it.
  Log log = AddLog(w, 14, 3);  // the kick trigger comes first on the way right
  w.PressAtX(w.X() + 8);
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ActionState() == RexAction::Kick; }, 2));
  EXPECT_EQ(log.wood->rex(), &w.rex());
  EXPECT_TRUE(w.ErrorLines().empty());
  w.Release();
  EXPECT_TRUE(
      w.RunUntil([&] { return w.rex().ControlMode() == RexControlMode::PlayerControl; }, 2));
}

TEST(RollWoodProp, ALogGoneInTheMiddleOfTheJumpGivesTheTRexBackWithItsWeight) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  // The kick trigger is far out of reach, so only the jump takes part.
  Log log = AddLog(w, 3, 30);
  w.PressAtX(w.X() + 8);
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ActionState() == RexAction::Jump; }, 2));
  w.Release();
  w.RunFor(0.5);
  // The jump runs with a gravity scale of 3. This proves that the log is destroyed while the
  // changed weight is still in force.
  EXPECT_FLOAT_EQ(w.body().gravityScale(), 3);
  w.world().Destroy(&log.wood->object());
  ASSERT_TRUE(
      w.RunUntil([&] { return w.rex().ControlMode() == RexControlMode::PlayerControl; }, 2));
  // Control alone is not enough. Without its normal gravity the player would get back a T-Rex that
  // falls differently for the rest of the level.
  EXPECT_FLOAT_EQ(w.body().gravityScale(), game::T_RexControl::kNormalGravity);
}

// ---- skis ------------------------------------------------------------------------------------

TEST(SkiProp, TheTrackTurnsSolidAndPassableAtItsTriggersAndIsReadyAgainAtTheEnd) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Object* start = Trigger(w, "Ski", {w.X() + 3, 2.5f, 0}, {1, 5});
  // The other triggers stand 60 and more away, so the T-Rex doesn't reach them during the checks
  // and the test can call their handlers itself in a chosen order.
  Object* have = Trigger(w, "Have", {w.X() + 60, 2.5f, 0}, {1, 5});
  Object* none = Trigger(w, "None", {w.X() + 70, 2.5f, 0}, {1, 5});
  Object* end = Trigger(w, "End", {w.X() + 80, 2.5f, 0}, {1, 5});
  Object* track = Trigger(w, "Track", {w.X() + 65, -3, 0}, {10, 1});
  auto* ski = start->AddComponent<game::Ski>();
  ski->haveTrigger = engine::Ref<Object>(have);
  ski->noneTrigger = engine::Ref<Object>(none);
  ski->endTrigger = engine::Ref<Object>(end);
  ski->terrain = engine::Ref<Object>(track);
  // The track's resting state has these two off, and the test sets that up itself. The start turns
  // the end trigger on, and the have trigger turns on the none trigger.
  ColliderOf(end)->SetEnabled(false);
  ColliderOf(none)->SetEnabled(false);
  // The snow belongs to the T-Rex and not to the track, so it would go on playing after the slide
  // if nothing stopped it.
  auto* snow = w.Part("SnowParticle")->GetComponent<engine::ParticleSystem>();
  w.PressAtX(w.X() + 8);
  ASSERT_TRUE(w.RunUntil([&] { return w.rex().ActionState() == RexAction::Ski; }, 2));
  EXPECT_EQ(ski->rex(), &w.rex());
  EXPECT_FALSE(ColliderOf(start)->enabled());
  EXPECT_TRUE(ColliderOf(end)->enabled());
  engine::Collider2D& root = *ColliderOf(&w.rexObject());
  ski->OnHave(root);
  EXPECT_FALSE(ColliderOf(have)->enabled());
  EXPECT_TRUE(ColliderOf(none)->enabled());
  EXPECT_FALSE(ColliderOf(track)->isTrigger()) << "solid";
  ski->OnNone(root);
  EXPECT_TRUE(ColliderOf(have)->enabled());
  EXPECT_FALSE(ColliderOf(none)->enabled());
  EXPECT_TRUE(ColliderOf(track)->isTrigger()) << "passable";
  // Makes the track solid once more and arms the none trigger, so that the end has something to
  // undo. After OnNone the track would be passable already, and the checks below would pass
  // without OnEnd doing anything.
  ski->OnHave(root);
  ski->OnEnd(root);
  EXPECT_FALSE(ColliderOf(end)->enabled());
  EXPECT_TRUE(ColliderOf(start)->enabled());
  EXPECT_TRUE(ColliderOf(track)->isTrigger());
  EXPECT_FALSE(ColliderOf(none)->enabled());
  EXPECT_TRUE(ColliderOf(have)->enabled());
  w.Release();
  ASSERT_TRUE(
      w.RunUntil([&] { return w.rex().ControlMode() == RexControlMode::PlayerControl; }, 5));
  w.RunFor(2);
  EXPECT_FALSE(snow->isPlaying()) << "the skis' snow stops with the slide";
}

// ---- sluice ----------------------------------------------------------------------------------

TEST(SluiceProp, ATapOnTheSwitchSendsTheTRexToPullLeverMinusOneAndTheGateRises) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Object* sluice = w.sim().CreateObject("Sluice");
  sluice->transform().SetPosition({w.X() + 12, 0, 0});
  Object* sw = w.sim().CreateObject("Switch", sluice);
  sw->SetTag("PressGameObject");
  sw->transform().SetPosition({w.X() + 10, 1, 0});
  sw->AddComponent<engine::BoxCollider2D>()->SetSize({1.4f, 1.2f});
  Object* bar = w.sim().CreateObject("Bar", sw);
  Object* frame = w.sim().CreateObject("Frame", sluice);
  frame->transform().SetPosition({w.X() + 14, 0, 0});
  Object* gate = w.sim().CreateObject("Gate", frame);
  Object* blocker = Trigger(w, "Blocker", {w.X() + 14, 2.5f, 0}, {1, 5}, sluice);
  auto* s = sluice->AddComponent<game::Sluice>();
  s->m_Switch = engine::Ref<Object>(sw);
  s->m_SwitchBar = engine::Ref<Object>(bar);
  s->barDoor = engine::Ref<Object>(gate);
  s->m_Collder = engine::Ref<Object>(blocker);
  w.sim().Step();
  // The T-Rex has to stop 6.3 to the left of the switch to reach it. With the switch at 10 that is
  // 3.7 from where the T-Rex stands, and at height 0, not the switch's 1.
  EXPECT_FLOAT_EQ(s->standPoint.x, w.X() + 10 - 6.3f);
  EXPECT_FLOAT_EQ(s->standPoint.y, 0);

  // A press that comes while something else controls the T-Rex must leave the switch as it was.
  // Otherwise it would be used up with nobody sent to pull it.
  w.rex().LockControl();
  s->OnSwitchPress(true);
  EXPECT_TRUE(ColliderOf(sw)->enabled()) << "ignored while the T-Rex is not the player's";
  w.rex().ReturnControl();
  // This time the press is a real touch at the switch's place on the screen, so it also covers the
  // way from the input to the handler.
  w.FingerDownAt(w.ScreenOf(sw->transform().position()));
  w.sim().Step();
  w.Release();
  EXPECT_EQ(w.Played("click_touch_cartoon"), 1u);
  EXPECT_FALSE(ColliderOf(sw)->enabled());
  EXPECT_EQ(w.rex().leverId(), -1);
  EXPECT_EQ(w.rex().ActionState(), RexAction::OpenSwitch);
  ASSERT_TRUE(w.RunUntil([&] { return w.Played("sluices_close") > 0; }, 5));
  // The gate's sound marks the moment the lever gives way. The blocker is off at once, control
  // returns after 0.8 s, and the gate is checked at its full height just after 0.9 s.
  const double t0 = w.Now();
  EXPECT_FALSE(blocker->activeSelf());
  w.RunUntilTime(t0, 0.8 - kLate);
  EXPECT_NE(w.rex().ControlMode(), RexControlMode::PlayerControl);
  w.RunUntilTime(t0, 0.8 + kLate);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::PlayerControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
  w.RunUntilTime(t0, 0.9 + kLate);
  // The height is local to the frame the gate hangs in, where it began at 0.
  EXPECT_NEAR(gate->transform().localPosition().y, 4.5f, 1e-3f);
}

// The way to the lever blocked: the T-Rex gives up and the switch, with its ring, can be tapped
// again (before, it stayed off and the gate barring the way could never open).
TEST(SluiceProp, ABlockedWalkToTheLeverLeavesTheSwitchTappableAgain) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Object* sluice = w.sim().CreateObject("Sluice");
  Object* sw = w.sim().CreateObject("Switch", sluice);
  sw->SetTag("PressGameObject");
  sw->transform().SetPosition({w.X() + 10, 1, 0});
  sw->AddComponent<engine::BoxCollider2D>()->SetSize({1.4f, 1.2f});
  Object* ring = w.sim().CreateObject("Ring", sw);
  Object* wall = w.sim().CreateObject("Wall");
  // The wall stands 2 away, between the T-Rex and the place it has to stand at, which is 3.7 away.
  // The walk can't be finished.
  wall->transform().SetPosition({w.X() + 2, 2, 0});
  wall->AddComponent<engine::BoxCollider2D>()->SetSize({1, 4});
  auto* s = sluice->AddComponent<game::Sluice>();
  s->m_Switch = engine::Ref<Object>(sw);
  s->m_SwitchBar = engine::Ref<Object>(w.sim().CreateObject("Bar", sw));
  s->barDoor = engine::Ref<Object>(w.sim().CreateObject("Gate", sluice));
  s->m_Collder = engine::Ref<Object>(Trigger(w, "Blocker", {w.X() + 14, 2.5f, 0}, {1, 5}, sluice));
  w.sim().Step();
  s->OnSwitchPress(true);
  EXPECT_FALSE(ColliderOf(sw)->enabled());
  EXPECT_FALSE(ring->activeSelf());
  // No lever is pulled, so control can come back only by the T-Rex giving up the walk, and the
  // limit of 8 s leaves time for that.
  ASSERT_TRUE(
      w.RunUntil([&] { return w.rex().ControlMode() == RexControlMode::PlayerControl; }, 8));
  EXPECT_EQ(w.Played("sluices_close"), 0u) << "the lever was never pulled";
  EXPECT_TRUE(ColliderOf(sw)->enabled());
  // The ring went dark with the press. It has to return together with the collider, or the switch
  // could be tapped without looking as if it could.
  EXPECT_TRUE(ring->activeSelf());
}

// ---- box heap --------------------------------------------------------------------------------

struct Heap {
  game::WoodBoxHeap* heap;
  std::vector<Object*> boxes;
};

// Puts the heap's trigger 5 ahead of the T-Rex and the boxes from 7 on, 1.5 apart. The height can
// be raised to keep the boxes off the ground. With a count of 0 the heap has a trigger and no
// boxes.
Heap AddHeap(RexLevel& w, int count, float y = 0.8f) {
  Object* root = Trigger(w, "Heap", {w.X() + 5, 2.5f, 0}, {1, 5});
  Heap h{root->AddComponent<game::WoodBoxHeap>(), {}};
  for (int i = 0; i < count; ++i) {
    Object* b = Piece(w, "Box", {w.X() + 7 + 1.5f * i, y, 0}, engine::BodyType2D::Dynamic);
    for (int k = 0; k < 2; ++k)
      b->AddComponent<game::WoodBox>()->wood.emplace_back(
          Piece(w, "Plank", {w.X() + 7 + 1.5f * i, 0.8f, 0}, engine::BodyType2D::Kinematic, b));
    h.heap->woodBox.emplace_back(b);
    h.boxes.push_back(b);
  }
  return h;
}

TEST(WoodBoxHeapProp, ASlowHeadLeavesItArmedAndAFastOneToppplesItAndDropsTheMeat) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Heap h = AddHeap(w, 3);
  Object* meatObject = w.sim().CreateObject("Meat");
  Object* picture = w.sim().CreateObject("Picture", meatObject);
  auto* box = picture->AddComponent<engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  // The meat can't be tapped while it is up in the heap. Its collider starts disabled so that the
  // end of the test can see it come on.
  box->SetEnabled(false);
  auto* meat = meatObject->AddComponent<game::Meat>();
  meat->m_Meat = engine::Ref<Object>(picture);
  h.heap->_meat = engine::Ref<game::Meat>(meat);
  w.sim().Step();
  engine::Collider2D& head = *ColliderOf(w.Part("HeadTrigger"));
  // The limit itself does not topple the heap, so a speed of 3 leaves its trigger on and the same
  // head can try again at 6.
  w.body().SetVelocity({3, 0});
  h.heap->OnEnter(head);
  EXPECT_FALSE(h.heap->toppled()) << "exactly 3 is not fast enough";
  EXPECT_TRUE(ColliderOf(&h.heap->object())->enabled());
  w.body().SetVelocity({6, 0});
  h.heap->OnEnter(head);
  ASSERT_TRUE(h.heap->toppled());
  const double t0 = w.Now();
  EXPECT_FALSE(ColliderOf(&h.heap->object())->enabled());
  EXPECT_EQ(w.rex().MoveKind(), game::RexMoveKind::Knock);
  w.RunUntilTime(t0, 0.5 + kLate);
  EXPECT_EQ(w.PlayedStartingWith("wooden_damage_"), 1u);
  for (Object* b : h.boxes) {
    // As triggers the boxes no longer rest on anything and fall through one another. Armed, they
    // break when they meet the ground.
    EXPECT_TRUE(ColliderOf(b)->isTrigger());
    EXPECT_TRUE(b->GetComponent<game::WoodBox>()->armed());
  }
  // The meat is out of reach until 2 s after the topple and has to be tappable by 3 s, so the two
  // checks stand on either side of its fall.
  w.RunUntilTime(t0, 2.0 - kLate);
  EXPECT_FALSE(box->enabled());
  w.RunUntilTime(t0, 3.0 + kLate);
  EXPECT_TRUE(box->enabled()) << "the meat fell in and can be tapped";
}

TEST(WoodBoxHeapProp, WithExactlyTwoBoxesOnlyTheSecondIsPushed) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Heap h = AddHeap(w, 2, 4);  // clear of the ground, where they would break at once
  // Without gravity the boxes hang still, so any speed found afterwards comes from the push alone.
  for (Object* b : h.boxes) b->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  w.sim().Step();
  // A head moving left is fast enough as well, since its speed counts without its sign, and the
  // push goes the same way.
  w.body().SetVelocity({-6, 0});
  h.heap->OnEnter(*ColliderOf(w.Part("HeadTrigger")));
  w.RunFor(0.5 + kLate);
  EXPECT_FLOAT_EQ(h.boxes[0]->GetComponent<engine::Rigidbody2D>()->velocity().x, 0);
  EXPECT_LT(h.boxes[1]->GetComponent<engine::Rigidbody2D>()->velocity().x, 0) << "to the left";
  EXPECT_TRUE(w.ErrorLines().empty());
}

TEST(WoodBoxHeapProp, AHeapOfFewerThanTwoBoxesWarnsOnceAndTopplesWithoutACrash) {
  for (int count : {0, 1}) {
    RexLevel w;
    ASSERT_TRUE(w.ok());
    Heap h = AddHeap(w, count);
    // Clears what setting up the level has logged, so the one warning counted comes from the
    // heap's first step.
    w.sim().ClearLog();
    w.sim().Step();
    EXPECT_EQ(WarningsAbout(w, "WoodBoxHeap"), 1u) << count;
    w.body().SetVelocity({6, 0});
    h.heap->OnEnter(*ColliderOf(w.Part("HeadTrigger")));
    // Runs past the push at 0.5 s and the drop of the meat at 2 s, the two moments when a box or
    // the meat would be needed. This heap has no meat either.
    w.RunFor(2.5);
    EXPECT_TRUE(h.heap->toppled());
    EXPECT_TRUE(w.ErrorLines().empty());
  }
}

TEST(WoodBoxProp, BreaksOnceOnTheGroundIntoFlyingPlanksAndFadesAway) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Object* b = Piece(w, "Box", {w.X() + 8, 3, 0}, engine::BodyType2D::Dynamic);
  ColliderOf(b)->SetIsTrigger(true);
  auto* wb = b->AddComponent<game::WoodBox>();
  Object* plank = Piece(w, "Plank", {w.X() + 8, 3, 0}, engine::BodyType2D::Kinematic, b);
  ColliderOf(plank)->SetIsTrigger(true);
  wb->wood.emplace_back(plank);
  w.sim().Step();
  w.RunFor(0.5);
  EXPECT_FALSE(wb->broken()) << "not armed yet";
  wb->Arm();
  ASSERT_TRUE(w.RunUntil([&] { return wb->broken(); }, 2));
  // The broken box takes no more contacts and, being kinematic, stays where it broke, while its
  // planks turn dynamic and fly off.
  EXPECT_FALSE(ColliderOf(b)->enabled());
  EXPECT_TRUE(b->GetComponent<engine::Rigidbody2D>()->isKinematic());
  EXPECT_EQ(plank->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::BodyType2D::Dynamic);
  const engine::Ref<Object> ref(b);
  // The box goes 1.5 s after it breaks. The two waits end just before and just after that moment,
  // and the reference tells whether it is still there.
  w.RunFor(1.5 - kLate);
  EXPECT_TRUE(ref);
  w.RunFor(2 * kLate);
  EXPECT_FALSE(ref);
}

// ---- balloons --------------------------------------------------------------------------------

struct BalloonParts {
  // Plain pointers into the world. The group is null for a balloon without a parent and the rope
  // is null for one without a rope, so tests use them only when they asked for them.
  game::Balloon* balloon;
  Object* group;
  Object* anchor;
  Object* burst;
  game::MyRope* rope;
};

BalloonParts AddBalloon(RexLevel& w, bool withParent, bool withRope) {
  // The empty braces set every pointer to null. The rope relies on it, because it is assigned only
  // in the branch that makes one and is tested at the end.
  BalloonParts p{};
  p.group = withParent ? w.sim().CreateObject("Group") : nullptr;
  p.anchor = Trigger(w, "Anchor", {w.X() + 6, 1, 0}, {1, 2}, p.group);
  if (withRope) {
    Object* rope = w.sim().CreateObject("Rope", p.group);
    rope->AddComponent<engine::LineRenderer>();
    Object* link = Piece(w, "Link", {w.X() + 6, 1, 0}, engine::BodyType2D::Kinematic, rope);
    ColliderOf(link)->SetIsTrigger(true);
    p.rope = rope->AddComponent<game::MyRope>();
  }
  Object* b = w.sim().CreateObject("Balloon", p.group);
  b->transform().SetPosition({w.X() + 6, 4, 0});
  // With no gravity the balloon stays at its height, and only its own drift or the flight moves
  // it.
  b->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  b->AddComponent<engine::CircleCollider2D>()->SetRadius(0.6f);
  p.burst = w.sim().CreateObject("Picture", b);
  p.burst->AddComponent<engine::SpriteRenderer>();
  auto* knot = p.burst->AddComponent<engine::CircleCollider2D>();
  knot->SetRadius(0.1f);
  knot->SetIsTrigger(true);
  // The burst's animation is off until the pop, so finding it enabled shows that the pop started
  // it.
  p.burst->AddComponent<engine::Animator>()->SetEnabled(false);
  p.balloon = b->AddComponent<game::Balloon>();
  p.balloon->m_Trigger = engine::Ref<Object>(p.anchor);
  p.balloon->m_Sprite = engine::Ref<Object>(p.burst);
  // Pure red has a green of 0, which is what the tap test looks for on the burst's picture after
  // the pop.
  p.balloon->balloonColor = engine::Color{1, 0, 0, 1};
  if (p.rope) p.balloon->rope = engine::Ref<game::MyRope>(p.rope);
  return p;
}

TEST(BalloonProp, TheTRexAtTheAnchorFreesItAndItsGroupGoesTenSecondsLater) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  BalloonParts p = AddBalloon(w, true, true);
  w.PressAtX(w.X() + 12);
  ASSERT_TRUE(w.RunUntil([&] { return p.balloon->freed(); }, 2));
  const double t0 = w.Now();
  w.Release();
  EXPECT_FALSE(ColliderOf(p.anchor)->enabled());
  EXPECT_EQ(w.Played("balloon_fly"), 1u);
  // The first link held the rope in place as a kinematic body. Turned dynamic, it lets the balloon
  // pull the rope along.
  EXPECT_EQ(p.rope->chains().front()->GetComponent<engine::Rigidbody2D>()->bodyType(),
            engine::BodyType2D::Dynamic);
  const engine::Ref<Object> group(p.group);
  // The ten seconds count from the moment of freeing, and the whole group goes then, with the
  // anchor, the rope and the balloon in it.
  w.RunUntilTime(t0, 10 - kLate);
  EXPECT_TRUE(group);
  w.RunUntilTime(t0, 10 + kLate);
  EXPECT_FALSE(group);
}

TEST(BalloonProp, ATapPopsItTintsTheBurstAndCutsTheRope) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  BalloonParts p = AddBalloon(w, true, true);
  w.sim().Step();
  EXPECT_TRUE(p.balloon->IsInvoking()) << "drifting";
  // The touch is 0.3 right and 0.3 up, about 0.42 from the centre. That is inside the balloon's
  // radius of 0.6 and well outside the small knot of 0.1, so the balloon itself takes the tap.
  w.FingerDownAt(w.ScreenOf(p.balloon->object().transform().position() + Vec3{0.3f, 0.3f, 0}));
  w.sim().Step();
  w.Release();
  ASSERT_TRUE(p.balloon->popped());
  EXPECT_EQ(w.Played("ballon_break"), 1u);
  EXPECT_FALSE(ColliderOf(&p.balloon->object())->enabled());
  EXPECT_FALSE(ColliderOf(p.anchor)->enabled());
  EXPECT_FALSE(ColliderOf(p.burst)->enabled());
  EXPECT_FALSE(p.balloon->IsInvoking()) << "no more drift";
  EXPECT_TRUE(p.balloon->object().GetComponent<engine::Rigidbody2D>()->isKinematic());
  EXPECT_EQ(p.burst->GetComponent<engine::SpriteRenderer>()->color.g, 0);
  EXPECT_TRUE(p.burst->GetComponent<engine::Animator>()->enabled());
  EXPECT_TRUE(p.rope->cutting());
  // A later visit of the anchor frees nothing.
  p.balloon->OnAnchor(*ColliderOf(&w.rexObject()));
  // Popping and freeing exclude each other. The anchor's handler, called by hand although its
  // collider is off, must not let a popped balloon fly.
  EXPECT_FALSE(p.balloon->freed());
}

TEST(BalloonProp, WithoutAParentOrARopeItWarnsOnceAndStillPopsAndFlies) {
  for (const bool parent : {false, true}) {
    RexLevel w;
    ASSERT_TRUE(w.ok());
    // Each round leaves out just one thing: first the parent, with a rope, then the rope, with a
    // parent. That is why exactly one warning is expected in both.
    BalloonParts p = AddBalloon(w, parent, !parent);
    w.sim().ClearLog();
    w.sim().Step();
    EXPECT_EQ(WarningsAbout(w, "Balloon:"), 1u);
    const engine::Ref<Object> balloon(&p.balloon->object());
    if (parent) {
      p.balloon->OnClick();
      EXPECT_TRUE(p.balloon->popped());
    } else {
      p.balloon->OnAnchor(*ColliderOf(&w.rexObject()));
      EXPECT_TRUE(p.balloon->freed());
      w.RunFor(10 + kLate);
      // With no group to remove, the balloon itself is destroyed when the ten seconds are over.
      EXPECT_FALSE(balloon) << "it goes alone";
    }
    EXPECT_TRUE(w.ErrorLines().empty());
  }
}

TEST(BalloonMostProp, ShowsItsBalloonsWhenThePlayerReachesItsTrigger) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Object* root = w.sim().CreateObject("Balloons");
  Object* show = Trigger(w, "Show", {w.X() + 4, 2.5f, 0}, {1, 5}, root);
  auto* most = root->AddComponent<game::BalloonMost>();
  most->balloonShowTrigger = engine::Ref<Object>(show);
  std::vector<Object*> balloons;
  for (int i = 0; i < 2; ++i) {
    Object* b = w.sim().CreateObject("Balloon", root);
    // The balloons start inactive, so that finding them active later is the work of the trigger.
    b->SetActive(false);
    most->balloons.emplace_back(b);
    balloons.push_back(b);
  }
  w.PressAtX(w.X() + 10);
  ASSERT_TRUE(w.RunUntil([&] { return balloons[0]->activeSelf(); }, 2));
  EXPECT_TRUE(balloons[1]->activeSelf());
  // The trigger's whole object is switched off and not just its collider, so a second visit can't
  // set it off again.
  EXPECT_FALSE(show->activeSelf());
}

}  // namespace
