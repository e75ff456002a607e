// The velociraptor encounter with the real T-Rex: the raptor's states at their x positions, its
// facing and its flight, the battle's camera pans, the T-Rex held for the 16 s and given back
// idle with the meat tappable, and the T-Rex's skeleton speed restored when the raptor goes
// before the roar ends.
#include <gtest/gtest.h>

#include <cmath>

#include "RexFixture.h"
#include "engine/ui/Tweeners.h"
#include "src/dinosaurs/BattleToVct.h"
#include "src/dinosaurs/Meat.h"
#include "src/dinosaurs/Velociraptor.h"

namespace {

using engine::Object;
using engine::Vec3;
using game::RaptorDirection;
using game::RaptorState;
using game::RexControlMode;
using rextest::RexLevel;

constexpr double kFrame = 1.0 / 60;
// About 0.053 s of slack. Added to a deadline it looks just after it, taken off it looks just
// before, and between two measured times it is the allowed error.
constexpr double kLate = 2 * kFrame + 0.02;
constexpr float kBattleX = 3;
constexpr float kMeatX = 12;
constexpr float kRaptorX = 36;

// Plain pointers into the level's world, filled by AddBattle. Nothing here owns the objects, so a
// Battle must not be used after its RexLevel is gone.
struct Battle {
  game::BattleToVct* area = nullptr;
  game::Velociraptor* raptor = nullptr;
  game::Meat* meat = nullptr;
  Object* picture = nullptr;
};

// Builds the meat, the raptor and the trigger area by hand and joins them through their Ref
// fields. The area comes last because it refers to the other two.
Battle AddBattle(RexLevel& w) {
  Battle b;
  Object* meat = w.sim().CreateObject("Meat");
  meat->transform().SetPosition({kMeatX, 0.75f, 0});
  b.picture = w.sim().CreateObject("Picture", meat);
  b.picture->SetTag("PressGameObject");
  auto* box = b.picture->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1.8f, 1.3f});
  box->SetIsTrigger(true);
  // The collider and the tween start off, so finding them on at the end shows that the battle
  // switched them on.
  box->SetEnabled(false);
  b.picture->AddComponent<engine::TweenScale>()->SetEnabled(false);
  b.meat = meat->AddComponent<game::Meat>();
  b.meat->m_Meat = engine::Ref<Object>(b.picture);

  Object* raptor = w.sim().CreateObject("Raptor");
  raptor->SetActive(false);
  raptor->transform().SetPosition({kRaptorX, 0.05f, 0});
  // The sign of the x scale is the facing the tests read: -1 is left, 1 is right.
  raptor->transform().SetLocalScale({-1, 1, 0});
  auto* rb = raptor->AddComponent<engine::Rigidbody2D>();
  rb->SetGravityScale(1.5f);
  rb->SetConstraints(engine::kFreezeRotation);
  auto* feet = raptor->AddComponent<engine::CircleCollider2D>();
  feet->SetRadius(0.5f);
  feet->SetOffset({0, 0.5f});
  Object* skeleton = w.sim().CreateObject("Skeleton", raptor);
  auto* sa = skeleton->AddComponent<engine::SkeletonAnimation>();
  sa->skeletonName = "raptor";
  b.raptor = raptor->AddComponent<game::Velociraptor>();
  b.raptor->_sA = engine::Ref<engine::SkeletonAnimation>(sa);

  Object* area = w.sim().CreateObject("Battle");
  area->transform().SetPosition({kBattleX, 2.5f, 0});
  auto* zone = area->AddComponent<engine::BoxCollider2D>();
  zone->SetSize({1, 5});
  zone->SetIsTrigger(true);
  b.area = area->AddComponent<game::BattleToVct>();
  b.area->_velociraptor = engine::Ref<game::Velociraptor>(b.raptor);
  b.area->_meat = engine::Ref<game::Meat>(b.meat);
  return b;
}

/// Runs the T-Rex into the battle area; the time it was taken there.
double RunIn(RexLevel& w, const Battle& b) {
  w.PressAtX(w.X() + 8);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
  // returns a value. The finger is lifted only once the area has taken the T-Rex.
  EXPECT_TRUE(w.RunUntil([&] { return b.area->running(); }, 2));
  const double t = w.Now();
  w.Release();
  return t;
}

TEST(RaptorBattle, TheRaptorSniffsBellowsAndFleesAtItsPlacesAndTheTRexIsGivenBackAfterSixteen) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Battle b = AddBattle(w);
  const double t0 = RunIn(w, b);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  // The camera follows the sliding T-Rex until the pan begins half a second in.
  w.RunUntilTime(t0, 0.5 - kFrame);
  const Vec3 home = w.camera().transform().position();

  // The camera pans 13.5 ahead while the meat falls in; the raptor comes 3 s in.
  w.RunUntilTime(t0, 2 + kLate);
  EXPECT_NEAR(w.camera().transform().position().x, home.x + 13.5f, 0.3f);
  EXPECT_FALSE(w.follow()->isFollow);
  EXPECT_FALSE(b.raptor->object().activeSelf());
  w.RunUntilTime(t0, 3 + kLate);
  ASSERT_TRUE(b.raptor->object().activeSelf());
  EXPECT_EQ(b.raptor->State(), RaptorState::Come);
  // Distances are measured from the start the raptor recorded itself. With a start of 36 it sniffs
  // near x 21 and bellows near 14.5.
  const float start = b.raptor->startPos().x;
  EXPECT_NEAR(start, kRaptorX, 0.05f);

  // Sniffing 15 left of where it came in, bellowing 21.5 left of it.
  double bellowAt = -1;
  RaptorState seen = RaptorState::Come;
  // A state change is noticed only after a whole step, so a mark may be missed by up to two 0.02 s
  // steps of running.
  const float stepRun = 2 * game::Velociraptor::kRunSpeed * 0.02f;
  // The loop ends at the flight or at 15 s, a second before the battle would end; the assertion
  // after it tells the two apart.
  while (w.Now() < t0 + 15 && seen != RaptorState::Escape) {
    w.sim().Step();
    const RaptorState now = b.raptor->State();
    const float x = b.raptor->object().transform().position().x;
    if (now == seen) continue;
    if (now == RaptorState::Smell) EXPECT_NEAR(x, start - 15, stepRun) << "sniffs";
    if (now == RaptorState::Bellow) {
      EXPECT_NEAR(x, start - 21.5f, stepRun) << "bellows";
      bellowAt = w.Now();
    }
    // Looks at the state just left, so seen must be updated after this check and not before.
    if (seen == RaptorState::Come || seen == RaptorState::Near)
      EXPECT_FLOAT_EQ(b.raptor->object().transform().localScale().x, -1) << "faces left";
    seen = now;
  }
  ASSERT_EQ(seen, RaptorState::Escape);
  ASSERT_GT(bellowAt, 0);
  // The loop stops on the step that shows Escape, so Now() is still the moment of flight. The
  // T-Rex's roar, 3.4 s into the bellow, falls 2.8 s before it.
  EXPECT_NEAR(w.Now() - bellowAt, 6.2, kLate) << "flees 6.2 s into the bellow";
  const engine::PlayRecord* roar = w.FirstPlay("tyrannosaurus_roar_1");
  ASSERT_NE(roar, nullptr);
  EXPECT_NEAR(roar->startTime - bellowAt, 3.4, kLate) << "the T-Rex roars back";
  EXPECT_GE(w.Played("raptor_roar"), 1u);
  EXPECT_GE(w.Played("dinosaur_smell_1"), 1u);
  EXPECT_EQ(w.Played("grass_down"), 2u);

  w.RunFor(0.1);
  EXPECT_EQ(b.raptor->Direction(), RaptorDirection::Right);
  EXPECT_FLOAT_EQ(b.raptor->object().transform().localScale().x, 1) << "turned to flee";
  EXPECT_NEAR(b.raptor->object().GetComponent<engine::Rigidbody2D>()->velocity().x, 14, 0.5f);
  EXPECT_FLOAT_EQ(b.raptor->_sA->timeScale, 2) << "runs at double speed";

  // A finger meanwhile steers nothing.
  const float x = w.X();
  w.PressAtX(w.X() - 8);
  w.RunFor(0.5);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  EXPECT_NEAR(w.X(), x, 0.05f);
  // Released before the 16 s are up, so no finger is down when control comes back and the T-Rex
  // can be found idle.
  w.Release();

  // The two looks at about 15.95 s and 16.05 s bracket the handover, so ending too early fails as
  // well as ending too late.
  w.RunUntilTime(t0, 16 - kLate);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  EXPECT_TRUE(b.raptor->object().activeSelf());
  w.RunUntilTime(t0, 16 + kLate);
  EXPECT_FALSE(b.raptor->object().activeSelf());
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::PlayerControl);
  EXPECT_EQ(w.rex().ActionState(), game::RexAction::Idle);
  EXPECT_TRUE(w.follow()->isFollow);
  EXPECT_FALSE(b.area->object().activeSelf()) << "the battle runs once";
  EXPECT_TRUE(b.picture->GetComponent<engine::Collider2D>()->enabled()) << "the meat is tappable";
  EXPECT_TRUE(b.picture->GetComponent<engine::TweenScale>()->enabled());
  EXPECT_FLOAT_EQ(w.skeleton()->timeScale, 1);
}

TEST(RaptorBattle, ARaptorGoneBeforeTheRoarEndsLeavesTheTRexAtItsOwnSpeedOnceTheBattleEnds) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Battle b = AddBattle(w);
  const double t0 = RunIn(w, b);
  ASSERT_TRUE(w.RunUntilAnimation("zhandouhoujiao", 14)) << "the battle roar";
  w.RunFor(0.3);
  EXPECT_FLOAT_EQ(w.skeleton()->timeScale, 0.68f);
  // With its runner inactive, the roar never reaches the step that restores the speed, so 0.68
  // stays until the end of the battle at 16 s sets it back to 1.
  b.raptor->object().SetActive(false);  // the roar's runner goes
  w.RunFor(2);
  EXPECT_FLOAT_EQ(w.skeleton()->timeScale, 0.68f) << "nothing ended the roar";
  w.RunUntilTime(t0, 16 + kLate);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::PlayerControl);
  EXPECT_FLOAT_EQ(w.skeleton()->timeScale, 1);
}

TEST(RaptorBattle, OnlyThePlayerStartsTheBattle) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Battle b = AddBattle(w);
  w.sim().Step();
  Object* stone = w.AddStone("Stone", kBattleX - 0.5f, 0.5f);
  // Calls the handler directly with the stone's collider, so the result rests on its check of who
  // entered and not on a physics contact.
  b.area->OnEnter(*stone->GetComponent<engine::Collider2D>());
  EXPECT_FALSE(b.area->running());
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::PlayerControl);
}

}  // namespace
