// Food and hazards with the real T-Rex: the meat's eat range and its press, the palm's falling
// coconuts, a coconut on the head and one on the body, the volcano re-armed after 2.8 s, and
// the control that always comes back when a coconut is put away in the middle of a stun.
#include <gtest/gtest.h>

#include <vector>

#include "RexFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Tweeners.h"
#include "src/dinosaurs/Coco.h"
#include "src/dinosaurs/CoconutTree.h"
#include "src/dinosaurs/Meat.h"
#include "src/dinosaurs/Volcano.h"
#include "src/relays/ContactHelpers.h"

namespace {

using engine::Object;
using engine::Vec3;
using game::RexAction;
using game::RexControlMode;
using rextest::RexLevel;

// The frame length the timing slack below is built from, 1/60 s or about 0.0167 s.
constexpr double kFrame = 1.0 / 60;
// Slack for checks on timed events: two frames plus 0.02 s, about 0.053 s. A timer is only seen to
// end on a frame boundary, so an exact comparison would fail on rounding alone.
constexpr double kLate = 2 * kFrame + 0.02;

engine::Collider2D* ColliderOf(Object* o) { return o->GetComponent<engine::Collider2D>(); }

/// A meat whose picture (the tap target) sits on it, `dx` right of the T-Rex.
game::Meat* AddMeat(RexLevel& w, float dx) {
  Object* meat = w.sim().CreateObject("Meat");
  // The offset is taken from where the T-Rex stands now, so call this before anything moves it.
  meat->transform().SetPosition({w.X() + dx, 1.0f, 0});
  Object* picture = w.sim().CreateObject("Picture", meat);
  picture->SetTag("PressGameObject");
  auto* box = picture->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1.8f, 1.3f});
  box->SetIsTrigger(true);
  auto* m = meat->AddComponent<game::Meat>();
  // The link is set before the next step, so the meat already has its picture when it first runs.
  m->m_Meat = engine::Ref<Object>(picture);
  return m;
}

TEST(MeatScenario, EatRangeIsSetAtStartAndAPressCountsOnlyUnderPlayerControl) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  game::Meat* meat = AddMeat(w, 2);
  // The eat range is read only after this step, which gives the meat its first run.
  w.sim().Step();
  const float x = meat->object().transform().position().x;
  // The range is lopsided about the meat. With the meat at X + 2 it spans X - 3.7 to X + 7.6, so
  // the T-Rex at X starts inside it, and that is why it later has to back out.
  EXPECT_FLOAT_EQ(meat->eatMinX(), x - 5.7f);
  EXPECT_FLOAT_EQ(meat->eatMaxX(), x + 5.6f);
  Object* picture = meat->m_Meat.get();

  // With control locked the press must leave no trace: no sound, no change of mode, and the
  // collider still on so that a later tap can work.
  w.rex().LockControl();
  meat->OnPress(true);
  EXPECT_TRUE(ColliderOf(picture)->enabled()) << "still tappable";
  EXPECT_EQ(w.Played("item_click_3"), 0u);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);

  w.rex().ReturnControl();
  w.RunFor(0.1);
  meat->OnPress(false);  // a release is no tap
  EXPECT_EQ(w.Played("item_click_3"), 0u);
  // A real finger on the picture: the press reaches the meat and does not steer the T-Rex.
  w.FingerDownAt(w.ScreenOf(picture->transform().position()));
  // The finger is only queued by the call above; this step delivers it, and the sound, the
  // collider and the T-Rex's state must all have changed within that one frame.
  w.sim().Step();
  EXPECT_EQ(w.Played("item_click_3"), 1u);
  // Switching the collider off is what keeps the same meat from being tapped again.
  EXPECT_FALSE(ColliderOf(picture)->enabled()) << "tapped once";
  EXPECT_EQ(w.rex().ActionState(), RexAction::Eat);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::SystemControl);
  w.Release();
  // Standing 2 units left of the meat, facing it: it backs out to the left end and eats there.
  ASSERT_TRUE(w.RunUntilAnimation("chi", 4));
  // The run stops as soon as the eating animation shows, so this is the place where eating starts,
  // 3.7 units left of where the T-Rex stood.
  EXPECT_NEAR(w.X(), meat->eatMinX(), 1e-3f);
  EXPECT_EQ(w.rex().Direction(), game::RexDirection::Right);
}

TEST(MeatScenario, DropInFallsThenMakesTheMeatTappableWhenAsked) {
  // Each case gets a level of its own, so sounds and tweens from the first cannot satisfy the
  // second.
  for (const bool tappable : {false, true}) {
    RexLevel w;
    ASSERT_TRUE(w.ok());
    game::Meat* meat = AddMeat(w, 6);
    Object* picture = meat->m_Meat.get();
    // The collider and both tweens start switched off, so finding one on later proves that the
    // routine did it.
    ColliderOf(picture)->SetEnabled(false);
    auto* fall = picture->AddComponent<engine::TweenPosition>();
    fall->from = {0, 4, 0};
    fall->to = {0, 0, 0};
    fall->duration = 0.5f;
    fall->SetEnabled(false);
    auto* pulse = picture->AddComponent<engine::TweenScale>();
    pulse->SetEnabled(false);
    picture->AddComponent<engine::SpriteRenderer>();
    w.sim().Step();
    // The routine runs up to its first wait inside this call, which is why the fall and its sound
    // are checked with no step between.
    w.runner().StartRoutine(meat->DropIn(tappable));
    EXPECT_TRUE(fall->enabled()) << "the fall plays at once";
    EXPECT_EQ(w.Played("item_jump"), 1u);
    // At about 0.553 s the 0.5 s fall is over, but the meat is not tappable yet even when that was
    // asked for.
    w.RunFor(0.5 + kLate);
    EXPECT_EQ(picture->GetComponent<engine::SpriteRenderer>()->sortingOrder, 31);
    EXPECT_FALSE(ColliderOf(picture)->enabled());
    // By about 1.053 s the collider and the pulse have settled, and both must match the flag.
    w.RunFor(0.5);
    EXPECT_EQ(ColliderOf(picture)->enabled(), tappable);
    EXPECT_EQ(pulse->enabled(), tappable);
  }
}

// ---- coconuts --------------------------------------------------------------------------------

struct Palm {
  game::CoconutTree* tree;
  // In the same order as the tree's own list, so an index here names the same coconut there.
  std::vector<Object*> cocos;
};

/// A crown trigger over the T-Rex's head with hanging coconuts well above it.
Palm AddPalm(RexLevel& w, int count) {
  Object* head = w.Part("HeadTrigger");
  const Vec3 at = head->transform().position();
  Object* crown = w.sim().CreateObject("Crown");
  // The crown is 1.5 wide and 3 to the right, so its left edge is 2.25 from the head's centre: the
  // T-Rex has to run into it, and nothing drops at the start.
  crown->transform().SetPosition({at.x + 3, at.y, 0});
  auto* box = crown->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1.5f, 1.0f});
  box->SetIsTrigger(true);
  Palm palm{crown->AddComponent<game::CoconutTree>(), {}};
  for (int i = 0; i < count; ++i) {
    Object* c = w.sim().CreateObject("Coconut", crown);
    c->transform().SetLocalPosition({static_cast<float>(i), 6, 0});
    // A kinematic body ignores gravity, so the coconuts hang until the tree makes them dynamic.
    // That change is what the drop times are read from.
    c->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
    c->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
    palm.tree->cocos.emplace_back(c);
    palm.cocos.push_back(c);
  }
  return palm;
}

/// When each coconut was let go, in the run's time, after the T-Rex runs into the crown.
std::vector<double> DropTimes() {
  RexLevel w;
  // ASSERT macros need a void function, so a failed level gives an empty list, which the caller's
  // size check reports.
  if (!w.ok()) return {};
  Palm palm = AddPalm(w, 3);
  // -1 marks a coconut that has not dropped, so only the first dynamic frame is recorded and one
  // that never falls is caught by the caller.
  std::vector<double> at(3, -1);
  // The target lies well past the crown, so the run carries the head through it.
  w.PressAtX(w.X() + 8);
  for (int frame = 0; frame < 200; ++frame) {
    w.sim().Step();
    for (int i = 0; i < 3; ++i)
      if (at[i] < 0 && palm.cocos[i]->GetComponent<engine::Rigidbody2D>()->bodyType() ==
                           engine::BodyType2D::Dynamic)
        at[i] = w.Now();
  }
  EXPECT_TRUE(palm.tree->dropped());
  EXPECT_FALSE(ColliderOf(&palm.tree->object())->enabled()) << "it drops once";
  EXPECT_EQ(w.PlayedStartingWith("woosh_appear_"), 3u);
  for (Object* c : palm.cocos) EXPECT_EQ(c->parent(), nullptr) << "detached from the palm";
  return at;
}

TEST(CoconutScenario, ThePalmDropsItsCoconutsOneAfterAnotherWithSeededGapsBelowPointEight) {
  const std::vector<double> at = DropTimes();
  ASSERT_EQ(at.size(), 3u);
  for (double t : at) ASSERT_GE(t, 0) << "every coconut falls";
  for (int i = 1; i < 3; ++i) {
    // Equal times are allowed, since a short gap can fall within one frame.
    EXPECT_GE(at[i], at[i - 1]);
    // Drops are seen only once a frame, so the measured gap may exceed the true one by a little.
    EXPECT_LT(at[i] - at[i - 1], game::CoconutTree::kMaxGap + kLate);
  }
  // The times are compared exactly, which holds only if both runs go the same way frame by frame.
  EXPECT_EQ(DropTimes(), at) << "the same seed, the same gaps";
}

/// A coconut falling from above the T-Rex's head.
game::Coco* DropCoconutOnHead(RexLevel& w, float dy = 1.5f) {
  // The head is looked up at each call, so a second coconut is aimed at where the head is during
  // the stun.
  const Vec3 head = w.Part("HeadTrigger")->transform().position();
  Object* c = w.sim().CreateObject("Coconut");
  c->transform().SetPosition({head.x, head.y + dy, 0});
  c->AddComponent<engine::Rigidbody2D>();
  c->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
  return c->AddComponent<game::Coco>();
}

TEST(CoconutScenario, OneOnTheHeadStunsForPointEightAndASecondDoesNotRestartTheStun) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  DropCoconutOnHead(w);
  ASSERT_TRUE(w.RunUntilAnimation("beiza", 2)) << "the head hit";
  const double t0 = w.Now();
  EXPECT_GE(w.Played("ball_hit"), 1u);
  EXPECT_EQ(w.rex().ControlMode(), RexControlMode::LoseControl);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Hithead);
  w.RunFor(0.3);
  // It is let go 0.3 s into the stun. Had its hit restarted the 0.8 s, control would return after
  // 1.1 s, far outside the slack checked below.
  DropCoconutOnHead(w, 0.6f);
  ASSERT_TRUE(
      w.RunUntil([&] { return w.rex().ControlMode() == RexControlMode::PlayerControl; }, 2));
  EXPECT_NEAR(w.Now() - t0, 0.8, kLate) << "the second coconut did not restart it";
}

TEST(CoconutScenario, OneOnTheBodyBouncesOffInFrontAndIsPutAwayThreeSecondsLater) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Object* c = w.sim().CreateObject("Coconut");
  // Half a unit behind the T-Rex's position and high up, so that it comes down on the body and
  // misses the head.
  c->transform().SetPosition({w.X() - 0.5f, 4.5f, 0});
  c->AddComponent<engine::Rigidbody2D>();
  c->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
  c->AddComponent<engine::SpriteRenderer>();
  Object* landing = w.sim().CreateObject("Landing", c);
  landing->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
  auto* coco = c->AddComponent<game::Coco>();
  coco->m_Trigger = engine::Ref<Object>(landing);
  ASSERT_TRUE(w.RunUntil([&] { return coco->bounced(); }, 2));
  const double t0 = w.Now();
  EXPECT_FALSE(ColliderOf(c)->enabled());
  EXPECT_EQ(c->GetComponent<engine::SpriteRenderer>()->sortingOrder, 150);
  EXPECT_FALSE(landing->activeSelf());
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle) << "a body hit stuns nobody";
  // The two checks bracket the moment: still active at about 2.947 s, gone by about 3.053 s.
  w.RunUntilTime(t0, 3 - kLate);
  EXPECT_TRUE(c->activeSelf());
  w.RunUntilTime(t0, 3 + kLate);
  EXPECT_FALSE(c->activeSelf());
}

TEST(CoconutScenario, APutAwayCoconutStillGivesTheStunnedTRexControlBack) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  game::Coco* coco = DropCoconutOnHead(w);
  ASSERT_TRUE(w.RunUntilAnimation("beiza", 2));
  w.RunFor(0.3);
  // Dates the stun back to the frame its animation was seen. The run of 0.3 s may end a frame
  // late, hence the doubled slack below.
  const double t0 = w.Now() - 0.3;
  // From here the coconut is inactive, so the remaining 0.5 s or so of the stun must not depend on
  // it staying active.
  coco->object().SetActive(false);  // put away half way through the stun
  ASSERT_TRUE(
      w.RunUntil([&] { return w.rex().ControlMode() == RexControlMode::PlayerControl; }, 1));
  EXPECT_NEAR(w.Now() - t0, 0.8, 2 * kLate) << "the stun ran to its end";
  EXPECT_EQ(w.rex().ActionState(), RexAction::Idle);
}

TEST(CoconutScenario, ALevelWithoutAHeadNamedHeadTriggerWarnsOnceAndTheCoconutStillLands) {
  RexLevel w({.beforeStart = [](Object& rex, game::T_RexControl&) {
    // Renamed before the level starts, so a lookup by the usual name finds nothing from the
    // outset.
    RexLevel::FindIn(&rex, "HeadTrigger")->SetName("Head");
  }});
  ASSERT_TRUE(w.ok());
  Object* c = w.sim().CreateObject("Coconut");
  // Six units to the right, clear of the T-Rex, so the coconut meets only the ground.
  c->transform().SetPosition({w.X() + 6, 3, 0});
  c->AddComponent<engine::Rigidbody2D>();
  c->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
  Object* landing = w.sim().CreateObject("Landing", c);
  // The trigger reaches 0.15 + 0.1 = 0.25 below the centre, 0.05 past the coconut's own radius of
  // 0.2, so it touches the ground before the solid collider stops the fall.
  landing->transform().SetLocalPosition({0, -0.15f, 0});
  auto* trigger = landing->AddComponent<engine::CircleCollider2D>();
  trigger->SetRadius(0.1f);
  trigger->SetIsTrigger(true);
  c->AddComponent<game::Coco>()->m_Trigger = engine::Ref<Object>(landing);
  // Drops whatever was logged during setup, so only lines from the coconut's run are counted.
  w.sim().ClearLog();
  ASSERT_TRUE(w.RunUntil([&] { return w.Played("fall_down") > 0; }, 3)) << "it lands";
  std::size_t warnings = 0;
  for (const auto& l : w.sim().logLines())
    if (l.type == engine::LogType::Warning && l.message.find("HeadTrigger") != std::string::npos)
      ++warnings;
  EXPECT_EQ(warnings, 1u);
  EXPECT_TRUE(w.ErrorLines().empty());
}

// ---- the volcano -----------------------------------------------------------------------------

TEST(VolcanoScenario, EruptsOnceForTwoTouchesWithinTwoPointEightAndAgainOnceRearmed) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  Object* volcano = w.sim().CreateObject("Volcano");
  const Vec3 head = w.Part("HeadTrigger")->transform().position();
  // Centred on the head, so the touch comes from physics without the T-Rex having to move.
  volcano->transform().SetPosition({head.x, head.y, 0});
  auto* box = volcano->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1, 1});
  box->SetIsTrigger(true);
  Object* smokeObject = w.sim().CreateObject("Smoke", volcano);
  auto* smoke = smokeObject->AddComponent<engine::Animator>();
  Object* magmaObject = w.sim().CreateObject("Magma", volcano);
  auto* magma = magmaObject->AddComponent<engine::ParticleSystem>();
  magma->looping = false;
  auto* v = volcano->AddComponent<game::Volcano>();
  v->smoke = engine::Ref<engine::Animator>(smoke);
  v->magmaPS = engine::Ref<engine::ParticleSystem>(magma);
  // The head stands in the volcano's trigger from the first step on.
  ASSERT_TRUE(w.RunUntil([&] { return v->eruptions() == 1; }, 1));
  const double t0 = w.Now();
  EXPECT_EQ(smokeObject->parent(), nullptr) << "the smoke was left where it rises";
  EXPECT_TRUE(magma->isPlaying());
  EXPECT_EQ(w.Played("cartoon_volcano"), 1u);
  EXPECT_FALSE(box->enabled());
  // Called directly because the disabled collider would report no contact; the count staying at 1
  // shows that the volcano itself turns the touch down.
  v->OnEnter(*ColliderOf(w.Part("HeadTrigger")));  // a second touch while it erupts
  EXPECT_EQ(v->eruptions(), 1);
  // Bracketed like the other timers: still disarmed at about 2.747 s, armed again by about 2.853
  // s.
  w.RunUntilTime(t0, 2.8 - kLate);
  EXPECT_EQ(v->eruptions(), 1);
  EXPECT_FALSE(box->enabled());
  w.RunUntilTime(t0, 2.8 + kLate);
  EXPECT_TRUE(box->enabled()) << "re-armed";
  // The direct call needs no physics step, so the second eruption and its sound are checked at
  // once.
  v->OnEnter(*ColliderOf(w.Part("HeadTrigger")));
  EXPECT_EQ(v->eruptions(), 2) << "a touch after that erupts again";
  EXPECT_EQ(w.Played("cartoon_volcano"), 2u);
}

}  // namespace
