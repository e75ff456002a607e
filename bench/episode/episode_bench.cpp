// The first episode played through by its touch script, headless, with the services the
// executable runs it with: simulated seconds per wall-clock second, and the dearest frame of
// the run against its median frame (a hitch the average would hide).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/Compare.h"
#include "engine/anim/MediaModule.h"
#include "engine/app/Builtins.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformFacts.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/testing/Sim.h"
#include "engine/ui/PlayServices.h"
#include "src/core/App.h"
#include "src/level/EpisodeAutoplay.h"
#include "src/register.h"

namespace {

constexpr const char* kEpisode = "e_01";

std::filesystem::path DataDir() {
  return engine::ExecutableFolder() / "data";
}

/// Settings of one run, in a folder of their own that goes with the run.
struct SettingsDir {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("rex-episode-bench-" + std::to_string(::getpid()));
  SettingsDir() { std::filesystem::create_directories(path); }
  ~SettingsDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

engine::PlatformSetup Platform(const std::filesystem::path& settings) {
  engine::PlatformSetup setup;
  setup.language = "english";
  setup.persistentDataPath = settings;
  setup.streamingAssetsPath = DataDir() / "bundles";
  setup.environment = [](const char*) -> const char* { return nullptr; };
  return setup;
}

engine::RenderSetup Screen() {
  engine::RenderSetup setup;
  setup.resourceDir = (DataDir() / "resources").string();
  return setup;
}

/// One headless game at the episode, its script started.
struct EpisodeRun {
  SettingsDir settingsDir;
  engine::testing::Sim sim{
      {.dataDir = DataDir().string(), .registerComponents = [](engine::ComponentRegistry& r) {
         engine::RegisterBuiltins(r);
         game::RegisterAll(r);
       }}};
  engine::PlatformFacts platform{sim.runtime(), Platform(settingsDir.path)};
  engine::Settings settings{sim.runtime(), settingsDir.path};
  bool attached = [this] {
    sim.content();
    game::App::Attach(sim.runtime());
    return true;
  }();
  engine::MediaModule media{sim.runtime(), {(DataDir() / "resources").string(), false}};
  engine::RenderModule render{sim.runtime(), Screen()};
  engine::PlayServices play{sim.runtime(), {}};
  engine::Application application{sim.runtime(), engine::LinkMode::Record};
  game::EpisodeAutoplay autoplay{sim.runtime()};

  ~EpisodeRun() { game::App::Detach(); }

  bool Start(std::string& error) {
    if (!sim.LoadScene(kEpisode)) {
      error = std::string("no scene ") + kEpisode + " in " + DataDir().string();
      return false;
    }
    return autoplay.Start((DataDir() / "autoplay" / (std::string(kEpisode) + ".json")).string(),
                          &error);
  }
};

void BM_EpisodeAutoplay(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double simulated = 0, wall = 0, worstRatio = 0, worstFrame = 0, medianFrame = 0;
  bool won = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<EpisodeRun>();
    std::string error;
    if (!run->Start(error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    std::vector<double> frames;
    frames.reserve(16384);
    state.ResumeTiming();
    while (!run->autoplay.finished()) {
      const auto begin = Clock::now();
      run->sim.Step();
      frames.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
    }
    state.PauseTiming();
    simulated += run->autoplay.elapsed();
    for (double f : frames) wall += f;
    won = won && run->autoplay.result().won();
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    const double worst = sorted.empty() ? 0 : sorted.back();
    if (median > 0 && worst / median > worstRatio) {
      worstRatio = worst / median;
      worstFrame = worst;
      medianFrame = median;
    }
    run.reset();
    state.ResumeTiming();
  }
  if (wall <= 0) return;
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  state.counters["max_frame"] = worstFrame;
  state.counters["median_frame"] = medianFrame;
  state.counters["max_over_median"] = worstRatio;
  state.counters["won"] = won ? 1 : 0;
}
BENCHMARK(BM_EpisodeAutoplay)->UseRealTime()->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kCompared =
    bench::Compare({"e_01 autoplay: slowest frame vs median frame", "BM_EpisodeAutoplay",
                    "max_frame", "BM_EpisodeAutoplay", "median_frame", 5});

}  // namespace
