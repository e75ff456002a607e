// A level of caged companions: 20 asleep (their skeletons off until the T-Rex comes near) and
// 5 awake and fidgeting, against the same level without them, in the same run. What a sleeping
// companion adds to a frame must be next to nothing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/Compare.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformFacts.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/testing/Sim.h"
#include "src/core/App.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/register.h"

namespace {

std::filesystem::path DataDir() { return engine::ExecutableFolder() / "data"; }

engine::testing::SimOptions Run() {
  engine::testing::SimOptions setup;
  setup.dataDir = DataDir().string();
  setup.registerComponents = game::RegisterAll;
  setup.language = "english";
  return setup;
}

const char* const kKinds[] = {"Protoceratops",      "Pterosauria", "Chasmosaurus",
                              "Pachycephalosaurus", "Stegosaurus", "Ankylosaurus"};

/// A camera and `asleep` + `awake` companions in a row, far from any T-Rex; the awake ones are
/// woken as the T-Rex would wake them (their skeletons on, fidgeting every 4 s).
struct Level {
  engine::testing::Sim sim{Run()};
  bool attached = [this] {
    game::App::Attach(sim.services());
    return true;
  }();
  int made = 0;

  Level(int asleep, int awake) {
    engine::Object* cam = sim.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    for (int i = 0; i < asleep + awake; ++i) {
      engine::Object* d =
          sim.content().scenes().Instantiate(std::string("Prefabs/Companion_") + kKinds[i % 6]);
      if (!d) continue;
      ++made;
      d->transform().SetPosition({static_cast<float>(i) * 6, 0.25f, 0});
      if (i >= asleep)
        if (auto* ai = d->GetComponent<game::DinosaurAI>()) {
          ai->_sA->SetEnabled(true);
          ai->_sA->SetAnimation(0, "idle_1", true);
        }
    }
    sim.Step(10);
  }
};

void BM_CompanionFrame(benchmark::State& state) {
  const int asleep = static_cast<int>(state.range(0));
  const int awake = static_cast<int>(state.range(1));
  auto level = std::make_unique<Level>(asleep, awake);
  if (level->made != asleep + awake) {
    state.SkipWithError(("no companion templates in " + DataDir().string()).c_str());
    return;
  }
  for (auto _ : state) level->sim.Step();
  state.counters["per_frame"] = bench::PerItem(1);
  state.counters["per_asleep"] = bench::PerItem(asleep > 0 ? asleep : 1);
}
BENCHMARK(BM_CompanionFrame)
    ->ArgNames({"asleep", "awake"})
    ->Args({0, 0})
    ->Args({20, 0})
    ->Args({0, 5})
    ->Args({20, 5})
    ->Unit(benchmark::kMicrosecond);

[[maybe_unused]] const bool kCompared =
    bench::Compare({"20 asleep vs an empty level, per frame", "BM_CompanionFrame/asleep:20/awake:0",
                    "per_frame", "BM_CompanionFrame/asleep:0/awake:0", "per_frame", 0}) &&
    bench::Compare({"20 asleep + 5 awake vs 5 awake, per frame",
                    "BM_CompanionFrame/asleep:20/awake:5", "per_frame",
                    "BM_CompanionFrame/asleep:0/awake:5", "per_frame", 0});

}  // namespace
