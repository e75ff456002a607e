// Window events as fingers and keys (the events are made by hand; no window is opened).

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/Sim.h"
#include "engine/ui/SdlInput.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A run's input fed by hand-made window events, with every finger event it reports.
struct SdlInputRig {
  engine::testing::Sim sim{SimAt(60)};
  Input& input = sim.services().input();
  SdlInput sdl{sim.runtime(), input};
  std::vector<FingerEvent> heard;
  SdlInputRig() {
    input.onFinger += [this](const FingerEvent& e) { heard.push_back(e); };
  }
  // The left button pressed at window pixel (x, y); the event is returned for reuse.
  SDL_Event MouseDown(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    sdl.Feed(e);
    return e;
  }
};

TEST(SdlInput, MouseTouchAndKeysBecomeFingersAndTheBackKey) {
  SdlInputRig rig;
  auto& [sim, input, sdl, heard] = rig;
  SDL_Event e = rig.MouseDown(100, 100);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.which = SDL_TOUCH_MOUSEID;  // a touch's copy as a mouse event: left to the touch
  sdl.Feed(e);
  SDL_Event t{};
  t.type = SDL_FINGERDOWN;
  t.tfinger.fingerId = 77;
  t.tfinger.x = 0.5f;
  t.tfinger.y = 0.25f;
  sdl.Feed(t);
  t.type = SDL_FINGERUP;
  sdl.Feed(t);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_AC_BACK;
  sdl.Feed(k);
  sim.Step();

  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].id, 0);
  EXPECT_EQ(heard[0].phase, FingerPhase::Down);
  EXPECT_EQ(heard[0].position, Vec2(100, 620));  // origin at the bottom-left
  EXPECT_EQ(heard[1].id, 1);
  EXPECT_EQ(heard[1].position, Vec2(640, 540));
  EXPECT_EQ(heard[2].id, 1);
  EXPECT_EQ(heard[2].phase, FingerPhase::Up);
  EXPECT_TRUE(input.GetBackKeyDown());
}

// The mouse held down and dragged out of the window keeps reporting; the finger stays on the
// screen's edge, where a recording of it can be replayed.
TEST(SdlInput, AFingerDraggedOutOfTheWindowStaysOnTheEdge) {
  SdlInputRig rig;
  auto& [sim, input, sdl, heard] = rig;
  rig.MouseDown(10, 10);
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  for (auto [x, y] : {std::pair{-50, 800}, std::pair{1400, -30}}) {
    m.motion.x = x;
    m.motion.y = y;
    sdl.Feed(m);
  }
  SDL_Event t{};
  t.type = SDL_FINGERDOWN;
  t.tfinger.fingerId = 5;
  t.tfinger.x = 1.2f;
  t.tfinger.y = -0.1f;
  sdl.Feed(t);
  sim.Step();

  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[1].position, Vec2(0, 0));       // left of and below the window
  EXPECT_EQ(heard[2].position, Vec2(1280, 720));  // right of and above it
  EXPECT_EQ(heard[3].position, Vec2(1280, 720));
}

}  // namespace
}  // namespace physics_test
