#include "engine/ui/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace engine {

SdlInput::SdlInput(Runtime& runtime, Input& input) : runtime_(runtime), input_(input) {
  system_ = runtime.AddSystem(Phase::Events, [this] { Poll(); });
}

SdlInput::~SdlInput() { runtime_.RemoveSystem(system_); }

void SdlInput::Poll() {
  if (const Renderer* r = runtime_.Get<Renderer>())
    input_.SetScreenSize(
        {static_cast<float>(r->screenWidth()), static_cast<float>(r->screenHeight())});
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Feed(e);
}

int SdlInput::FingerId(std::int64_t sdlFinger, bool forget) {
  auto it = std::find(touches_.begin(), touches_.end(), sdlFinger);
  if (it == touches_.end()) {
    // Reuse a free slot so ids stay small.
    it = std::find(touches_.begin(), touches_.end(), -1);
    if (it == touches_.end()) it = touches_.insert(touches_.end(), sdlFinger);
    *it = sdlFinger;
  }
  const int id = static_cast<int>(it - touches_.begin()) + 1;
  if (forget) *it = -1;
  return id;
}

void SdlInput::Feed(const SDL_Event& e) {
  const Vec2 screen = input_.screenSize();
  // A mouse held down and dragged out of the window still reports where it is: kept on the
  // screen's edge, so a recording of the run holds only points on its screen.
  auto onScreen = [&](Vec2 p) {
    return Vec2{std::clamp(p.x, 0.0f, screen.x), std::clamp(p.y, 0.0f, screen.y)};
  };
  // Window pixels to screen pixels with the origin at the bottom-left.
  auto fromWindow = [&](std::uint32_t windowId, int x, int y) {
    int ww = static_cast<int>(screen.x), wh = static_cast<int>(screen.y);
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(w, &ww, &wh);
    const float sx = screen.x / static_cast<float>(std::max(ww, 1));
    const float sy = screen.y / static_cast<float>(std::max(wh, 1));
    return onScreen({x * sx, screen.y - y * sy});
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events; they are taken from the finger events instead.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      input_.Push({0, fromWindow(e.button.windowID, e.button.x, e.button.y),
                   mouseDown_ ? FingerPhase::Down : FingerPhase::Up});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      input_.Push({0, fromWindow(e.motion.windowID, e.motion.x, e.motion.y), FingerPhase::Moved});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const FingerPhase phase = e.type == SDL_FINGERDOWN ? FingerPhase::Down
                                : e.type == SDL_FINGERUP ? FingerPhase::Up
                                                         : FingerPhase::Moved;
      const int id =
          FingerId(static_cast<std::int64_t>(e.tfinger.fingerId), phase == FingerPhase::Up);
      input_.Push({id, onScreen({e.tfinger.x * screen.x, (1 - e.tfinger.y) * screen.y}), phase});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        input_.PushKey({Key::Back, e.type == SDL_KEYDOWN});
      break;
    default: break;
  }
}

}  // namespace engine
