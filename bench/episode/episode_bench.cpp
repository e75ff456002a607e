// The first episode played through by its touch script, headless, with the services the
// executable runs it with: simulated seconds per wall-clock second, and the dearest frame of
// the run against its median frame (a hitch the average would hide).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/Compare.h"
#include "bench/episode/EpisodeRun.h"
#include "src/level/FadeScene.h"

namespace {

constexpr const char* kEpisode = "e_01";
/// The slowest frame may take this many median frames.
constexpr double kFrameBudget = 5;
/// The 99th-percentile frame may take this many median frames.
constexpr double kP99Budget = 3;
/// Simulated seconds per wall-clock second a headless episode should reach at least.
constexpr double kSpeedBudget = 1000;

void BM_EpisodeAutoplay(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  /// One play-through's slowest frame against its median frame.
  struct Spread {
    double worst, median, worstAt, first, p99;
    int overBudget;
  };
  std::vector<Spread> spreads;
  // The speed counts every frame of the episode, its first (every Start) included;
  // sim_s_per_wall_s_play leaves the first out, as the spread does.
  double simulated = 0, wall = 0, firstSimulated = 0, firstWall = 0;
  // Frames under the full white cover, left out of the spread, and what they took.
  std::size_t covered = 0;
  double covered_max = 0;
  bool won = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<bench::EpisodeRun>();
    std::string error;
    if (!run->Play(kEpisode, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    const engine::Scenes& scenes = run->sim.content().scenes();
    std::vector<double> frames;
    frames.reserve(16384);
    std::vector<double> frameAt;  // the script's time at each frame, for the listing
    frameAt.reserve(16384);
    double worstThisRun = 0, worstThisRunAt = 0;
    state.ResumeTiming();
    while (!run->autoplay->finished()) {
      const auto begin = Clock::now();
      run->sim.Step();
      const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
      // The episode's own frames: the one that switches to "Loading" and what follows are
      // scene loads, measured by the scene load bench.
      if (scenes.activeScene() != kEpisode) continue;
      // Under the full white cover the player sees nothing of the scene: that is where the
      // switch's clean-up and the next scene's first load steps go, measured with the loads.
      if (const game::FadeScene* fade = game::FadeScene::Find(run->sim.runtime());
          fade && fade->fullyWhite()) {
        ++covered;
        covered_max = std::max(covered_max, seconds);
        continue;
      }
      frames.push_back(seconds);
      frameAt.push_back(run->autoplay->elapsed());
      // The first frame wakes the whole scene (every Start, the first sounds and pictures):
      // it is the load's last step, under the transition in the game, and reported apart.
      if (frames.size() == 1) continue;
      if (seconds > worstThisRun) {
        worstThisRun = seconds;
        worstThisRunAt = run->autoplay->elapsed();
      }
    }
    state.PauseTiming();
    if (!frames.empty()) {
      simulated += static_cast<double>(frames.size() - 1) * run->sim.frameTime();
      for (std::size_t i = 1; i < frames.size(); ++i) wall += frames[i];
      firstSimulated += run->sim.frameTime();
      firstWall += frames.front();
    }
    won = won && run->autoplay->result().won();
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.size() > 1) {
      const double median = sorted[sorted.size() / 2];
      const auto over = std::count_if(frames.begin() + 1, frames.end(),
                                      [&](double f) { return f > kFrameBudget * median; });
      spreads.push_back({worstThisRun, median, worstThisRunAt, frames.front(),
                         sorted[sorted.size() * 99 / 100], static_cast<int>(over)});
      // REX_EPISODE_FRAMES=1 lists every frame over the budget, to find what a hitch is.
      if (std::getenv("REX_EPISODE_FRAMES")) {
        std::fprintf(stderr, "run %zu: median %.1f us\n", spreads.size(), median * 1e6);
        for (std::size_t i = 1; i < frames.size(); ++i)
          if (frames[i] > kFrameBudget * median)
            std::fprintf(stderr, "  frame %zu at %.3f s: %.1f us (%.1fx)\n", i, frameAt[i],
                         frames[i] * 1e6, frames[i] / median);
      }
    }
    run.reset();
    state.ResumeTiming();
  }
  if (wall <= 0 || spreads.empty()) return;
  // The play-through of median spread: one frame the scheduler took away from a single run
  // must not stand for the episode.
  std::sort(spreads.begin(), spreads.end(), [](const Spread& a, const Spread& b) {
    return a.worst / a.median < b.worst / b.median;
  });
  const Spread& typical = spreads[spreads.size() / 2];
  state.counters["sim_s_per_wall_s"] = (simulated + firstSimulated) / (wall + firstWall);
  state.counters["sim_s_per_wall_s_play"] = simulated / wall;
  state.counters["episode_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  state.counters["max_frame"] = typical.worst;
  state.counters["median_frame"] = typical.median;
  state.counters["max_over_median"] = typical.worst / typical.median;
  state.counters["worst_run_max_over_median"] = spreads.back().worst / spreads.back().median;
  // When the slowest frame came, in seconds since the script started.
  state.counters["max_frame_at_s"] = typical.worstAt;
  state.counters["first_frame"] = typical.first;
  state.counters["p99_over_median"] = typical.p99 / typical.median;
  state.counters["p99_frame"] = typical.p99;
  // How many frames of the play-through went over the budget: one hitch or a pattern.
  state.counters["frames_over_5x"] = typical.overBudget;
  state.counters["won"] = won ? 1 : 0;
  state.counters["covered_frames"] =
      benchmark::Counter(static_cast<double>(covered), benchmark::Counter::kAvgIterations);
  state.counters["covered_max_frame"] = covered_max;
  // Real time runs at one second a second: the baseline of the speed.
  state.counters["real_time"] = 1;
}
BENCHMARK(BM_EpisodeAutoplay)->UseRealTime()->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kCompared =
    bench::Compare({"e_01 autoplay: slowest frame vs median frame", "BM_EpisodeAutoplay",
                    "max_frame", "BM_EpisodeAutoplay", "median_frame", kFrameBudget}) &&
    bench::Compare({"e_01 autoplay: 99th-percentile frame vs median frame", "BM_EpisodeAutoplay",
                    "p99_frame", "BM_EpisodeAutoplay", "median_frame", kP99Budget}) &&
    bench::Compare({"e_01 autoplay: simulated vs real time", "BM_EpisodeAutoplay",
                    "sim_s_per_wall_s", "BM_EpisodeAutoplay", "real_time", kSpeedBudget, true});

}  // namespace
