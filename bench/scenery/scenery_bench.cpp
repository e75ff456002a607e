// What idle scenery costs a frame: 100 clouds (the three kinds), 50 frame animations and 20
// props standing still, against the same run's empty scene. The figure is the whole frame's
// extra time divided by the 170 components, so each one's Update and physics share is in it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/platform/PlatformFacts.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Sim.h"
#include "src/core/App.h"
#include "src/mechanisms/Cloud.h"
#include "src/mechanisms/CloudSmartMove.h"
#include "src/mechanisms/RoadBlock.h"
#include "src/mechanisms/RockerBar.h"
#include "src/mechanisms/RollStone.h"
#include "src/mechanisms/Snowball.h"
#include "src/mechanisms/SpriteAnimation.h"
#include "src/register.h"

namespace {

constexpr int kClouds = 100, kAnimations = 50, kProps = 20;
// Counts the scenery behaviours only, one per object; the sprite renderers, bodies and colliders
// beside them are part of each one's cost.
constexpr int kComponents = kClouds + kAnimations + kProps;

// Found from the executable and not the working directory, so the bench can be started from
// anywhere as long as `data` lies beside the binary.
std::filesystem::path DataDir() { return engine::ExecutableFolder() / "data"; }

engine::testing::SimOptions Run() {
  engine::testing::SimOptions setup;
  setup.dataDir = DataDir().string();
  setup.registerComponents = game::RegisterAll;
  return setup;
}

// Bit flags, so a benchmark's integer argument can name a mix: kAll is 1 + 2 + 4. A new kind needs
// the next free bit, and kAll must grow with it.
enum Kinds : int { kNone = 0, kCloudKind = 1, kAnimationKind = 2, kPropKind = 4, kAll = 7 };

/// A headless run with a camera and a ground, and the kinds of scenery asked for.
struct Level {
  engine::testing::Sim sim{Run()};
  // A member initialiser used for its side effect: it attaches the app once `sim` exists and
  // before the constructor's body creates any object. It must stay below `sim`.
  bool attached = [this] {
    game::App::Attach(sim.services());
    return true;
  }();

  explicit Level(int kinds) {
    engine::Object* camera = sim.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 2, -10});
    camera->AddComponent<engine::Camera>();
    engine::Object* ground = sim.CreateObject("Di");
    ground->SetTag("Terrain");
    // One unit high around the origin, the ground has its top at 0.5. Props of radius 1 are placed
    // at height 1.5, so they start just touching it and have little settling to do.
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({400, 1});
    Fill(kinds);
    sim.Step(10);  // Start, the props settle
  }

  // A kind whose bit is missing ends its loop at the first test, so kNone adds nothing.
  void Fill(int kinds) {
    for (int i = 0; i < kClouds && (kinds & kCloudKind); ++i) {
      engine::Object* o = sim.CreateObject("Cloud");
      o->transform().SetPosition({-50.0f + static_cast<float>(i), 7, 0});
      o->AddComponent<engine::SpriteRenderer>()->SetSprite("shared/cloud");
      // The three cloud behaviours take turns: 34 of the first, 33 of each other.
      if (i % 3 == 0)
        o->AddComponent<game::Cloud>();
      else if (i % 3 == 1)
        o->AddComponent<game::CloudMove>();
      else
        o->AddComponent<game::CloudSmartMove>();
    }
    for (int i = 0; i < kAnimations && (kinds & kAnimationKind); ++i) {
      engine::Object* o = sim.CreateObject("Butterfly");
      o->transform().SetPosition({-25.0f + static_cast<float>(i), 3, 0});
      o->AddComponent<engine::SpriteRenderer>()->SetSprite("scenery/butterfly_0");
      // Set before the first Step, so the prefix is in place when Start runs.
      o->AddComponent<game::SpriteAnimation>()->m_Prefix = "butterfly_";
    }
    for (int i = 0; i < kProps && (kinds & kPropKind); ++i) {
      engine::Object* o = sim.CreateObject("Prop");
      // Props stand 4 apart, from -40 to 36. With a radius of 1 that leaves a gap of 2, so
      // neighbours do not touch.
      o->transform().SetPosition({-40.0f + 4.0f * static_cast<float>(i), 1.5f, 0});
      o->AddComponent<engine::Rigidbody2D>();
      o->AddComponent<engine::CircleCollider2D>()->SetRadius(1);
      switch (i % 4) {
        case 0: o->AddComponent<game::RoadBlock>(); break;
        case 1: o->AddComponent<game::RockerBar>(); break;
        case 2: o->AddComponent<game::RollStone>(); break;
        default: o->AddComponent<game::Snowball>(); break;
      }
    }
  }
};

// Average wall time of one frame over a batch, which spreads the cost of reading the clock over
// `frames` steps. `frames` must be above zero.
double SecondsPerFrame(Level& level, int frames) {
  const auto start = std::chrono::steady_clock::now();
  level.sim.Step(frames);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_EmptyScene(benchmark::State& state) {
  Level level(kNone);
  for (auto _ : state) level.sim.Step(1);
}
BENCHMARK(BM_EmptyScene)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_IdleScenery(benchmark::State& state) {
  Level level(kAll);
  for (auto _ : state) level.sim.Step(1);
  state.counters["components"] = kComponents;
}
BENCHMARK(BM_IdleScenery)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The empty scene and the scenery in one run, frame for frame, so the difference is the
// scenery's alone; by kind, then all 170 together.
void BM_PerIdleComponent(benchmark::State& state) {
  const int kinds = static_cast<int>(state.range(0));
  // The number of components for the kinds asked for, 100 for clouds and 170 for all. It is the
  // divisor below, so kNone must not be passed as an argument.
  const int count = ((kinds & kCloudKind) ? kClouds : 0) +
                    ((kinds & kAnimationKind) ? kAnimations : 0) +
                    ((kinds & kPropKind) ? kProps : 0);
  Level empty(kNone), scenery(kinds);
  double extra = 0;
  std::int64_t rounds = 0;
  for (auto _ : state) {
    // The two levels take turns in batches of 20 frames, so a slow spell of the machine tends to
    // fall on both. The difference keeps its sign: a noisy round may be negative and evens out in
    // the sum.
    const double e = SecondsPerFrame(empty, 20);
    const double s = SecondsPerFrame(scenery, 20);
    extra += s - e;
    ++rounds;
  }
  // The mean extra time per frame, shared among the components: 17 microseconds over 170 gives 100
  // ns. With no rounds it is 0, not a division by zero.
  const double perComponent = rounds ? extra / static_cast<double>(rounds) / count : 0;
  state.counters["components"] = count;
  state.counters["ns_per_component"] = perComponent * 1e9;
  // Printed beside the result for the reader; nothing here fails when it is exceeded.
  state.counters["target_ns"] = 100;
}
// The time column covers 40 frames per iteration, 20 of each level, so the result to read is
// ns_per_component.
BENCHMARK(BM_PerIdleComponent)
    ->ArgName("kinds")
    ->Arg(kCloudKind)
    ->Arg(kAnimationKind)
    ->Arg(kPropKind)
    ->Arg(kAll)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
