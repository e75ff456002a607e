// What press and drag listeners learn about the finger: its id, where it met the object and the
// ray it casts now, so a dragged thing can follow the finger in the world.

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/UiFixture.h"

namespace physics_test {
namespace {

struct Heard {
  std::vector<DragEvent> drags;
  std::vector<TouchPoint> presses;
  std::vector<bool> pressFlags;
  int clicks = 0;
};

void Listen(UiWorld& w, Object& o, Heard& heard) {
  auto* l = UIEventListener::Get(o);
  l->onPress += [&w, &heard](Object*, bool down) {
    const TouchPoint* touch = w.touches.currentTouch();
    ASSERT_NE(touch, nullptr);
    heard.presses.push_back(*touch);
    heard.pressFlags.push_back(down);
  };
  l->onDrag += [&heard](Object*, const DragEvent& d) { heard.drags.push_back(d); };
  l->onClick += [&heard](Object*) { ++heard.clicks; };
}

TEST(DragEvent, AWorldObjectHearsTheFingerTheHitPointAndTheRay) {
  UiWorld w;
  Object* lever = w.Box("Lever", {2, 1}, {4, 4}, BodyType2D::Static, false);
  lever->transform().SetPosition({2, 1, 3});
  Heard heard;
  Listen(w, *lever, heard);

  const Vec2 down = UiWorld::ScreenOfWorld({1, 0.5f});
  const Vec2 moved = UiWorld::ScreenOfWorld({2.5f, 1.5f});
  w.fingers.Down(down, 7);
  w.fingers.Move(moved, 7);
  w.fingers.Up(moved, 7);

  ASSERT_EQ(heard.presses.size(), 2u);
  EXPECT_EQ(heard.pressFlags, (std::vector<bool>{true, false}));
  for (const TouchPoint& p : heard.presses) {
    EXPECT_EQ(p.finger, 7);
    EXPECT_FALSE(p.ui);
    // The hit is where the finger went down, at the object's depth, on press and release alike.
    EXPECT_NEAR(p.hit.x, 1, 1e-4);
    EXPECT_NEAR(p.hit.y, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(p.hit.z, 3);
  }
  ASSERT_EQ(heard.drags.size(), 1u);
  const DragEvent& d = heard.drags[0];
  EXPECT_EQ(d.finger, 7);
  EXPECT_EQ(d.screen, moved);
  EXPECT_NEAR(d.delta.x, 1.5f * 72, 1e-3);
  EXPECT_NEAR(d.delta.y, 72, 1e-3);
  EXPECT_NEAR(d.hit.x, 1, 1e-4);
  // The ray starts on the camera's plane under the finger's new point and looks into the scene.
  EXPECT_NEAR(d.rayOrigin.x, 2.5f, 1e-4);
  EXPECT_NEAR(d.rayOrigin.y, 1.5f, 1e-4);
  EXPECT_EQ(d.rayDirection, (Vec3{0, 0, 1}));
  EXPECT_EQ(w.touches.currentTouch(), nullptr);  // only while a listener is being told
}

TEST(DragEvent, TwoFingersOnOneObjectAreToldApart) {
  UiWorld w;
  Object* slab = w.Box("Slab", {0, 0}, {8, 4}, BodyType2D::Static, false);
  Heard heard;
  Listen(w, *slab, heard);
  w.fingers.Down(UiWorld::ScreenOfWorld({-2, 0}), 1);
  w.fingers.Down(UiWorld::ScreenOfWorld({2, 0}), 2);
  w.fingers.Move(UiWorld::ScreenOfWorld({2, 1}), 2);
  w.fingers.Move(UiWorld::ScreenOfWorld({-3, 0}), 1);
  ASSERT_EQ(heard.drags.size(), 2u);
  EXPECT_EQ(heard.drags[0].finger, 2);
  EXPECT_NEAR(heard.drags[0].hit.x, 2, 1e-4);
  EXPECT_EQ(heard.drags[1].finger, 1);
  EXPECT_NEAR(heard.drags[1].hit.x, -2, 1e-4);
  EXPECT_NEAR(heard.drags[1].delta.x, -72, 1e-3);
}

TEST(DragEvent, AWidgetHearsItsPointInUiUnits) {
  UiWorld w;
  Object* button = w.Button("Button", {100, 50}, {200, 100});
  Heard heard;
  Listen(w, *button, heard);
  UIRoot* root = w.root->GetComponent<UIRoot>();
  w.fingers.Down(root->UiToScreen({120, 60}));
  w.fingers.Move(root->UiToScreen({150, 60}));
  ASSERT_EQ(heard.presses.size(), 1u);
  EXPECT_TRUE(heard.presses[0].ui);
  EXPECT_NEAR(heard.presses[0].hit.x, 120, 1e-2);
  EXPECT_NEAR(heard.presses[0].hit.y, 60, 1e-2);
  ASSERT_EQ(heard.drags.size(), 1u);
  EXPECT_NEAR(heard.drags[0].rayOrigin.x, 150, 1e-2);
}

// A drag handler that asks for it turns a far-moved release into no click; a small wobble of
// the finger still clicks, and other fingers keep their plain click rule.
TEST(DragEvent, ClickOnlyIfStillDropsTheClickOfAFarMovedFinger) {
  struct Case {
    const char* name;
    float travelUnits;
    int clicks;
  };
  for (const Case& c : {Case{"wobble", 0.2f, 1}, Case{"drag", 2.0f, 0}}) {
    SCOPED_TRACE(c.name);
    UiWorld w;
    Object* box = w.Box("Box", {0, 0}, {6, 6}, BodyType2D::Static, false);
    Heard heard;
    Listen(w, *box, heard);
    UIEventListener::Get(*box)->onDrag +=
        [&w](Object*, const DragEvent& d) { w.touches.ClickOnlyIfStill(d.finger); };
    w.fingers.Down(UiWorld::ScreenOfWorld({0, 0}));
    w.fingers.Move(UiWorld::ScreenOfWorld({c.travelUnits, 0}));
    w.fingers.Up(UiWorld::ScreenOfWorld({c.travelUnits, 0}));
    EXPECT_EQ(heard.clicks, c.clicks);
    // The next press starts with the plain rule again.
    w.fingers.Tap(UiWorld::ScreenOfWorld({2, 0}));
    EXPECT_EQ(heard.clicks, c.clicks + 1);
  }
}

}  // namespace
}  // namespace physics_test
