// What widgets hand the renderer: textures, order (panel depth, then widget depth), faded alpha.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/Textures.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidgets.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

/// A w x h 24-bit BMP, every pixel the same colour: a picture made in memory, as a download
/// would hand it over.
std::vector<std::uint8_t> Bmp(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const int row = (w * 3 + 3) & ~3;
  const int size = 54 + row * h;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size), 0);
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, static_cast<std::uint32_t>(size));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  put32(22, static_cast<std::uint32_t>(h));
  out[26] = 1;
  out[28] = 24;
  put32(34, static_cast<std::uint32_t>(row * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t p = static_cast<std::size_t>(54 + y * row + x * 3);
      out[p] = b;
      out[p + 1] = g;
      out[p + 2] = r;
    }
  return out;
}

struct DrawWorld {
  engine::testing::Sim sim{SimAt(60)};
  Renderer& renderer = sim.services().render().renderer();
  Object* root = sim.CreateObject("UI Root");
  DrawWorld() { root->AddComponent<UIRoot>(); }
};

TEST(UiDraw, TextureFromBytesDrawsInPanelOrderWithPanelAlpha) {
  DrawWorld w;
  Object* low = w.sim.CreateObject("Low Panel", w.root);
  low->AddComponent<UIPanel>()->depth = 1;
  Object* high = w.sim.CreateObject("High Panel", w.root);
  auto* highPanel = high->AddComponent<UIPanel>();
  highPanel->depth = 2;
  highPanel->alpha = 0.5f;

  auto* top = w.sim.CreateObject("Top", high)->AddComponent<UITexture>();
  ASSERT_TRUE(top->SetBytes(Bmp(2, 3, 255, 0, 0)));
  EXPECT_EQ(top->textureWidth(), 2);
  EXPECT_EQ(top->size(), Vec2(2, 3));
  top->depth = 0;
  auto* bottom = w.sim.CreateObject("Bottom", low)->AddComponent<UITexture>();
  ASSERT_TRUE(bottom->SetBytes(Bmp(4, 4, 0, 0, 255)));
  bottom->depth = 50;  // deep in its panel, still under the higher panel
  bottom->width = 100;
  bottom->height = 50;

  DrawList list;
  top->Draw(list);
  bottom->Draw(list);
  list.Sort();
  ASSERT_EQ(list.items().size(), 2u);
  EXPECT_EQ(list.items()[0].state.texture, bottom->texture());
  EXPECT_EQ(list.items()[1].state.texture, top->texture());
  EXPECT_FLOAT_EQ(list.vertices().front().color.a, 0.5f);  // the top one, drawn first
  Bounds2 b;
  ASSERT_TRUE(bottom->WorldBounds(b));
  EXPECT_EQ(b.size(), Vec2(100, 50));

  EXPECT_FALSE(top->SetBytes({1, 2, 3, 4}));
  EXPECT_EQ(top->texture(), 0u);
  EXPECT_EQ(w.sim.CountLogged(LogType::Warning), 1u);
}

// A scene load makes the pictures its widgets draw before the scene is shown: each lists its own.
TEST(UiDraw, APictureListsTheTextureItDraws) {
  DrawWorld w;
  auto* picture = w.sim.CreateObject("Picture", w.root)->AddComponent<UITexture>();
  std::vector<engine::TextureId> listed;
  picture->ListTextures(listed);
  EXPECT_TRUE(listed.empty()) << "no picture yet";
  ASSERT_TRUE(picture->SetBytes(Bmp(2, 2, 0, 255, 0)));
  picture->ListTextures(listed);
  EXPECT_EQ(listed, std::vector<engine::TextureId>{picture->texture()});
}

// A downloaded picture goes through the same checks as a file: one over the size limit is refused
// before anything is decoded, with or without a renderer.
TEST(UiDraw, TextureRefusesAPictureOverTheSizeLimit) {
  for (const bool withRenderer : {false, true}) {
    engine::testing::Sim sim{SimAt(60)};
    // Every run has a renderer; a picture set where there is none is still checked.
    if (!withRenderer) sim.runtime().Provide<Renderer>(nullptr);
    auto* texture = sim.CreateObject("Picture")->AddComponent<UITexture>();
    EXPECT_FALSE(texture->SetBytes(Bmp(Textures::kMaxTextureSide + 1, 1, 0, 255, 0)))
        << withRenderer;
    EXPECT_EQ(texture->texture(), 0u);
    EXPECT_EQ(texture->textureWidth(), 0);
    EXPECT_TRUE(sim.Logged(LogType::Warning, "UITexture: picture too large (" +
                                                 std::to_string(Textures::kMaxTextureSide + 1) +
                                                 "x1): bytes in memory"));
    EXPECT_TRUE(texture->SetBytes(Bmp(Textures::kMaxTextureSide, 1, 0, 255, 0))) << withRenderer;
    EXPECT_EQ(texture->textureWidth(), Textures::kMaxTextureSide);
    EXPECT_EQ(texture->texture() != 0u, withRenderer);
  }
}

TEST(UiDraw, ChineseLabelHasASizeAndDrawsWhenThereIsAFont) {
  DrawWorld w;
  auto* label = w.sim.CreateObject("Label", w.root)->AddComponent<UILabel>();
  label->text = "恐龙救援";
  label->fontSize = 40;
  EXPECT_GT(label->size().x, 40.0f);
  EXPECT_NEAR(label->size().y, 40.0f, 20.0f);
  if (!w.renderer.text().hasFont()) GTEST_SKIP() << "no font installed";
  DrawList list;
  label->Draw(list);
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_NE(list.items()[0].state.texture, 0u);
}

}  // namespace
}  // namespace physics_test
