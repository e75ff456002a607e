// Memory over a long session: the six episodes played twice by their scripts in one process,
// back to the map after each, with the software renderer drawing a frame now and then. Prints
// the peak resident size and the size after each visit; a size that keeps growing with every
// scene seen is a leak the player feels. Run it alone (--benchmark_filter=SixEpisodes), as the
// peak counts the whole process. The most sound held in each visit is printed too (audio_ours_:
// the clips' samples; audio_backend_: the backend's copies, with REX_BENCH_REAL_AUDIO=1).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Compare.h"
#include "bench/episode/EpisodeRun.h"
#include "bench/memory/ProcessMemory.h"
#include "bench/memory/Session.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLibrary.h"

namespace {

/// A drawn frame every this many frames (the first of each scene always).
constexpr int kDrawEvery = 240;
/// The peak resident size allowed with the software renderer.
constexpr double kPeakBudgetBytes = 100e6;
/// The second visit of an episode may end this much bigger than the first.
constexpr double kDriftBudget = 1.05;

using bench::StatusBytes;

void BM_SixEpisodesTwice(benchmark::State& state) {
  const std::vector<std::string>& episodes = bench::SixEpisodes();
  for (auto _ : state) {
    // The peak from here on: what ran before in this process is not the session's.
    bench::ResetPeak();
    const double start = StatusBytes("VmRSS");
    bench::EpisodeRun run;
    auto canvas = bench::SoftwareCanvas(run);
    if (!canvas) {
      state.SkipWithError("no offscreen canvas");
      return;
    }
    std::vector<double> after[2], peaks[2];
    const engine::AudioLibrary& library = run.sim.services().audioLibrary();
    const engine::AudioBackend& audio = run.sim.services().audioBackend();
    bool won = true;
    // The most sound held during a visit: the clips' own samples and the backend's copies, at
    // the frame their sum peaked.
    std::size_t heldOurs = 0, heldBackend = 0, heldClips = 0;
    bench::SessionHooks hooks;
    hooks.drawEvery = kDrawEvery;
    hooks.draw = [&] { bench::DrawTimed(run, *canvas); };
    hooks.afterStep = [&] {
      const std::size_t ours = library.sampleBytes(), backend = audio.bytesHeld();
      if (ours + backend > heldOurs + heldBackend)
        heldOurs = ours, heldBackend = backend, heldClips = library.clipsAlive();
    };
    hooks.visited = [&](int pass, const std::string& episode, bool wonVisit) {
      won = won && wonVisit;
      after[pass].push_back(StatusBytes("VmRSS"));
      const std::string visit = episode + (pass == 0 ? "_1st" : "_2nd");
      state.counters["audio_ours_" + visit] = static_cast<double>(heldOurs);
      state.counters["audio_backend_" + visit] = static_cast<double>(heldBackend);
      state.counters["audio_clips_" + visit] = static_cast<double>(heldClips);
      heldOurs = heldBackend = heldClips = 0;
      // Each visit's own peak (the episode and the way back to the map); the next starts
      // from the size now.
      peaks[pass].push_back(StatusBytes("VmHWM"));
      bench::ResetPeak();
    };
    std::string error;
    if (!bench::PlaySixEpisodesTwice(run, hooks, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    double drift = 0;
    for (std::size_t i = 0; i < episodes.size(); ++i) {
      drift = std::max(drift, after[1][i] / after[0][i]);
      state.counters["rss_" + episodes[i] + "_1st"] = after[0][i];
      state.counters["rss_" + episodes[i] + "_2nd"] = after[1][i];
      state.counters["peak_" + episodes[i] + "_1st"] = peaks[0][i];
      state.counters["peak_" + episodes[i] + "_2nd"] = peaks[1][i];
    }
    double peak = 0;
    for (const auto& visits : peaks)
      for (double p : visits) peak = std::max(peak, p);
    state.counters["start_rss"] = start;
    state.counters["peak_rss"] = peak;
    state.counters["peak_budget"] = kPeakBudgetBytes;
    state.counters["worst_drift"] = drift;
    state.counters["no_drift"] = 1;
    state.counters["won"] = won ? 1 : 0;
  }
}
BENCHMARK(BM_SixEpisodesTwice)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

[[maybe_unused]] const bool kCompared =
    bench::Compare({"six episodes twice: peak RSS vs 100 MB", "BM_SixEpisodesTwice", "peak_rss",
                    "BM_SixEpisodesTwice", "peak_budget", 1, false, true}) &&
    bench::Compare({"six episodes twice: second visit's RSS vs first's (worst episode)",
                    "BM_SixEpisodesTwice", "worst_drift", "BM_SixEpisodesTwice", "no_drift",
                    kDriftBudget, false, true});

}  // namespace
