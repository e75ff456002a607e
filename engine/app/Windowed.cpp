#include "engine/app/Windowed.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformFacts.h"
#include "engine/render/Canvas.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

struct WindowState {
  Runtime* runtime;
  RenderModule* render;
  SDL_Window* window;
  bool fullscreen = false;
};

void ToggleFullscreen(WindowState& s) {
  s.fullscreen = !s.fullscreen;
  SDL_SetWindowFullscreen(s.window, s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Resized(WindowState& s) {
  if (Canvas* canvas = s.render->canvas()) {
    canvas->Resize(0, 0);  // a window canvas reads its own output size
    s.render->renderer().SetScreenSize(canvas->width(), canvas->height());
    if (auto* facts = s.runtime->Get<PlatformFacts>())
      facts->SetScreenSize(canvas->width(), canvas->height());
  }
}

// A watch sees every event as it is queued, and leaves the queue to the input system: the window
// takes what is its own (close, resize, fullscreen key) and the wheel for the overlay. Fingers
// reach the overlay through the input service (engine/ui/OverlayPointer), like scripted ones.
int WatchEvents(void* userdata, SDL_Event* e) {
  auto& s = *static_cast<WindowState*>(userdata);
  Overlay& overlay = s.render->renderer().overlay();
  switch (e->type) {
    case SDL_QUIT: s.runtime->RequestQuit(); break;
    case SDL_WINDOWEVENT:
      if (e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized(s);
      break;
    case SDL_KEYDOWN:
      if (!e->key.repeat && (e->key.keysym.sym == SDLK_F11 ||
                             (e->key.keysym.sym == SDLK_RETURN && (e->key.keysym.mod & KMOD_ALT))))
        ToggleFullscreen(s);
      break;
    case SDL_MOUSEWHEEL: overlay.AddScroll(-40.0f * static_cast<float>(e->wheel.y)); break;
    default: break;
  }
  return 0;
}

}  // namespace

std::optional<std::int64_t> RunWindowed(Runtime& runtime, Loop& loop, const LaunchOptions& options,
                                        RenderModule& render) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    runtime.log.Error(std::string("No window: ") + SDL_GetError());
    return std::nullopt;
  }
  const int width = std::max(options.screenWidth, 1), height = std::max(options.screenHeight, 1);
  SDL_Window* window =
      SDL_CreateWindow("Rex Rescue", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!window) {
    runtime.log.Error(std::string("No window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return std::nullopt;
  }
  // The game is landscape only; below this it would not fit its layouts.
  SDL_SetWindowMinimumSize(window, 480, 320);
  auto canvas = Canvas::ForWindow(runtime.log, render.renderer().textures(), window, true);
  if (!canvas) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return std::nullopt;
  }
  runtime.log.Info(std::string("Window: ") + (canvas->accelerated() ? "accelerated" : "software") +
                   " renderer (" + canvas->driver() + ")" + (canvas->vsync() ? " with vsync" : ""));
  render.AttachCanvas(std::move(canvas));
  WindowState state{&runtime, &render, window};
  Resized(state);
  SDL_AddEventWatch(WatchEvents, &state);

  std::int64_t limit = std::numeric_limits<std::int64_t>::max();
  if (options.frames) limit = *options.frames;
  const double timeLimit =
      options.seconds ? *options.seconds : std::numeric_limits<double>::infinity();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double elapsed = 0;
  std::int64_t frames = 0;
  while (frames < limit && elapsed < timeLimit && !runtime.quitRequested()) {
    SDL_PumpEvents();
    const Uint64 now = SDL_GetPerformanceCounter();
    // The first frame and frames after a stall count as one normal frame at most 1/4 s long.
    double dt = frames == 0 ? 1.0 / 60 : static_cast<double>(now - last) / frequency;
    dt = std::clamp(dt, 0.0, 0.25);
    last = now;
    loop.Frame(dt);
    elapsed += dt;
    ++frames;
    // Whatever the input system left is stale by the next frame.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  SDL_DelEventWatch(WatchEvents, &state);
  render.AttachCanvas(nullptr);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return frames;
}

}  // namespace engine
