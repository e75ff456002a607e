/*
 * Draws meshes, lines, text and overlay widgets and checks them by reading pixels back. The scene
 * tests put a component on an object, render with Shot() and sample colours at world positions
 * with At(). The overlay tests call the overlay directly: its rectangles, labels and buttons are
 * asked for anew in every frame, and DrawNow() puts them on the canvas. The last test runs a whole
 * Sim and looks at the screenshot file instead.
 */
#include <stb_image.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/TextRenderer.h"

#include "tests/render/RenderFixture.h"

namespace {

using engine::Vec2;
using rendertest::kBackground;
using rendertest::Near;
using rendertest::RenderTest;
using rendertest::Rgb;
using rendertest::Unpack;

using ShapesTest = RenderTest;

// The object's shift of 1 counts: inside means x + y below 1. The probe at (3, -2.5) gives 0.5 and
// is covered, but it would lie outside if the mesh were drawn at its local position.
TEST_F(ShapesTest, MeshTriangleFillsItsArea) {
  auto* o = sim_.CreateObject("Water");
  o->transform().SetPosition({1, 0, 0});
  auto* mesh = o->AddComponent<engine::MeshRenderer>();
  mesh->mesh.vertices = {{-3, -3}, {3, -3}, {-3, 3}};
  mesh->mesh.colors = {{1, 1, 0, 1}, {1, 1, 0, 1}, {1, 1, 0, 1}};
  mesh->mesh.triangles = {0, 1, 2};
  Shot();
  struct Probe {
    Vec2 world;
    bool inside;
  };
  // The hypotenuse runs from (4, -3) to (-2, 3) in the world.
  const Probe probes[] = {{{-1.5f, -2.5f}, true}, {{0, 0}, true},  {{3, -2.5f}, true},
                          {{-1.7f, 2.4f}, true},  {{3, 2}, false}, {{-2.5f, -3.5f}, false},
                          {{2.5f, 1.5f}, false}};
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.world.x << "," << p.world.y);
    EXPECT_EQ(Near(At(p.world), {255, 255, 0}), p.inside) << At(p.world);
  }
}

// The mesh is edited in place with no further call, so a renderer that kept the first shape would
// fail on the second shot. No vertex colours are given, which draws white.
TEST_F(ShapesTest, MeshUpdatedEveryStepDrawsItsNewShape) {
  auto* mesh = sim_.CreateObject("Wave")->AddComponent<engine::MeshRenderer>();
  mesh->mesh.vertices = {{-4, -1}, {-3, -1}, {-4, 0}};
  mesh->mesh.triangles = {0, 1, 2};
  Shot();
  EXPECT_TRUE(Near(At({-3.8f, -0.8f}), {255, 255, 255}));
  mesh->mesh.vertices = {{3, -1}, {4, -1}, {3, 0}};
  Shot();
  EXPECT_TRUE(Near(At({-3.8f, -0.8f}), kBackground));
  EXPECT_TRUE(Near(At({3.2f, -0.8f}), {255, 255, 255}));
}

TEST_F(ShapesTest, LineCoversItsPathWithItsWidth) {
  auto* line = sim_.CreateObject("Rope")->AddComponent<engine::LineRenderer>();
  line->points = {{-4, 2}, {0, 2}, {0, -2}};
  // Half the width lies on each side of the path, so the upper stretch covers y 1.75 to 2.25: the
  // probe at 2.15 is on the line and the one at 2.5 is off it.
  line->startWidth = line->endWidth = 0.5f;
  line->startColor = line->endColor = {1, 0.5f, 0, 1};
  Shot();
  EXPECT_TRUE(Near(At({-2, 2}), {255, 128, 0}));
  EXPECT_TRUE(Near(At({-2, 2.15f}), {255, 128, 0}));
  EXPECT_TRUE(Near(At({-2, 2.5f}), kBackground));
  EXPECT_TRUE(Near(At({0, 0}), {255, 128, 0}));
  EXPECT_TRUE(Near(At({0.1f, 1.9f}), {255, 128, 0}));  // the bend is filled
  EXPECT_TRUE(Near(At({1, 0}), kBackground));
}

// Counts the pixels that differ from the background by more than a tolerance of 30. The right and
// bottom limits, x1 and y1, are excluded.
int CountNonBackground(engine::Canvas& canvas, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!Near(Unpack(canvas.ReadPixel(x, y)), rendertest::kBackground, 30)) ++n;
  return n;
}

TEST_F(ShapesTest, LabelDrawsTextInEnglishAndChinese) {
  auto* label = sim_.CreateObject("Label")->AddComponent<engine::TextRenderer>();
  label->lineHeight = 1.5f;
  for (const char* text : {"Play", "开始游戏"}) {
    SCOPED_TRACE(text);
    label->text = text;
    auto& canvas = Shot();
    const Vec2 size = label->size();
    EXPECT_GT(size.x, 1.0f);
    EXPECT_NEAR(size.y, 1.5f, 1e-4f);
    // Glyphs cover some of the label's box, not all of it, and nothing outside.
    const int box = CountNonBackground(canvas, 160 - static_cast<int>(size.x * 9), 77,
                                       160 + static_cast<int>(size.x * 9), 103);
    EXPECT_GT(box, 40);
    EXPECT_LT(box, static_cast<int>(size.x * 18 * 26 * 0.8f));
    EXPECT_EQ(CountNonBackground(canvas, 0, 0, 320, 40), 0);
  }
}

TEST_F(ShapesTest, OverlayDrawsOverTheSceneAndButtonsClick) {
  auto& overlay = renderer().overlay();
  // A full-screen white fade at half strength over the background.
  overlay.DrawRect({0, 0, 320, 180}, {1, 1, 1, 0.5f});
  overlay.Label({10, 10, 200, 40}, "Hello 你好", 24);
  auto& canvas = DrawNow();
  // Half of white is 127.5, and half of the background's red adds about 10, hence 138. The glyph
  // count below uses a threshold of 200, so the fade alone lights nothing.
  EXPECT_TRUE(Near(Unpack(canvas.ReadPixel(300, 170)), {138, 143, 173}, 6));
  int lit = 0;
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 150; ++x)
      if (Unpack(canvas.ReadPixel(x, y)).r > 200) ++lit;
  EXPECT_GT(lit, 30);

  // Press and release inside the button: true on the release frame only.
  const engine::ScreenRect button{100, 100, 120, 50};
  // Each frame goes SetPointer, Button, EndFrame. EndFrame uses up the release, which is why the
  // third call returns false although the pointer has not moved.
  overlay.SetPointer({150, 120}, true);
  EXPECT_FALSE(overlay.Button(button, "OK"));
  overlay.EndFrame();
  overlay.SetPointer({152, 121}, false);
  EXPECT_TRUE(overlay.Button(button, "OK"));
  overlay.EndFrame();
  EXPECT_FALSE(overlay.Button(button, "OK"));
  // A press that began outside does not click.
  overlay.SetPointer({10, 10}, true);
  overlay.SetPointer({150, 120}, false);
  EXPECT_FALSE(overlay.Button(button, "OK"));
}

TEST_F(ShapesTest, ScrollViewClampsAndClips) {
  auto& overlay = renderer().overlay();
  const engine::ScreenRect view{0, 0, 100, 50};
  // Content 200 high in a view 50 high can scroll from 0 to 150, so 500 comes back as 150 and -20
  // as 0. The caller passes the offset in and gets the corrected one back.
  EXPECT_EQ(overlay.BeginScrollView(view, 500, 200), 150.0f);
  overlay.EndScrollView();
  EXPECT_EQ(overlay.BeginScrollView(view, -20, 200), 0.0f);
  // Content below the view is clipped away.
  overlay.DrawRect({0, 60, 100, 40}, {1, 0, 0, 1});
  overlay.EndScrollView();
  auto& canvas = DrawNow();
  EXPECT_TRUE(Near(Unpack(canvas.ReadPixel(50, 70)), kBackground));
  // Dragging up inside the view scrolls the content up.
  overlay.SetPointer({50, 40}, true);
  overlay.SetPointer({50, 20}, true);
  // The pointer went from y 40 to y 20 while held, which adds 20 to the offset passed in.
  EXPECT_EQ(overlay.BeginScrollView(view, 0, 200), 20.0f);
  overlay.EndScrollView();
}

}  // namespace

namespace {

/// Asks the overlay for a white fade every frame, as the scene loader's fade does.
class Fade : public engine::Behaviour {
 public:
  float alpha = 1;
  // Asked for again in each Update because the list is emptied once the frame is drawn. The
  // rectangle is in screen pixels and covers the whole screen.
  void Update() override {
    auto* r = runtime().Get<engine::Renderer>();
    r->overlay().DrawRect(
        {0, 0, static_cast<float>(r->screenWidth()), static_cast<float>(r->screenHeight())},
        {1, 1, 1, alpha});
  }
};

TEST(OverlayInTheFrame, WhatUpdateAsksForIsOnTheScreenshotAndGoneNextFrame) {
  const auto png =
      std::filesystem::temp_directory_path() / ("rex_fade_" + std::to_string(getpid()) + ".png");
  auto setup = rendertest::MakeSetup("/nonexistent", 64, 32);
  setup.screenshotPath = png.string();
  setup.screenshotSeconds = 0.5;
  // Steps of 0.1 s: after four the time is 0.4 s and nothing is written, and the fifth reaches 0.5
  // s.
  setup.fps = 10;
  engine::testing::Sim sim(setup);
  engine::RenderModule& module = sim.services().render();
  // Black, so that a white pixel in the file can only come from the fade.
  sim.CreateObject("Camera")->AddComponent<engine::Camera>()->backgroundColor = {0, 0, 0, 1};
  auto* fade = sim.CreateObject("Fade")->AddComponent<Fade>();
  sim.Step(4);
  EXPECT_FALSE(module.screenshotWritten());
  sim.Step();
  ASSERT_TRUE(module.screenshotWritten());
  EXPECT_TRUE(module.renderer().overlay().list().empty());  // cleared after drawing
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels fixes the layout at four bytes per pixel whatever the file holds, which
  // the index of the middle pixel (32, 16) below relies on.
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[(16 * w + 32) * 4], 255);
  stbi_image_free(pixels);
  std::filesystem::remove(png);
  fade->alpha = 0;
}

}  // namespace
