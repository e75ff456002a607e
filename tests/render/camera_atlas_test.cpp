/*
 * Covers three separate things: the camera's conversion between world units and pixels and the
 * choice of main camera, the atlas packer, and the texture loader's refusals. The camera tests use
 * the shared render fixture, while the others write pictures into a temporary folder of their own.
 * The packer test goes full circle: it writes PNGs, runs the packer as a separate process, loads
 * the result through a Sim and compares the page's raw pixels with the index.
 */
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>

#include "engine/render/SpriteAtlases.h"
#include "engine/render/Textures.h"

#include "tests/render/RenderFixture.h"

namespace {

using engine::Vec3;
using rendertest::RenderTest;

using CameraTest = RenderTest;

// Each case is converted in both directions. The scale is height / 10, so at 1280x720 one unit is
// 72 pixels: with the camera at (3, -2), the point (4, -1) lies one unit right of and above the
// centre, at (640 + 72, 360 + 72) = (712, 432).
TEST_F(CameraTest, WorldAndScreenPointsBothWaysForEachScreenShape) {
  struct Case {
    int width, height;
    Vec3 cameraAt;
    Vec3 world;
    Vec3 screen;  // pixels from the bottom-left
  };
  // Orthographic size 5: the screen is 10 units high, whatever its width.
  const Case cases[] = {
      {1280, 720, {0, 0, 0}, {0, 0, 0}, {640, 360, 0}},
      {1280, 720, {0, 0, 0}, {0, 5, 2}, {640, 720, 2}},
      {1280, 720, {0, 0, 0}, {-8.8888889f, -5, 0}, {0, 0, 0}},
      {1024, 768, {0, 0, 0}, {6.6666667f, 0, 0}, {1024, 384, 0}},    // 4:3
      {2400, 1080, {0, 0, 0}, {11.111111f, 5, 0}, {2400, 1080, 0}},  // wider than 2:1
      {1280, 720, {3, -2, -10}, {3, -2, 0}, {640, 360, 0}},
      {1280, 720, {3, -2, -10}, {4, -1, 0}, {712, 432, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << "x" << c.height << " world " << c.world.x << "," << c.world.y);
    // Set before the camera is asked anything, because its aspect and scale follow the renderer's
    // screen size.
    renderer().SetScreenSize(c.width, c.height);
    cameraObject_->transform().SetPosition(c.cameraAt);
    EXPECT_NEAR(camera_->aspect(), static_cast<float>(c.width) / c.height, 1e-5f);
    const Vec3 s = camera_->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    // z passes through unchanged even with the camera at z -10; it is not a distance from the
    // camera.
    EXPECT_EQ(s.z, c.world.z);
    const Vec3 w = camera_->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
  }
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstByDepth) {
  auto* other = sim_.CreateObject("Other")->AddComponent<engine::Camera>();
  // Depth -5 puts this camera first, yet the tagged one still wins until its tag is gone.
  // Disabling this one then takes it out of the choice altogether.
  other->depth = -5;
  EXPECT_EQ(engine::Camera::main(sim_.runtime()), camera_);
  cameraObject_->SetTag("Untagged");
  EXPECT_EQ(engine::Camera::main(sim_.runtime()), other);
  other->SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(sim_.runtime()), camera_);
}

// The packer on three little pictures and their SVG pivots, then read back as the game does.
TEST(AtlasPack, PacksPicturesWithoutOverlapAndKeepsPivots) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("rex_atlas_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "svg");
  fs::create_directories(dir / "out" / "Atlases");
  struct Pic {
    const char* name;
    int w, h;
    std::uint8_t r, g, b;
  };
  const Pic pics[] = {
      {"wide", 90, 20, 255, 0, 0}, {"tall", 16, 70, 0, 255, 0}, {"dot", 8, 8, 0, 0, 255}};
  std::string args;
  for (const Pic& p : pics) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(p.w) * p.h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4)
      px[i] = p.r, px[i + 1] = p.g, px[i + 2] = p.b, px[i + 3] = 255;
    const auto png = (dir / (std::string(p.name) + ".png")).string();
    stbi_write_png(png.c_str(), p.w, p.h, 4, px.data(), p.w * 4);
    args += " " + png;
  }
  // Only "tall" gets an SVG, so the others must fall back to a centre pivot. The unnamed stream
  // closes at the end of this statement, so the file is complete before the packer runs.
  std::ofstream(dir / "svg" / "tall.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="70" data-pivot="0.5 0">)";
  const std::string command = std::string(REX_ATLAS_PACK) + " " +
                              (dir / "out" / "Atlases" / "pics").string() + " 50 " +
                              (dir / "svg").string() + args;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  engine::testing::Sim sim(rendertest::MakeSetup((dir / "out").string()));
  engine::RenderModule& module = sim.services().render();
  std::vector<const engine::Sprite*> found;
  for (const Pic& p : pics) {
    const engine::Sprite* s = module.renderer().FindSprite(std::string("pics/") + p.name);
    ASSERT_NE(s, nullptr) << p.name;
    EXPECT_EQ(s->width, p.w);
    EXPECT_EQ(s->height, p.h);
    EXPECT_EQ(s->pixelsPerUnit, 50);
    found.push_back(s);
  }
  EXPECT_EQ(found[1]->pivot, (engine::Vec2{0.5f, 0}));
  EXPECT_EQ(found[0]->pivot, (engine::Vec2{0.5f, 0.5f}));
  for (std::size_t a = 0; a < found.size(); ++a)
    for (std::size_t b = a + 1; b < found.size(); ++b) {
      // Apart means that one rectangle ends at or before the other's start on at least one axis;
      // touching edges are allowed.
      const bool apart = found[a]->x + found[a]->width <= found[b]->x ||
                         found[b]->x + found[b]->width <= found[a]->x ||
                         found[a]->y + found[a]->height <= found[b]->y ||
                         found[b]->y + found[b]->height <= found[a]->y;
      EXPECT_TRUE(apart) << a << " overlaps " << b;
    }
  // Each picture's own pixels are where the index says, edge padding included.
  int w = 0, h = 0, n = 0;
  unsigned char* page = stbi_load((dir / "out" / "Atlases" / "pics.png").c_str(), &w, &h, &n, 4);
  ASSERT_NE(page, nullptr);
  for (std::size_t i = 0; i < found.size(); ++i) {
    const auto* s = found[i];
    // Row times page width plus column, times 4 because the page was loaded as RGBA. For "wide"
    // (90x20) that is 10 rows down and 45 columns in from its corner.
    const unsigned char* centre = page + ((s->y + s->height / 2) * w + s->x + s->width / 2) * 4;
    EXPECT_EQ(centre[0], pics[i].r);
    EXPECT_EQ(centre[1], pics[i].g);
    EXPECT_EQ(centre[2], pics[i].b);
    // The pixel diagonally outside the top-left corner, so a sprite must start at least one pixel
    // in from the page's left and top edges.
    const unsigned char* pad = page + ((s->y - 1) * w + s->x - 1) * 4;
    EXPECT_EQ(pad[0], pics[i].r) << "padding repeats the edge";
  }
  stbi_image_free(page);
  fs::remove_all(dir);
}

TEST(Textures, RefusesMissingBrokenAndHugePictures) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("rex_tex_" + std::to_string(getpid()));
  fs::create_directories(dir);
  // One opaque white row serves both files; fine.png takes its first 40 pixels.
  std::vector<std::uint8_t> row(5000 * 4, 255);
  stbi_write_png((dir / "huge.png").c_str(), 5000, 1, 4, row.data(), 5000 * 4);
  stbi_write_png((dir / "fine.png").c_str(), 40, 1, 4, row.data(), 40 * 4);
  std::ofstream(dir / "broken.png") << "not a picture";
  engine::testing::Sim sim;
  engine::Textures textures(sim.log());
  EXPECT_EQ(textures.LoadFile((dir / "missing.png").string()), 0u);
  EXPECT_EQ(textures.LoadFile((dir / "broken.png").string()), 0u);
  EXPECT_EQ(textures.LoadFile((dir / "huge.png").string()), 0u);
  EXPECT_TRUE(sim.Logged(engine::LogType::Warning,
                         "Picture too large (5000x1): " + (dir / "huge.png").string()));
  const engine::TextureId fine = textures.LoadFile((dir / "fine.png").string());
  EXPECT_NE(fine, 0u);
  EXPECT_EQ(textures.width(fine), 40);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 3u);
  fs::remove_all(dir);
}

}  // namespace
