#pragma once

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Sim.h"

namespace rendertest {

struct Rgb {
  int r, g, b;
};

inline Rgb Unpack(std::uint32_t p) {
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
          static_cast<int>((p >> 8) & 255)};
}

inline bool Near(Rgb a, Rgb b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

/// A tiny atlas written to a folder of its own: solid squares named after their colour and a
/// two-colour "halves" sprite (left red, right blue) for flip tests. 100 px per unit.
inline void WriteTestAtlas(const std::filesystem::path& resources) {
  const auto dir = resources / "Atlases";
  std::filesystem::create_directories(dir);
  const int w = 64, h = 16;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
  auto fill = [&](int x0, int x1, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int y = 0; y < h; ++y)
      for (int x = x0; x < x1; ++x) {
        auto* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
      }
  };
  fill(0, 16, 255, 0, 0);       // red
  fill(16, 32, 0, 255, 0);      // green
  fill(32, 40, 255, 0, 0);      // halves: left red
  fill(40, 48, 0, 0, 255);      //         right blue
  fill(48, 64, 255, 255, 255);  // white, to tint
  stbi_write_png((dir / "test.png").c_str(), w, h, 4, px.data(), w * 4);
  std::ofstream(dir / "test.json") << R"({"image": "test.png", "width": 64, "height": 16,
    "pixelsPerUnit": 16, "sprites": {
      "red":    {"x": 0,  "y": 0, "w": 16, "h": 16},
      "green":  {"x": 16, "y": 0, "w": 16, "h": 16},
      "halves": {"x": 32, "y": 0, "w": 16, "h": 16},
      "white":  {"x": 48, "y": 0, "w": 16, "h": 16, "pivot": [0, 0]} }})";
}

/// Sim options by assignment, as the option struct grows.
inline engine::testing::SimOptions SimAt(int fps, std::uint64_t seed = 1) {
  engine::testing::SimOptions options;
  options.fps = fps;
  options.seed = seed;
  return options;
}

/// Render setup without designated initialisers (which warn about the fields left out).
/// A run drawing with the atlases in `resourceDir` on a screen of that size.
inline engine::testing::SimOptions MakeSetup(std::string resourceDir, int width = 1280,
                                             int height = 720) {
  engine::testing::SimOptions setup;
  setup.renderResourceDir = std::move(resourceDir);
  setup.screenWidth = width;
  setup.screenHeight = height;
  return setup;
}

inline constexpr Rgb kBackground{20, 30, 90};

/// A headless sim with the render module over the test atlas, a 320x180 screen and a main
/// camera showing 10 units of height (so 18 px per unit), background dark blue.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cameraObject_ = sim_.CreateObject("Main Camera");
    cameraObject_->SetTag("MainCamera");
    camera_ = cameraObject_->AddComponent<engine::Camera>();
    camera_->orthographicSize = 5;
    camera_->backgroundColor = {20 / 255.0f, 30 / 255.0f, 90 / 255.0f, 1};
  }

  void TearDown() override {
    canvas_.reset();
    std::filesystem::remove_all(dir_);
  }

  engine::Renderer& renderer() { return sim_.services().render().renderer(); }

  /// Steps one frame (visibility, particles) and draws it offscreen.
  engine::Canvas& Shot() {
    sim_.Step();
    return DrawNow();
  }
  /// Draws what is there now, without a frame (the overlay's commands of this frame stay).
  engine::Canvas& DrawNow() {
    renderer().UpdateVisibility();
    if (!canvas_) canvas_ = engine::Canvas::Offscreen(sim_.log(), renderer().textures(), 320, 180);
    renderer().DrawFrame(*canvas_);
    return *canvas_;
  }
  /// The pixel at a world point, through the main camera.
  Rgb At(engine::Vec2 world) {
    const engine::Vec3 s = camera_->WorldToScreenPoint({world.x, world.y, 0});
    // Screen points count up from the bottom; canvas rows from the top.
    return Unpack(canvas_->ReadPixel(static_cast<int>(s.x), 179 - static_cast<int>(s.y)));
  }

  /// The test atlas, written before the run that draws with it is made.
  static std::filesystem::path AtlasFolder() {
    auto dir = std::filesystem::temp_directory_path() /
               ("rex_render_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    WriteTestAtlas(dir);
    return dir;
  }
  static engine::testing::SimOptions Run(const std::filesystem::path& dir) {
    auto setup = MakeSetup(dir.string(), 320, 180);
    setup.fps = 4;
    return setup;
  }

  std::filesystem::path dir_ = AtlasFolder();
  engine::testing::Sim sim_{Run(dir_)};
  std::unique_ptr<engine::Canvas> canvas_;
  engine::Object* cameraObject_ = nullptr;
  engine::Camera* camera_ = nullptr;
};

}  // namespace rendertest
