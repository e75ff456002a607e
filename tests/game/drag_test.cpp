// Dragging with a finger, the backdrop dragged within its range, the tap hint and the bridge's
// back trigger.
#include <gtest/gtest.h>

#include "RexFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/dinosaurs/BackTrigger.h"
#include "src/dinosaurs/DragObject.h"
#include "src/dinosaurs/DragRangeObject.h"
#include "src/dinosaurs/FingerTipClick.h"

namespace {

using engine::FingerPhase;
using engine::Vec2;
using engine::Vec3;
using rextest::RexLevel;

// A level with the T-Rex far off at x -40 and a camera that does not follow it, so a world point
// keeps the same screen position during a drag. Down, Move and Up each push one touch and step
// once, so every phase is handled before the next is sent. They take world positions, which lets
// the tests compare finger and object in the same units.
struct DragLevel {
  RexLevel level{{.rexX = -40, .followCamera = false}};
  engine::Object* box = nullptr;

  // Builds the box with its tag, place and collider before adding the drag component, then steps
  // once so the component has run before the first touch. Fields the caller sets on the returned
  // component therefore come after that first step.
  template <class T>
  T* Make(Vec3 at, Vec2 size = {3, 3}) {
    box = level.sim().CreateObject("Box");
    box->SetTag("PressGameObject");
    box->transform().SetPosition(at);
    box->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    T* drag = box->AddComponent<T>();
    level.sim().Step();
    return drag;
  }
  Vec2 Screen(Vec2 world) { return level.ScreenOf({world, 0}); }
  void Down(Vec2 world, int finger = 1) {
    level.input().Push({finger, Screen(world), FingerPhase::Down});
    level.sim().Step();
  }
  void Move(Vec2 world, int finger = 1) {
    level.input().Push({finger, Screen(world), FingerPhase::Moved});
    level.sim().Step();
  }
  void Up(Vec2 world, int finger = 1) {
    level.input().Push({finger, Screen(world), FingerPhase::Up});
    level.sim().Step();
  }
  Vec3 At() { return box->transform().position(); }
};

TEST(DragObject, FollowsTheFingerOnlyAlongTheAxesItsScaleAllows) {
  DragLevel d;
  auto* drag = d.Make<game::DragObject>({0, 2, 0});
  drag->_DragScale = {1, 0};
  d.Down({0, 2});
  d.Move({0.5f, 2.5f});  // the first step only notes where the finger is
  EXPECT_EQ(d.At(), (Vec3{0, 2, 0}));
  // The finger went from (0.5, 2.5) to (2.5, 4), a change of (2, 1.5). Times the scale (1, 0) that
  // moves the box by (2, 0), from (0, 2) to (2, 2).
  d.Move({2.5f, 4});
  EXPECT_NEAR(d.At().x, 2, 1e-3);
  EXPECT_NEAR(d.At().y, 2, 1e-4) << "no vertical movement with a zero y scale";
  EXPECT_NEAR(drag->_CurrentPos.x, 2.5f, 1e-3);
}

TEST(DragObject, ASecondFingerNeitherTakesOverNorEndsTheFirstDrag) {
  DragLevel d;
  auto* drag = d.Make<game::DragObject>({0, 2, 0});
  d.Down({0, 2}, 1);
  d.Down({1, 2}, 2);
  EXPECT_EQ(drag->touchId(), 1);
  d.Move({0.2f, 2}, 1);
  d.Move({3, 2}, 2);  // ignored
  d.Up({3, 2}, 2);
  EXPECT_TRUE(drag->pressed()) << "the second finger's release is not the first's";
  // Measured from the first finger's own last place, 0.2, so the box moves by 1. Had the second
  // finger's move to 3 been counted, the result would differ.
  d.Move({1.2f, 2}, 1);
  EXPECT_NEAR(d.At().x, 1, 1e-3);
}

// Switched off under the finger, it never heard the release and refused every later press.
TEST(DragObject, SwitchedOffMidDragItTakesTheNextPress) {
  DragLevel d;
  auto* drag = d.Make<game::DragObject>({0, 2, 0});
  d.Down({0, 2}, 1);
  d.Move({0.5f, 2}, 1);
  // The release below arrives while the component is off, so the press has to be forgotten without
  // it.
  drag->SetEnabled(false);
  d.Up({0.5f, 2}, 1);
  drag->SetEnabled(true);
  EXPECT_FALSE(drag->pressed());
  // A different finger id shows that this is a new press and not the old one carried on. The box
  // is still at x 0, because the earlier drag had only its first, noting move.
  d.Down({0, 2}, 4);
  EXPECT_TRUE(drag->pressed());
  EXPECT_EQ(drag->touchId(), 4);
  d.Move({0.2f, 2}, 4);
  d.Move({1.2f, 2}, 4);
  EXPECT_NEAR(d.At().x, 1, 1e-3);
}

TEST(DragRangeObject, NarrowerThanTheScreenItCannotMoveSideways) {
  DragLevel d;
  auto* drag = d.Make<game::DragRangeObject>({0, 2, 0}, {40, 20});
  drag->_MoveRange = {10, 30};
  drag->_CenterPos = {0, 2, 0};
  // The range and centre were set after the component had already run in Make, so it is switched
  // off and on before its limits are read.
  drag->SetEnabled(false);
  drag->SetEnabled(true);
  // The range is 10 wide, less than the view, so there is no spare width to move in and both
  // limits fall on the centre's x, 0.
  EXPECT_EQ(drag->xLimits(), (Vec2{0, 0}));
  d.Down({0, 2});
  d.Move({0.2f, 2});
  d.Move({4, 3});
  EXPECT_NEAR(d.At().x, 0, 1e-4);
  EXPECT_NEAR(d.At().y, 3, 1e-3) << "the height is within its range";
}

// Switched off and on again (by a visibility range) it shifted by the start offset each time;
// a centre never stored read as the world's origin.
TEST(DragRangeObject, TenWiderOnTheLeftStartsFiveRightOnceAndDragsFiveEitherWay) {
  DragLevel d;
  engine::Object* holder = d.level.sim().CreateObject("Backdrop");
  // Kept inactive while it is set up, so that the component first becomes active with its place,
  // range and side already given.
  holder->SetActive(false);
  holder->transform().SetPosition({30, 2, 0});
  holder->AddComponent<engine::BoxCollider2D>()->SetSize({60, 20});
  auto* drag = holder->AddComponent<game::DragRangeObject>();
  const float view = 2 * d.level.camera().halfWidth();
  // The backdrop is 10 wider than the view, which leaves 5 on either side of the centre. Placed at
  // 30 with the left side chosen, it starts at 35 and may move between 25 and 35.
  drag->_MoveRange = {view + 10, 5};
  drag->_Side = game::DragSide::Left;
  holder->SetActive(true);
  d.level.sim().Step();
  EXPECT_NEAR(holder->transform().position().x, 35, 1e-4);
  EXPECT_NEAR(drag->xLimits().x, 25, 1e-4) << "the centre is where it was placed";
  EXPECT_NEAR(drag->xLimits().y, 35, 1e-4);
  // A shift of 5 on each of these three rounds would take it from 35 to 50.
  for (int i = 0; i < 3; ++i) {
    holder->SetActive(false);
    holder->SetActive(true);
  }
  EXPECT_NEAR(holder->transform().position().x, 35, 1e-4) << "shifted once";
  drag->ResetPosition();
  EXPECT_NEAR(holder->transform().position().x, 35, 1e-4);
  // Dragged, it stays within 5 of the centre either way.
  const float y = d.level.camera().transform().position().y;
  d.Down({30, y});
  d.Move({30.5f, y});
  // From 30.5 to 20 is a change of -10.5, which would take the backdrop from 35 to 24.5; it is
  // held at 25. The move to 44 then overshoots the other way and is held at 35.
  d.Move({20, y});
  EXPECT_NEAR(holder->transform().position().x, 25, 1e-3);
  d.Move({44, y});
  EXPECT_NEAR(holder->transform().position().x, 35, 1e-3);
  EXPECT_NEAR(drag->clampedPos().x, 35, 1e-3);
}

TEST(FingerTipClick, GrowsInAndOnDismissFadesOutAndGoes) {
  RexLevel level({.rexX = -40});
  engine::Object* hint = level.sim().CreateObject("Hint");
  hint->AddComponent<engine::SpriteRenderer>()->SetSprite("cages/tap_ring");
  engine::Object* finger = level.sim().CreateObject("Finger", hint);
  finger->AddComponent<engine::SpriteRenderer>()->SetSprite("cages/tap_ring");
  auto* tip = hint->AddComponent<game::FingerTipClick>();
  tip->finger = engine::Ref<engine::Object>(finger);
  EXPECT_EQ(hint->transform().localScale(), (Vec3{0, 0, 0}));
  level.RunFor(0.6);
  // This handle turns false once the hint is destroyed, so it can be tested after the object is
  // gone. The raw finger pointer is read only while the hint, its parent, is known to exist.
  const engine::Ref<engine::Object> ref(hint);
  tip->Dismiss();
  level.RunFor(0.15);
  ASSERT_TRUE(ref);
  EXPECT_LT(finger->GetComponent<engine::SpriteRenderer>()->color.a, 0.9f);
  level.RunFor(0.3);
  // By now 0.45 s have passed since Dismiss; at 0.15 s the hint was still there, partly faded.
  EXPECT_FALSE(ref);
}

TEST(BackTrigger, TheHeadSetsTheBridgeStraightOnce) {
  RexLevel level({.rexX = 0});
  engine::Object* zone = level.sim().CreateObject("Back");
  zone->transform().SetPosition({6, 2.4f, 0});
  auto* box = zone->AddComponent<engine::BoxCollider2D>();
  // Centred on (6, 2.4), the zone spans x 5.5 to 6.5 and y 0.9 to 3.9, in the way of the T-Rex
  // walking right from x 0.
  box->SetSize({1, 3});
  box->SetIsTrigger(true);
  engine::Object* other = level.sim().CreateObject("BridgeTrigger");
  other->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  engine::Object* bridge = level.sim().CreateObject("Bridge");
  bridge->transform().SetLocalRotation(-20);
  engine::Object* stone = level.sim().CreateObject("BigStone");
  auto* back = zone->AddComponent<game::BackTrigger>();
  back->bridgeTrigger = engine::Ref<engine::Object>(other);
  back->bridge = engine::Ref<engine::Object>(bridge);
  back->bigStone = engine::Ref<engine::Object>(stone);
  level.PressAtX(30);
  ASSERT_TRUE(level.RunUntil([&] { return back->fired(); }, 3));
  // Both triggers are switched off as it fires, its own and the other one it was given. The stone
  // is already in its new place at this point, while the bridge gets half a second to turn from
  // -20 degrees to level.
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(other->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(stone->transform().localPosition(), (Vec3{-0.25f, -5, 0}));
  level.RunFor(0.5);
  EXPECT_NEAR(bridge->transform().localRotation(), 0, 1e-4);
}

}  // namespace
