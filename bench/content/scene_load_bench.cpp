// Loading a generated 2 000-object scene (read, parse, build, resolve references, wake) next to
// reading and parsing the same file alone with nlohmann-json; and opening a bundle for one asset.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "bench/Compare.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundlePacker.h"
#include "engine/content/Content.h"
#include "engine/content/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/testing/Sim.h"

namespace {

using engine::testing::Sim;

/// A typical gameplay component: a few numbers, a name, a size and a reference.
class Crate : public engine::Behaviour {
 public:
  int hits = 0;
  float mass = 1;
  std::string sprite;
  engine::Vec2 size;
  engine::Ref<engine::Object> next;
  // These keys must match the ones DataDir writes into the generated JSON, or the load would not
  // exercise the fields.
  void Fields(engine::FieldVisitor& v) {
    v("hits", hits);
    v("mass", mass);
    v("sprite", sprite);
    v("size", size);
    v("next", next);
  }
};

// Passed to Sim in BM_SceneLoad, so that "Crate" in the scene file finds this class.
void RegisterBench(engine::ComponentRegistry& r) { r.Register<Crate>("Crate"); }

constexpr int kRoots = 400;
constexpr int kChildren = 4;  // 400 roots x (1 + 4) = 2 000 objects

// Made once per run and removed when the run ends.
struct TempData {
  std::string dir;
  // Runs at normal process exit, since the one instance is a function static; it also takes the
  // bundles folder packed by BM_BundleOpenAndOneAsset.
  ~TempData() { std::filesystem::remove_all(dir); }
};

// Writes the files on the first call and returns the same folder afterwards, so the benchmarks
// share one scene. The process id in the folder name keeps runs going on at the same time apart.
const std::string& DataDir() {
  static const TempData data{[] {
    const auto d =
        std::filesystem::temp_directory_path() / ("rex-scene-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "scenes");
    std::filesystem::create_directories(d / "resources" / "Audios");
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < kRoots; ++i) {
      nlohmann::json children = nlohmann::json::array();
      // All four children refer to the first child of their own root, so under Obj7 each one names
      // "Obj7/Part0", and Part0 names itself.
      for (int c = 0; c < kChildren; ++c)
        children.push_back({{"name", "Part" + std::to_string(c)},
                            {"position", {c * 0.5, 0.25}},
                            {"components",
                             {{{"type", "Crate"},
                               {"hits", c},
                               {"mass", 0.5},
                               {"sprite", "e01/part"},
                               {"size", {1, 1}},
                               {"next", {{"ref", "Obj" + std::to_string(i) + "/Part0"}}}}}}});
      // The roots refer to each other in a ring: Obj0 names Obj1, which comes later in the file,
      // and the remainder takes Obj399 back to Obj0. Only Obj0 uses the sprite "tone", the name of
      // the file written below.
      objects.push_back({{"name", "Obj" + std::to_string(i)},
                         {"tag", "Crate"},
                         {"position", {i * 1.5, 2.0}},
                         {"rotation", 15},
                         {"components",
                          {{{"type", "Crate"},
                            {"hits", i},
                            {"mass", 2.5},
                            {"sprite", i == 0 ? "tone" : "e01/crate"},
                            {"size", {2, 1}},
                            {"next", {{"ref", "Obj" + std::to_string((i + 1) % kRoots)}}}}}},
                         {"children", children}});
    }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a benchmark can read it.
    std::ofstream(d / "scenes" / "generated.json")
        << nlohmann::json{{"name", "generated"}, {"objects", objects}}.dump(1);
    // Filler bytes rather than real audio; BM_BundleOpenAndOneAsset checks for this exact size.
    std::ofstream(d / "resources" / "Audios" / "tone.wav") << std::string(200000, 'w');
    return d.string();
  }()};
  return data.dir;
}

void BM_SceneLoad(benchmark::State& state) {
  Sim sim({.dataDir = DataDir(), .registerComponents = RegisterBench});
  auto& scenes = sim.content().scenes();
  for (auto _ : state) {
    if (!scenes.LoadNow("generated")) state.SkipWithError("load failed");
    // The count and the teardown run with the clock stopped, so only LoadNow is timed.
    state.PauseTiming();
    // Expects exactly 400 x 5 = 2000, so a partial load or objects left from the last pass fail
    // the benchmark instead of skewing it.
    if (sim.world().objectCount() != kRoots * (1 + kChildren))
      state.SkipWithError("wrong object count");
    sim.world().DestroySceneObjects();
    state.ResumeTiming();
  }
  state.counters["per_load"] = bench::PerItem(1);
}
BENCHMARK(BM_SceneLoad)->UseRealTime()->Unit(benchmark::kMillisecond);

// Reads the very file BM_SceneLoad loads, which makes the ratio of the two the cost of everything
// beyond reading and parsing.
void BM_ParseOnly(benchmark::State& state) {
  const std::string path = DataDir() + "/scenes/generated.json";
  for (auto _ : state) {
    auto text = engine::ReadFileBytes(path, 64u << 20);
    auto doc = nlohmann::json::parse(*text);
    benchmark::DoNotOptimize(doc);
  }
  state.counters["per_load"] = bench::PerItem(1);
}
BENCHMARK(BM_ParseOnly)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BundleOpenAndOneAsset(benchmark::State& state) {
  const std::string out = DataDir() + "/bundles";
  // Packed once, before the timed loop; the iterations only open the result.
  engine::PackResult packed = engine::PackBundle({.item = "scene:generated",
                                                  .resourcesDir = DataDir() + "/resources",
                                                  .scenesDir = DataDir() + "/scenes",
                                                  .outDir = out});
  if (!packed.ok) return state.SkipWithError(packed.error.c_str());
  engine::Log log;
  // Keeps terminal output out of the timing.
  log.SetTerminalOutput(false);
  for (auto _ : state) {
    std::string error;
    // The bundle lives for one iteration, so each pass opens the file anew and its release is
    // timed too.
    auto bundle = engine::Bundle::FromFile(packed.outputPath, &error);
    if (!bundle) return state.SkipWithError(error.c_str());
    auto tone = bundle->LoadAsset("tone", engine::AssetType::Audio, log);
    if (!tone || tone->bytes().size() != 200000) return state.SkipWithError("asset missing");
    benchmark::DoNotOptimize(tone);
  }
  state.counters["per_open"] = bench::PerItem(1);
}
BENCHMARK(BM_BundleOpenAndOneAsset)->UseRealTime()->Unit(benchmark::kMillisecond);

// Allows a full load up to three times the time of the bare parse.
[[maybe_unused]] const bool kCompared =
    bench::Compare({"scene load 2000 objects vs nlohmann parse", "BM_SceneLoad", "per_load",
                    "BM_ParseOnly", "per_load", 3});

}  // namespace
