// The meadow episode drawn in a window on SDL's software renderer, as a machine without working
// GL drivers gets it: the window canvas must know it is on software (SDL is asked, not assumed),
// every kind of drawing (meshes, lines, particles, sprites turned and upright, text) must go
// through without a crash, and the frame must match what the offscreen software canvas draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "GameSim.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kStep = 8;  // pixels sampled: every 8th in each direction

// A window under SDL's dummy video driver, with the software render driver asked for through
// SDL's hint for this window only. Not the offscreen driver: it loads EGL, whose own
// allocations the leak checker reports once the library is unloaded.
struct SoftwareWindow {
  SDL_Window* window = nullptr;
  bool video = false;
  SoftwareWindow() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video) return;
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    window = SDL_CreateWindow("software", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                              kHeight, SDL_WINDOW_HIDDEN);
  }
  ~SoftwareWindow() {
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::vector<std::uint32_t> Sample(engine::Canvas& canvas) {
  std::vector<std::uint32_t> pixels;
  for (int y = kStep / 2; y < canvas.height(); y += kStep)
    for (int x = kStep / 2; x < canvas.width(); x += kStep)
      pixels.push_back(canvas.ReadPixel(x, y));
  return pixels;
}

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255); }

TEST(WindowSoftwareRenderer, DrawsTheMeadowEpisodeLikeTheOffscreenCanvas) {
  gametest::GameSim game{
      {.dataDir = gametest::BuiltData(), .screenWidth = kWidth, .screenHeight = kHeight}};
  engine::testing::Sim& sim = game.sim();
  engine::RenderModule& render = sim.services().render();
  SoftwareWindow win;
  ASSERT_TRUE(win.window) << SDL_GetError();
  auto canvas =
      engine::Canvas::ForWindow(sim.log(), render.renderer().textures(), win.window, true);
  ASSERT_TRUE(canvas);
  // X
  EXPECT_EQ(canvas->driver(), "software");
  ASSERT_EQ(canvas->width(), kWidth);
  render.AttachCanvas(std::move(canvas));

  ASSERT_TRUE(sim.LoadScene("e_01"));
  // The episode has meshes, lines, particles and upright sprites; a text and a turned sprite
  // reaching far past the canvas are added so that every kind of drawing is in the frame (drawn
  // as two whole triangles, that sprite crashes SDL's software triangle blitter).
  EXPECT_FALSE(sim.world().FindObjectsOfType<engine::MeshRenderer>().empty());
  EXPECT_FALSE(sim.world().FindObjectsOfType<engine::LineRenderer>().empty());
  EXPECT_FALSE(sim.world().FindObjectsOfType<engine::ParticleSystem>().empty());
  engine::Camera* camera = engine::Camera::main(sim.runtime());
  ASSERT_TRUE(camera);
  const engine::Vec3 at = camera->transform().position();
  engine::Object* turned = sim.CreateObject("Turned ground");
  turned->AddComponent<engine::SpriteRenderer>()->SetSprite("e01/ground");
  turned->transform().SetPosition({at.x - 4, at.y + 1, 0});
  turned->transform().SetRotation(4);
  turned->transform().SetLocalScale({8, 8, 1});
  engine::Object* label = sim.CreateObject("Label");
  auto* text = label->AddComponent<engine::TextRenderer>();
  text->text = "Rex!";
  text->color = engine::Color::White();
  label->transform().SetPosition({at.x, at.y + 2, 0});

  sim.Step(30);  // every frame is drawn on the window and presented
  engine::Canvas& window = *render.canvas();
  render.renderer().DrawFrame(window);
  EXPECT_TRUE(window.SavePng(std::string(REX_BUILD_DIR) + "/window_software_e01.png"));
  const std::vector<std::uint32_t> drawn = Sample(window);
  std::set<std::uint32_t> colours(drawn.begin(), drawn.end());
  EXPECT_GT(colours.size(), 50u) << "the frame is nearly one colour";

  // The same frame on the offscreen software canvas (the window's goes first: the textures have
  // one canvas at a time).
  render.AttachCanvas(nullptr);
  auto offscreen =
      engine::Canvas::Offscreen(sim.log(), render.renderer().textures(), kWidth, kHeight);
  ASSERT_TRUE(offscreen);
  render.renderer().DrawFrame(*offscreen);
  const std::vector<std::uint32_t> expected = Sample(*offscreen);
  ASSERT_EQ(drawn.size(), expected.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (int shift : {24, 16, 8})
      if (std::abs(Channel(drawn[i], shift) - Channel(expected[i], shift)) > 24) {
        ++differing;
        break;
      }
  EXPECT_LT(differing, drawn.size() / 100) << "of " << drawn.size() << " sampled pixels";
}

}  // namespace
