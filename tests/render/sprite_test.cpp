/*
 * Checks how sprites reach the screen: place, order, mirroring, tint, blending, camera layers and
 * the handling of missing data. Most tests create sprites with Place(), render with Shot() and
 * compare the colour at a world position through At(). Where the camera moves or a second one
 * draws, they read canvas pixels directly. The last two check the log as well, since a sprite that
 * cannot be found must leave a message and not stop the run.
 */
#include <cstdint>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"

#include "tests/render/RenderFixture.h"

namespace {

using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;
using rendertest::kBackground;
using rendertest::Near;
using rendertest::RenderTest;
using rendertest::Rgb;

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

class SpriteTest : public RenderTest {
 protected:
  // Takes the name without its "test/" prefix. A name that is not in the atlas is allowed, and the
  // missing-sprite test relies on it. At the default scale of 2 a one-unit sprite with a centred
  // pivot reaches 1 unit to each side of its position.
  SpriteRenderer* Place(const char* sprite, Vec3 at, float scale = 2) {
    auto* o = sim_.CreateObject(sprite);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale({scale, scale, 1});
    auto* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite(std::string("test/") + sprite);
    return s;
  }
};

TEST_F(SpriteTest, CentreHasTheSpriteColourAndOutsideIsBackground) {
  Place("red", {0, 0, 0});  // 1 unit square scaled to 2
  Shot();
  EXPECT_TRUE(Near(At({0, 0}), kRed)) << At({0, 0});
  EXPECT_TRUE(Near(At({0.9f, 0.9f}), kRed)) << At({0.9f, 0.9f});
  EXPECT_TRUE(Near(At({1.3f, 0}), kBackground)) << At({1.3f, 0});
  EXPECT_TRUE(Near(At({-3, 2}), kBackground)) << At({-3, 2});
}

TEST_F(SpriteTest, DrawOrderHidesTheSpriteBehind) {
  struct Case {
    const char* name;
    int redLayer, redOrder;
    float redZ;
    int greenLayer, greenOrder;
    float greenZ;
    Rgb expected;
  };
  // The sorting layer decides first, then the order, then z, where the smaller value is in front.
  // In the third case red has order -5 against 5 and still wins, because its layer is higher.
  const Case cases[] = {
      {"higher order wins", 0, 1, 0, 0, 0, 0, kRed},
      {"lower order loses", 0, 0, 0, 0, 1, 0, kGreen},
      {"layer beats order", 1, -5, 0, 0, 5, 0, kRed},
      {"nearer z wins at equal order", 0, 0, 1, 0, 0, -1, kGreen},
      {"farther z loses", 0, 0, -1, 0, 0, 1, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* red = Place("red", {0, 0, c.redZ});
    red->sortingLayer = static_cast<engine::SortingLayer>(c.redLayer);
    red->sortingOrder = c.redOrder;
    auto* green = Place("green", {0, 0, c.greenZ});
    green->sortingLayer = static_cast<engine::SortingLayer>(c.greenLayer);
    green->sortingOrder = c.greenOrder;
    Shot();
    EXPECT_TRUE(Near(At({0, 0}), c.expected)) << At({0, 0});
    // Removed at once, so that this pair is not still on screen in the next case's shot.
    sim_.world().DestroyImmediate(&red->object());
    sim_.world().DestroyImmediate(&green->object());
  }
}

TEST_F(SpriteTest, CameraMoveShiftsTheSprite) {
  Place("red", {3, 0, 0});
  Shot();
  // Taken before the camera moves, because the same world point maps to another pixel afterwards.
  // At 18 pixels per unit it is 160 + 3 * 18 = 214; after the move the sprite covers only about
  // 142 to 178.
  const Vec3 before = camera_->WorldToScreenPoint({3, 0, 0});
  EXPECT_TRUE(Near(rendertest::Unpack(canvas_->ReadPixel(static_cast<int>(before.x), 90)), kRed));
  cameraObject_->transform().SetPosition({3, 0, 0});
  Shot();
  // The sprite now sits in the middle of the screen, and where it was is background.
  EXPECT_TRUE(Near(rendertest::Unpack(canvas_->ReadPixel(160, 90)), kRed));
  EXPECT_TRUE(
      Near(rendertest::Unpack(canvas_->ReadPixel(static_cast<int>(before.x), 90)), kBackground));
}

TEST_F(SpriteTest, FlipMirrorsAboutThePivot) {
  auto* s = Place("halves", {0, 0, 0});
  Shot();
  EXPECT_TRUE(Near(At({-0.5f, 0}), kRed));
  EXPECT_TRUE(Near(At({0.5f, 0}), kBlue));
  s->flipX = true;
  Shot();
  EXPECT_TRUE(Near(At({-0.5f, 0}), kBlue));
  EXPECT_TRUE(Near(At({0.5f, 0}), kRed));
  // A negative scale flips the same way.
  s->flipX = false;
  // flipX is switched off first, as two mirrorings at once could cancel out and hide a scale that
  // is ignored.
  s->transform().SetLocalScale({-2, 2, 1});
  Shot();
  EXPECT_TRUE(Near(At({-0.5f, 0}), kBlue));
}

TEST_F(SpriteTest, TintAndAlphaAndPivot) {
  auto* s = Place("white", {0, 0, 0});  // pivot at its bottom-left
  s->color = {1, 1, 0, 1};
  Shot();
  EXPECT_TRUE(Near(At({1, 1}), {255, 255, 0}));
  EXPECT_TRUE(Near(At({-0.5f, -0.5f}), kBackground));
  s->color = {1, 1, 1, 0.5f};
  Shot();
  EXPECT_TRUE(Near(At({1, 1}), {138, 143, 173}, 6)) << At({1, 1});
  s->overridePivot = true;
  // Moves the pivot from the bottom-left to the top-right corner, so the sprite now lies below and
  // left of the origin and its middle goes from (1, 1) to (-1, -1).
  s->pivot = {1, 1};
  Shot();
  EXPECT_TRUE(Near(At({1, 1}), kBackground));
  EXPECT_TRUE(Near(At({-1, -1}), {138, 143, 173}, 6));
}

// Over opaque pixels the software canvas copies instead of blending; a picture with any
// translucent pixel in its part of the page must still be blended, as must a tinted one.
TEST_F(SpriteTest, OnlyWhollyOpaquePartsAreCopiedUnblended) {
  std::vector<std::uint8_t> rgba(32 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      // Rows are stored one after another, 32 pixels of 4 bytes each.
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 32 + x) * 4];
      // Left half opaque red; right half white, with one translucent column at its far end.
      const bool left = x < 16;
      p[0] = 255, p[1] = left ? 0 : 255, p[2] = left ? 0 : 255;
      p[3] = x == 31 ? 128 : 255;
    }
  const engine::TextureId page = renderer().textures().FromPixels(32, 16, rgba);
  engine::Sprite solid, mixed;
  // Both sprites share one page and differ only in where their part starts. This way the opaque
  // check has to look at each part: a check of the whole page would find the translucent column
  // for both.
  for (engine::Sprite* sp : {&solid, &mixed}) {
    sp->texture = page;
    sp->width = sp->height = 16;
    sp->pageWidth = 32;
    sp->pageHeight = 16;
    sp->pixelsPerUnit = 16;
  }
  solid.name = "page/solid";
  mixed.name = "page/mixed";
  mixed.x = 16;
  auto* a = Place("red", {-2, 0, 0});
  a->SetSprite(&solid);
  // 16 pixels at 16 per unit, scaled by 2, are 2 units wide, so this sprite covers x 1 to 3. Its
  // last column is 2 / 16 = 0.125 units wide, from 2.875 to 3, and the probe at 2.95 falls in it.
  auto* b = Place("red", {2, 0, 0});
  b->SetSprite(&mixed);
  Shot();
  EXPECT_TRUE(Near(At({-2, 0}), kRed, 0)) << At({-2, 0});
  EXPECT_TRUE(Near(At({2, 0}), {255, 255, 255}, 0)) << At({2, 0});
  // The translucent column: half white over the dark blue background.
  EXPECT_TRUE(Near(At({2.95f, 0}), {138, 143, 173}, 6)) << At({2.95f, 0});
  // The pixels stay opaque but the tint does not, so this part must now be blended: half of 255
  // plus half of the background's red gives about 138.
  a->color = {1, 1, 1, 0.5f};
  Shot();
  EXPECT_TRUE(Near(At({-2, 0}), {138, 15, 45}, 6)) << At({-2, 0});
}

TEST_F(SpriteTest, UiCameraDrawsOnlyItsLayerOverTheScene) {
  constexpr int kUiLayer = 5;
  // The scene camera draws all layers but 5 and the UI camera only layer 5, so no object is drawn
  // twice.
  camera_->cullingMask = static_cast<int>(~(1u << kUiLayer));
  auto* uiCamObject = sim_.CreateObject("UI Camera");
  auto* ui = uiCamObject->AddComponent<engine::Camera>();
  ui->depth = 10;
  // The UI camera draws second because of its greater depth, and clearing here would wipe out the
  // scene below it.
  ui->clearColor = false;
  ui->cullingMask = 1 << kUiLayer;
  ui->orthographicSize = 1;  // UI units: a tenth as many per screen
  uiCamObject->transform().SetPosition({100, 0, 0});
  auto* scene = Place("red", {0, 0, 0});
  auto* widget = Place("green", {100.5f, 0.5f, 0}, 0.5f);
  widget->object().SetLayer(kUiLayer);
  Shot();
  // At 90 px per UI unit the widget covers x 182..227, rows 22..67 from the top.
  EXPECT_TRUE(Near(rendertest::Unpack(canvas_->ReadPixel(205, 45)), kGreen));
  EXPECT_TRUE(Near(rendertest::Unpack(canvas_->ReadPixel(150, 100)), kRed));
  EXPECT_EQ(scene->isVisible(), true);
}

// Two renderers ask for the same missing name, but the log must hold a single warning in all, not
// one per renderer.
TEST_F(SpriteTest, MissingSpriteWarnsOnceAndDrawsNothing) {
  Place("nothing", {0, 0, 0});
  Place("nothing", {1, 0, 0});
  Shot();
  EXPECT_EQ(sim_.CountLogged(engine::LogType::Warning), 1u);
  EXPECT_TRUE(sim_.Logged(engine::LogType::Warning, "Sprite not found: test/nothing"));
  EXPECT_TRUE(Near(At({0, 0}), kBackground));
}

TEST_F(SpriteTest, BrokenAtlasIndexLogsAnErrorAndYieldsNoSprite) {
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before FindSprite reads it. The JSON breaks off in the middle of its list.
  std::ofstream(dir_ / "Atlases" / "broken.json") << "{ \"sprites\": [1, 2";
  EXPECT_EQ(renderer().FindSprite("broken/a"), nullptr);
  EXPECT_EQ(sim_.CountLogged(engine::LogType::Error), 1u);
  // A name that would leave the folder is never tried as a file.
  EXPECT_EQ(renderer().FindSprite("../secret/a"), nullptr);
  EXPECT_EQ(sim_.CountLogged(engine::LogType::Error), 1u);
}

}  // namespace
