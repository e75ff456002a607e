// Pictures from downloaded bytes and panels that clip what lies below them: what is drawn, what
// can be touched, and that a closed view gives its pictures back.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "tests/support/PictureBytes.h"
#include "tests/ui/UiFixture.h"

namespace physics_test {
namespace {

std::vector<std::uint8_t> Encoded(bool png, int w, int h, std::uint8_t r, std::uint8_t g,
                                  std::uint8_t b) {
  return testsupport::EncodedPicture(png, w, h, r, g, b);
}

/// A PNG whose header claims `w` x `h`: enough for the size check, never decodable.
std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (std::uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
  out.insert(out.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
  return out;
}

struct DownloadCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  bool accepted;
  const char* problem;  // the end of the warning when refused
};

TEST(UiDownloadedPicture, OnlyPngAndJpegWithinTheLimitsAreTaken) {
  std::vector<std::uint8_t> huge = Encoded(true, 2, 2, 1, 2, 3);
  huge.resize(Image::kMaxDownloadBytes + 1, 0);
  const std::vector<std::uint8_t> bmpLike = {'B', 'M', 0, 0, 0, 0, 0, 0};
  const DownloadCase cases[] = {
      {"png", Encoded(true, 6, 4, 255, 0, 0), true, ""},
      {"jpeg", Encoded(false, 8, 8, 0, 255, 0), true, ""},
      {"bmp", bmpLike, false, "neither PNG nor JPEG"},
      {"empty", {}, false, "neither PNG nor JPEG"},
      {"over the side limit", PngHeaderOnly(Image::kMaxSide + 1, 2), false, "too large (4097x2)"},
      {"over the byte limit", huge, false, "too large (8388609 bytes)"},
      {"png signature, garbage after",
       {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 1, 2},
       false,
       "not found or not readable"},
  };
  for (const DownloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Sim sim{SimAt(60)};
    auto* texture = sim.CreateObject("Picture")->AddComponent<UITexture>();
    EXPECT_EQ(texture->SetDownload(c.bytes), c.accepted);
    EXPECT_EQ(texture->texture() != 0u, c.accepted);
    if (c.accepted) {
      EXPECT_GT(texture->textureWidth(), 0);
      // Decoded as what its signature says, and only when drawn.
      SDL_Surface* s =
          sim.services().render().renderer().textures().MakeSurface(texture->texture());
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->w, texture->textureWidth());
      SDL_FreeSurface(s);
    } else {
      EXPECT_TRUE(sim.Logged(
          LogType::Warning, std::string("UITexture: picture ") + c.problem + ": downloaded bytes"));
    }
  }
}

/// A 1280x720 run with a UI root (768 virtual pixels high) drawn on a 320x180 canvas: one
/// canvas pixel is 4.27 virtual pixels.
struct ClipWorld : UiWorld {
  Renderer& renderer = sim.services().render().renderer();
  std::unique_ptr<Canvas> canvas;
  Object* strip = sim.CreateObject("Strip", root);
  UIPanel* panel = strip->AddComponent<UIPanel>();

  ClipWorld() {
    panel->SetRect(0, 0, 400, 200);  // x -200..200, y -100..100
  }
  UITexture* Picture(const std::string& name, Vec2 at, Vec2 size) {
    Object* o = sim.CreateObject(name, strip);
    o->transform().SetLocalPosition(Vec3(at));
    auto* t = o->AddComponent<UITexture>();
    EXPECT_TRUE(t->SetDownload(Encoded(true, 4, 4, 255, 0, 0)));
    t->width = static_cast<int>(size.x);
    t->height = static_cast<int>(size.y);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return t;
  }
  void Draw() {
    sim.Step();
    renderer.UpdateVisibility();
    if (!canvas) canvas = Canvas::Offscreen(sim.log(), renderer.textures(), 320, 180);
    renderer.DrawFrame(*canvas);
  }
  /// Red at a virtual-pixel point of the UI (origin at the screen's centre, y up)?
  bool RedAt(Vec2 ui) {
    const float k = 180.0f / 768.0f;
    const int x = static_cast<int>(160 + ui.x * k), y = static_cast<int>(90 - ui.y * k);
    const std::uint32_t p = canvas->ReadPixel(x, y);
    return (p >> 24) > 200 && ((p >> 16) & 255) < 60 && ((p >> 8) & 255) < 60;
  }
};

TEST(UiClippingPanel, DrawsOnlyInsideItsRectangle) {
  ClipWorld w;
  w.Picture("Across", {150, 0}, {200, 100});  // x 50..250: its right end lies outside
  UITexture* outside = w.Picture("Outside", {-400, 0}, {100, 100});
  w.Draw();
  ASSERT_TRUE(w.canvas);
  EXPECT_TRUE(w.RedAt({100, 0}));
  EXPECT_TRUE(w.RedAt({190, 40}));
  EXPECT_FALSE(w.RedAt({230, 0}));   // the part beyond the clip
  EXPECT_FALSE(w.RedAt({-400, 0}));  // wholly outside: not drawn, and not even visible
  EXPECT_FALSE(outside->isVisible());

  // Moving the panel moves its rectangle with it.
  w.strip->transform().SetLocalPosition({100, 0, 0});
  w.Draw();
  EXPECT_TRUE(w.RedAt({290, 0}));
  EXPECT_FALSE(w.RedAt({320, 0}));

  // Switched off, it clips nothing.
  w.panel->clipping = false;
  w.Draw();
  EXPECT_TRUE(w.RedAt({320, 0}));
  EXPECT_TRUE(w.RedAt({-300, 0}));
}

TEST(UiClippingPanel, NestedRectanglesIntersect) {
  ClipWorld w;
  Object* inner = w.sim.CreateObject("Inner", w.strip);
  inner->AddComponent<UIPanel>()->SetRect(150, 0, 200, 400);  // x 50..250 alone
  Bounds2 clip;
  ASSERT_TRUE(UIPanel::ClipOf(*inner, clip));
  EXPECT_EQ(clip.min, Vec2(50, -100));
  EXPECT_EQ(clip.max, Vec2(200, 100));
  EXPECT_FALSE(UIPanel::ClipOf(*w.root, clip));
}

TEST(UiClippingPanel, WhatIsClippedAwayCannotBeTouched) {
  ClipWorld w;
  UITexture* across = w.Picture("Across", {150, 0}, {200, 100});
  ListenerLog log;
  log.Listen(across->object());
  auto screenOf = [&](Vec2 ui) {
    return Vec2{640 + ui.x * 720 / 768.0f, 360 + ui.y * 720 / 768.0f};
  };
  w.fingers.Tap(screenOf({100, 0}));
  w.fingers.Tap(screenOf({230, 0}));  // on the picture's collider, outside the clip
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"press Across", "release Across", "click Across"}));
  EXPECT_EQ(w.touches.RaycastUi(screenOf({230, 0})), nullptr);
}

TEST(UiClippingPanel, DestroyingAViewGivesItsDownloadedPicturesBack) {
  ClipWorld w;
  Textures& textures = w.renderer.textures();
  const std::size_t before = textures.count();
  for (int i = 0; i < 8; ++i) w.Picture("Poster " + std::to_string(i), {i * 50.0f, 0}, {40, 40});
  EXPECT_EQ(textures.count(), before + 8);
  w.Draw();
  w.sim.world().Destroy(w.strip);
  w.sim.Step();
  EXPECT_EQ(textures.count(), before);
}

}  // namespace
}  // namespace physics_test
