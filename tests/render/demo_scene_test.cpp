#include "engine/content/Content.h"
#include "engine/scene/Scenes.h"

#include <fstream>
#include <sstream>

#include "tests/render/RenderFixture.h"

namespace {

using rendertest::Near;
using rendertest::Rgb;
using rendertest::Unpack;

// The media demo, drawn with the atlases the build made: a few probes say the pieces are there.
TEST(DemoScene, DrawsSkyHillsCreatureWaterAndButtons) {
  engine::testing::Sim sim({.fps = 60, .dataDir = std::string(REX_BUILD_DIR) + "/data"});
  engine::RenderModule& module = sim.services().render();
  engine::Scenes& scenes = sim.content().scenes();
  scenes.SetSceneLookup([](std::string_view) -> std::optional<engine::SceneText> {
    std::ifstream in(std::string(REX_SOURCE_DIR) + "/content/scenes/demo.json");
    std::stringstream s;
    s << in.rdbuf();
    return engine::SceneText{s.str(), "demo.json"};
  });
  ASSERT_TRUE(scenes.LoadNow("demo"));
  sim.RunFor(2);
  auto canvas = engine::Canvas::Offscreen(sim.log(), module.renderer().textures(), 1280, 720);
  ASSERT_NE(canvas, nullptr);
  module.renderer().DrawFrame(*canvas);
  canvas->SavePng(std::string(REX_BUILD_DIR) + "/render_demo_test.png");
  for (const auto& line : sim.logLines())
    if (line.type != engine::LogType::Log) ADD_FAILURE() << line.message;
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 0u);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 0u);

  struct Probe {
    const char* what;
    int x, y;  // pixels from the top-left
    Rgb colour;
  };
  const Probe probes[] = {
      {"sky", 640, 200, {143, 212, 245}},
      {"hills", 1240, 450, {95, 174, 75}},  // also: no gap in the hills at the right edge
      {"creature body", 670, 500, {45, 212, 191}},
      {"water", 1100, 680, {0, 0, 0}},  // checked below: blue
      {"button (English)", 960, 100, {251, 146, 60}},
      {"button (Chinese)", 960, 215, {251, 146, 60}},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    const Rgb c = Unpack(canvas->ReadPixel(p.x, p.y));
    if (std::string(p.what) == "water")
      EXPECT_TRUE(c.b > 150 && c.r < 80) << c;
    else
      EXPECT_TRUE(Near(c, p.colour, 16)) << c;
  }
  // The labels put dark text on the buttons.
  int dark = 0;
  for (int x = 900; x < 1040; ++x)
    for (int y = 60; y < 95; ++y)
      if (Unpack(canvas->ReadPixel(x, y)).r < 90) ++dark;
  EXPECT_GT(dark, 100);
}

}  // namespace
