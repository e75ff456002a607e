// Drawn frames on SDL's software renderer at 1280x720 (what a headless screenshot and a machine
// without a GPU draw with): the first episode played by its script with every few frames
// drawn, next to one full-screen opaque blit and a 60 Hz frame; and the first drawn frames of
// the title, the map and the episode, next to the ones that follow.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/Compare.h"
#include "bench/episode/EpisodeRun.h"

namespace {

constexpr const char* kEpisode = "e_01";
/// A drawn frame every this many frames of the play-through.
constexpr int kDrawEvery = 60;
/// No drawn frame after a scene's first may take more than this many median drawn frames.
constexpr double kDrawnSpreadBudget = 2;
/// A drawn frame may cost this many full-screen opaque blits.
constexpr double kFillBudget = 3;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// `bySdl`: everything drawn as SDL's software renderer draws it by itself, as the canvas did
// before its own blits and fills (the same pixels), for the ratio against it in the same run.
void EpisodeDrawn(benchmark::State& state, bool bySdl) {
  std::vector<double> drawn, afterFirst;
  double first = 0;
  for (auto _ : state) {
    bench::EpisodeRun run;
    // Made first, as a window's is: the load makes the episode's pages on it.
    auto canvas = bench::SoftwareCanvas(run);
    if (!canvas) {
      state.SkipWithError("no offscreen canvas");
      return;
    }
    canvas->SetSdlDrawingOnly(bySdl);
    std::string error;
    if (!run.Play(kEpisode, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    int frame = 0;
    bool firstOfRun = true;
    while (!run.autoplay->finished()) {
      run.sim.Step();
      if (run.activeScene() != kEpisode || frame++ % kDrawEvery != 0) continue;
      const double seconds = bench::DrawTimed(run, *canvas);
      drawn.push_back(seconds);
      if (firstOfRun)
        first = std::max(first, seconds);
      else
        afterFirst.push_back(seconds);
      firstOfRun = false;
    }
  }
  if (afterFirst.empty()) return;
  state.counters["first_drawn"] = first;
  state.counters["median_drawn"] = Median(afterFirst);
  state.counters["max_drawn_after_first"] = *std::max_element(afterFirst.begin(), afterFirst.end());
  state.counters["drawn_frames"] = static_cast<double>(drawn.size());
  // The frame of a 60 Hz display: the budget of one drawn frame.
  state.counters["frame_60hz"] = 1.0 / 60;
}
void BM_EpisodeDrawn(benchmark::State& state) { EpisodeDrawn(state, false); }
void BM_EpisodeDrawnBySdl(benchmark::State& state) { EpisodeDrawn(state, true); }
BENCHMARK(BM_EpisodeDrawn)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EpisodeDrawnBySdl)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor of any full-screen picture: one opaque texture drawn over the whole 1280x720 canvas
// unblended by SDL's software renderer on a surface, as the offscreen canvas uses; copied as it
// is (scaled:0) or stretched from half the size, as content pictures are (scaled:1).
void BM_FullScreenOpaqueBlit(benchmark::State& state) {
  const int w = 1280, h = 720;
  const int pw = state.range(0) ? w / 2 : w, ph = state.range(0) ? h / 2 : h;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer || !picture) {
    state.SkipWithError("no software renderer");
  } else {
    auto* px = static_cast<Uint32*>(picture->pixels);
    for (int i = 0; i < pw * ph; ++i)
      px[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderFlush(renderer);
      benchmark::DoNotOptimize(static_cast<Uint32*>(target->pixels)[w * h / 2]);
    }
    SDL_DestroyTexture(texture);
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (picture) SDL_FreeSurface(picture);
  if (target) SDL_FreeSurface(target);
  state.counters["per_blit"] = bench::PerItem(1);
}
BENCHMARK(BM_FullScreenOpaqueBlit)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("scaled")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A scene loaded as the game loads one (asynchronously, its preparers run a slice a frame as
// behind the loading screen; timed apart, with its slowest frame), then its first drawn frame
// and the ones that follow.
void BM_FirstDrawnFrame(benchmark::State& state, const std::string& scene, bool bySdl) {
  constexpr int kFollowing = 12;
  // A load still not done after this many frames has hung.
  constexpr int kMaxLoadFrames = 1000;
  std::vector<double> firsts, following, loads, loadFrames, slowestLoadFrames;
  for (auto _ : state) {
    bench::EpisodeRun run;
    auto canvas = bench::SoftwareCanvas(run);
    if (!canvas) {
      state.SkipWithError("no offscreen canvas");
      return;
    }
    canvas->SetSdlDrawingOnly(bySdl);
    const auto begin = std::chrono::steady_clock::now();
    const engine::SceneLoad load = run.sim.content().scenes().LoadAsync(scene);
    int frames = 0;
    double slowest = 0;
    while (!load.isDone() && frames < kMaxLoadFrames) {
      const auto frameBegin = std::chrono::steady_clock::now();
      run.sim.Step();
      ++frames;
      slowest = std::max(
          slowest,
          std::chrono::duration<double>(std::chrono::steady_clock::now() - frameBegin).count());
    }
    if (!load.isDone() || load.failed()) {
      state.SkipWithError(("no scene " + scene).c_str());
      return;
    }
    loads.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    loadFrames.push_back(frames);
    // The scene wakes at the end of the frame that activates it: the next one shows it.
    run.sim.Step();
    slowestLoadFrames.push_back(slowest);
    firsts.push_back(bench::DrawTimed(run, *canvas));
    for (int i = 0; i < kFollowing; ++i) {
      run.sim.Step();
      following.push_back(bench::DrawTimed(run, *canvas));
    }
  }
  if (following.empty()) return;
  state.counters["load"] = Median(loads);
  state.counters["load_frames"] = Median(loadFrames);
  state.counters["slowest_load_frame"] = Median(slowestLoadFrames);
  state.counters["first_drawn"] = Median(firsts);
  state.counters["median_drawn"] = Median(following);
  state.counters["max_drawn_after_first"] = *std::max_element(following.begin(), following.end());
  state.counters["frame_60hz"] = 1.0 / 60;
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const char* scene : {"title", "selectmap", "e_01"})
    for (bool bySdl : {false, true})
      benchmark::RegisterBenchmark(
          (std::string("BM_FirstDrawnFrame/") + scene + (bySdl ? "/by_sdl" : "")).c_str(),
          BM_FirstDrawnFrame, std::string(scene), bySdl)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  return true;
}();

[[maybe_unused]] const bool kCompared =
    bench::Compare({"e_01 drawn 1280x720 (software), the canvas's own drawing vs SDL's",
                    "BM_EpisodeDrawn", "median_drawn", "BM_EpisodeDrawnBySdl", "median_drawn",
                    1}) &&
    bench::Compare({"title drawn 1280x720 (software), the canvas's own drawing vs SDL's",
                    "BM_FirstDrawnFrame/title", "median_drawn", "BM_FirstDrawnFrame/title/by_sdl",
                    "median_drawn", 1}) &&
    bench::Compare({"selectmap drawn 1280x720 (software), the canvas's own drawing vs SDL's",
                    "BM_FirstDrawnFrame/selectmap", "median_drawn",
                    "BM_FirstDrawnFrame/selectmap/by_sdl", "median_drawn", 1}) &&
    bench::Compare({"e_01 drawn 1280x720 (software) vs a 60 Hz frame", "BM_EpisodeDrawn",
                    "median_drawn", "BM_EpisodeDrawn", "frame_60hz", 1}) &&
    bench::Compare({"e_01 drawn 1280x720 (software) vs one full-screen opaque blit",
                    "BM_EpisodeDrawn", "median_drawn", "BM_FullScreenOpaqueBlit/scaled:0",
                    "per_blit", kFillBudget}) &&
    bench::Compare({"e_01 drawn 1280x720 (software) vs one stretched full-screen opaque blit",
                    "BM_EpisodeDrawn", "median_drawn", "BM_FullScreenOpaqueBlit/scaled:1",
                    "per_blit", kFillBudget}) &&
    bench::Compare({"e_01 slowest drawn frame after the first vs median drawn", "BM_EpisodeDrawn",
                    "max_drawn_after_first", "BM_EpisodeDrawn", "median_drawn",
                    kDrawnSpreadBudget}) &&
    bench::Compare({"e_01 first drawn frame vs median drawn", "BM_EpisodeDrawn", "first_drawn",
                    "BM_EpisodeDrawn", "median_drawn"}) &&
    bench::Compare({"title first drawn frame vs the following", "BM_FirstDrawnFrame/title",
                    "first_drawn", "BM_FirstDrawnFrame/title", "median_drawn"}) &&
    bench::Compare({"selectmap first drawn frame vs the following", "BM_FirstDrawnFrame/selectmap",
                    "first_drawn", "BM_FirstDrawnFrame/selectmap", "median_drawn"}) &&
    bench::Compare({"e_01 first drawn frame vs the following", "BM_FirstDrawnFrame/e_01",
                    "first_drawn", "BM_FirstDrawnFrame/e_01", "median_drawn"}) &&
    bench::Compare({"title first drawn frame vs a 60 Hz frame", "BM_FirstDrawnFrame/title",
                    "first_drawn", "BM_FirstDrawnFrame/title", "frame_60hz"}) &&
    bench::Compare({"selectmap first drawn frame vs a 60 Hz frame", "BM_FirstDrawnFrame/selectmap",
                    "first_drawn", "BM_FirstDrawnFrame/selectmap", "frame_60hz"}) &&
    bench::Compare({"e_01 first drawn frame vs a 60 Hz frame", "BM_FirstDrawnFrame/e_01",
                    "first_drawn", "BM_FirstDrawnFrame/e_01", "frame_60hz"}) &&
    bench::Compare({"e_01 slowest frame of its load vs a 60 Hz frame", "BM_FirstDrawnFrame/e_01",
                    "slowest_load_frame", "BM_FirstDrawnFrame/e_01", "frame_60hz"}) &&
    bench::Compare({"e_01 slowest drawn frame after the first vs the following",
                    "BM_FirstDrawnFrame/e_01", "max_drawn_after_first", "BM_FirstDrawnFrame/e_01",
                    "median_drawn", kDrawnSpreadBudget});

}  // namespace
