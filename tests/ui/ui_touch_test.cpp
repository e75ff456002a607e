// Touches on widgets and world objects: what is hit and what the listeners hear.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Format.h"
#include "tests/ui/UiFixture.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

TEST(Touch, UiButtonBeatsTheWorldColliderBeneathIt) {
  UiWorld w;
  Object* button = w.Button("Button", {0, 0}, {200, 100});
  Object* lever = w.Box("Lever", {0, 0}, {4, 4}, BodyType2D::Static, false);
  ListenerLog log;
  log.Listen(*button);
  log.Listen(*lever);

  w.fingers.Tap({640, 360});  // both are under the middle of the screen
  EXPECT_EQ(log.lines, (Lines{"press Button", "release Button", "click Button"}));
  EXPECT_EQ(w.touches.hoveredObject(), button);

  log.lines.clear();
  // A world unit is 72 pixels here, so 1.7 units is about 122 pixels from the middle. The button
  // ends at 100 * 720 / 768 = 93.75 pixels and the lever at 144.
  w.fingers.Tap(UiWorld::ScreenOfWorld({1.7f, 0}));  // beside the button, still on the lever
  EXPECT_EQ(log.lines, (Lines{"press Lever", "release Lever", "click Lever"}));
  EXPECT_EQ(w.touches.hoveredObject(), lever);

  // A tap that hits nothing must also clear the hovered object, not leave the lever from the tap
  // before.
  w.fingers.Tap({5, 5});
  EXPECT_EQ(w.touches.hoveredObject(), nullptr);
}

TEST(Touch, ClickNeedsPressAndReleaseOnTheSameObject) {
  UiWorld w;
  Object* a = w.Button("A", {-200, 0}, {100, 100});
  Object* b = w.Button("B", {200, 0}, {100, 100});
  ListenerLog log;
  log.Listen(*a);
  log.Listen(*b);
  const Vec2 onA = w.root->GetComponent<UIRoot>()->UiToScreen({-200, 0});
  const Vec2 onB = w.root->GetComponent<UIRoot>()->UiToScreen({200, 0});
  w.fingers.Down(onA);
  EXPECT_EQ(w.touches.pressedObject(0), a);
  w.fingers.Move(onB);
  w.fingers.Up(onB);
  // The release goes to the object that took the press, even with the finger over B by then. B
  // hears nothing, and A gets no click because the finger ended elsewhere.
  EXPECT_EQ(log.lines, (Lines{"press A", "release A"}));

  // Off and back on again before the release still clicks.
  log.lines.clear();
  w.fingers.Down(onA);
  w.fingers.Move(onB);
  w.fingers.Move(onA);
  w.fingers.Up(onA);
  EXPECT_EQ(log.lines, (Lines{"press A", "release A", "click A"}));
}

TEST(Touch, DeeperWidgetIsHitFirstAndDragReportsPixels) {
  UiWorld w;
  Object* back = w.Button("Back", {0, 0}, {300, 300}, 1);
  Object* front = w.Button("Front", {0, 0}, {100, 100}, 5);
  (void)back;
  EXPECT_EQ(w.touches.Raycast({640, 360}), front);
  // Changing the depth takes effect on the next raycast: 0 is now below the back widget's 1. The
  // drag below relies on this, as the press has to land on the back widget.
  front->GetComponent<UISprite>()->depth = 0;
  EXPECT_EQ(w.touches.Raycast({640, 360}), back);

  std::vector<Vec2> drags;
  UIEventListener::Get(*back)->onDrag +=
      [&](Object*, const DragEvent& d) { drags.push_back(d.delta); };
  w.fingers.Down({640, 360});
  w.fingers.Move({650, 355});
  w.fingers.Move({660, 355});
  w.fingers.Up({660, 355});
  // Each delta is the step since the previous move, in screen pixels and not UI units: 650 - 640 =
  // 10 and 355 - 360 = -5. The release at an unchanged point adds no drag.
  EXPECT_EQ(drags, (std::vector<Vec2>{{10, -5}, {10, 0}}));
}

TEST(Touch, HandlersMayChangeWhileCalledAndClearClickRemovesAll) {
  UiWorld w;
  Object* button = w.Button("Button", {0, 0}, {200, 100});
  auto* listener = UIEventListener::Get(*button);
  EXPECT_EQ(UIEventListener::Get(*button), listener);
  int once = 0, later = 0, other = 0;
  // Captured by reference because the id is known only once Add has returned; the handler reads it
  // later, when the click comes.
  EventList<Object*>::Id first = 0;
  first = listener->onClick.Add([&](Object*) {
    ++once;
    // The handler still uses its captures after removing itself, so the list must keep it alive
    // until it returns.
    listener->onClick.Remove(first);
    listener->onClick += [&](Object*) { ++later; };
  });
  listener->onClick += [&](Object*) { ++other; };
  w.fingers.Tap({640, 360});
  w.fingers.Tap({640, 360});
  EXPECT_EQ(once, 1);
  EXPECT_EQ(other, 2);
  // Added during the first click, it is not called until the second, so two taps count 1.
  EXPECT_EQ(later, 1);

  UIEventListener::ClearClick(*button);
  w.fingers.Tap({640, 360});
  EXPECT_EQ(other, 2);
  EXPECT_TRUE(listener->onClick.empty());
}

TEST(Touch, AThrowingHandlerIsLoggedAndTheClickStillComes) {
  UiWorld w;
  Object* button = w.Button("Button", {0, 0}, {200, 100});
  int clicks = 0;
  // Throws on press and on release alike, hence two logged exceptions from one tap. The click must
  // still reach its own handler afterwards.
  UIEventListener::Get(*button)->onPress += [](Object*, bool) { throw std::runtime_error("boom"); };
  UIEventListener::Get(*button)->onClick += [&](Object*) { ++clicks; };
  w.fingers.Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(w.sim.CountLogged(LogType::Exception), 2u);  // press and release
}

TEST(Touch, HandlerMayDestroyThePressedObject) {
  UiWorld w;
  Object* button = w.Button("Button", {0, 0}, {200, 100});
  int clicks = 0;
  UIEventListener::Get(*button)->onPress += [&](Object* o, bool down) {
    // The click would follow the release, so destroying the object at once, within the release
    // handler, means the click has no target left. The touch code must not use the object or its
    // listener after this call.
    if (!down) w.sim.world().DestroyImmediate(o);
  };
  UIEventListener::Get(*button)->onClick += [&](Object*) { ++clicks; };
  w.fingers.Tap({640, 360});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(w.sim.world().Find("UI Root/Button"), nullptr);
}

TEST(Touch, WidgetsAreOnTheUiLayerAndPanelsOrderAndFade) {
  UiWorld w;
  Object* panelObject = w.sim.CreateObject("Panel", w.root);
  auto* panel = panelObject->AddComponent<UIPanel>();
  panel->depth = 2;
  panel->alpha = 0.5f;
  Object* label = w.sim.CreateObject("Label", panelObject);
  auto* text = label->AddComponent<UILabel>();
  text->text = "你好, T-Rex";
  text->color.a = 0.5f;
  text->depth = 3;
  // Adding the label is enough to put its object on the UI layer; the test never sets it.
  EXPECT_EQ(label->layer(), kUiLayer);
  // Panel depth counts in thousands and widget depth is added: 2 * 1000 + 3. Alphas multiply: 0.5
  // * 0.5 = 0.25.
  EXPECT_EQ(text->drawOrder(), 2003);
  EXPECT_FLOAT_EQ(text->finalAlpha(), 0.25f);
  EXPECT_GT(text->size().x, 0.0f);
  // Layer 5 collides with nothing: a dropped body falls through a UI collider.
  Object* ball = w.Ball("Ball", {0, 1}, 0.2f);
  ball->SetLayer(0);
  Object* pad = w.Button("Pad", {0, 0}, {10, 1});
  (void)pad;
  w.sim.RunFor(1.0);
  // Starting at y = 1 above the pad, the ball can get below -1 only by passing through it.
  EXPECT_LT(ball->transform().position().y, -1.0f);
}

}  // namespace
}  // namespace physics_test
