// Memory over a long session in a real window: the six episodes played twice by their scripts
// in one process, drawn on the window's renderer (GL where the machine has it) now and then.
// The renderer's own memory is not ours to cut, so the figure is the peak above the floor a
// window with its renderer and an empty game already takes. Needs a display: run it as
//   xvfb-run -a build/memory_bench --benchmark_filter=Window
// Without one (SDL_VIDEODRIVER=offscreen or dummy) it says so and measures nothing.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/Compare.h"
#include "bench/episode/EpisodeRun.h"
#include "bench/memory/ProcessMemory.h"
#include "bench/memory/Session.h"
#include "engine/render/DrawList.h"
#include "engine/render/Textures.h"

namespace {

constexpr int kDrawEvery = 240;
/// What the game may take above a window's own floor.
constexpr double kAboveFloorBudgetBytes = 60e6;
constexpr int kWidth = 1280, kHeight = 720;

struct Window {
  SDL_Window* window = nullptr;
  bool video = false;
  ~Window() {
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

void BM_SixEpisodesTwiceInAWindow(benchmark::State& state) {
  for (auto _ : state) {
    bench::ResetPeak();
    const double start = bench::StatusBytes("VmRSS");
    Window w;
    w.video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const char* driver = w.video ? SDL_GetCurrentVideoDriver() : nullptr;
    const std::string video = driver ? driver : "";
    if (video.empty() || video == "offscreen" || video == "dummy") {
      state.SkipWithError("no display (run under xvfb-run for the window's figures)");
      return;
    }
    bench::EpisodeRun run;
    w.window = SDL_CreateWindow("memory", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                kHeight, SDL_WINDOW_SHOWN);
    auto canvas = w.window ? engine::Canvas::ForWindow(run.sim.log(), run.renderer().textures(),
                                                       w.window, false)
                           : nullptr;
    if (!canvas) {
      state.SkipWithError("no window renderer");
      return;
    }
    run.renderer().SetScreenSize(canvas->width(), canvas->height());
    // Loads make their pages on it, as on the game's window.
    run.renderer().textures().canvas = canvas.get();
    // The floor: a window, its renderer with a few frames presented, each drawing a small
    // picture every way the game draws (upright and turned, blended and added, and a plain
    // fill), so the driver has made its pipelines; the game's services idle.
    engine::Textures& textures = run.renderer().textures();
    const engine::TextureId probe =
        textures.FromPixels(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200));
    engine::DrawList probeList;
    const engine::Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const engine::Vec2 upright[4] = {{10, 74}, {74, 74}, {74, 10}, {10, 10}};
    const engine::Vec2 turned[4] = {{100, 60}, {150, 90}, {120, 140}, {70, 110}};
    for (engine::BlendMode blend : {engine::BlendMode::Alpha, engine::BlendMode::Additive}) {
      engine::DrawState state;
      state.texture = probe;
      state.blend = blend;
      probeList.AddQuad(state, upright, uvs, engine::Color::White());
      probeList.AddQuad(state, turned, uvs, engine::Color::White());
    }
    probeList.AddRect({}, {{200, 10}, {260, 70}}, engine::Color::White());
    for (int i = 0; i < 3; ++i) {
      canvas->Clear(engine::Color::Black());
      canvas->DrawPixels(probeList, {});
      canvas->Present();
    }
    textures.Release(probe);
    const double floor = bench::StatusBytes("VmHWM");
    double peak = floor;
    bool won = true;
    bench::SessionHooks hooks;
    hooks.drawEvery = kDrawEvery;
    hooks.draw = [&] {
      run.renderer().DrawFrame(*canvas);
      canvas->Present();
    };
    hooks.visited = [&](int pass, const std::string& episode, bool wonVisit) {
      won = won && wonVisit;
      peak = std::max(peak, bench::StatusBytes("VmHWM"));
      state.counters["rss_" + episode + (pass ? "_2nd" : "_1st")] = bench::StatusBytes("VmRSS");
    };
    std::string error;
    if (!bench::PlaySixEpisodesTwice(run, hooks, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetLabel(video + ", " + canvas->driver() +
                   (canvas->accelerated() ? " (accelerated)" : " (software)"));
    state.counters["start_rss"] = start;
    state.counters["floor"] = floor;
    state.counters["peak_rss"] = peak;
    state.counters["above_floor"] = peak - floor;
    state.counters["above_floor_budget"] = kAboveFloorBudgetBytes;
    state.counters["won"] = won ? 1 : 0;
  }
}
BENCHMARK(BM_SixEpisodesTwiceInAWindow)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

[[maybe_unused]] const bool kCompared =
    bench::Compare({"six episodes twice in a window: peak RSS above the window's floor vs 60 MB",
                    "BM_SixEpisodesTwiceInAWindow", "above_floor", "BM_SixEpisodesTwiceInAWindow",
                    "above_floor_budget", 1, false, true});

}  // namespace
