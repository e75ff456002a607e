// The game's built scenes drawn on the software canvas leave the pixels SDL's software renderer
// leaves by itself: the canvas's own blits and fills (stretched, flipped, turned, filled
// unblended) change how long a frame takes, not what it shows.
#include <cstdint>
#include <filesystem>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "ChainGame.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "tests/game/GameSim.h"
#include "tests/support/TestSupport.h"

namespace {

struct SceneCase {
  const char* name;
  const char* scene;
  double seconds;  // played before the frame is drawn
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class SoftwareCanvasScenes : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SoftwareCanvasScenes, DrawTheSamePixelsAsSdlAlone) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  const SceneCase& c = GetParam();
  constexpr int kWidth = 1280, kHeight = 720;
  gametest::GameSim game{
      {.streamingAssetsPath = std::filesystem::path(gametest::BuiltData()) / "bundles",
       .dataDir = gametest::BuiltData(),
       .screenWidth = kWidth,
       .screenHeight = kHeight}};
  ASSERT_TRUE(game.sim().LoadScene(c.scene));
  game.sim().RunFor(c.seconds);
  engine::Renderer& renderer = game.services().render().renderer();
  renderer.UpdateVisibility();
  auto canvas = engine::Canvas::Offscreen(game.sim().log(), renderer.textures(), kWidth, kHeight);
  ASSERT_NE(canvas, nullptr);
  auto draw = [&](bool bySdl) {
    canvas->SetSdlDrawingOnly(bySdl);
    renderer.DrawFrame(*canvas);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(canvas->ReadPixel(x, y));
    return pixels;
  };
  const std::vector<std::uint32_t> own = draw(false), bySdl = draw(true);
  int differing = 0, first = -1;
  for (std::size_t i = 0; i < own.size(); ++i)
    if (own[i] != bySdl[i]) {
      if (first < 0) first = static_cast<int>(i);
      ++differing;
    }
  EXPECT_EQ(differing, 0) << "first at x " << first % kWidth << " y " << first / kWidth;
  // A scene's picture, not an empty frame.
  const std::unordered_set<std::uint32_t> colours(own.begin(), own.end());
  EXPECT_GT(colours.size(), 200u);
}

INSTANTIATE_TEST_SUITE_P(
    Built, SoftwareCanvasScenes,
    ::testing::Values(SceneCase{"title", "title", 2}, SceneCase{"select map", "selectmap", 2},
                      SceneCase{"meadow", "e_01", 3}, SceneCase{"episode two", "e_02", 3},
                      SceneCase{"episode three", "e_03", 3}, SceneCase{"episode four", "e_04", 3},
                      SceneCase{"episode five", "e_05", 3}, SceneCase{"episode six", "e_06", 3}),
    testsupport::ByName());

}  // namespace
