// What drawing costs: 2 000 sprites in one frame on SDL's software renderer (the screenshot
// path), next to rasterising the same prepared triangles alone; and 5 000 particles updated
// in one frame, next to a plain loop doing the same integration.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/Compare.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "engine/testing/Sim.h"

namespace {

using engine::testing::Sim;

engine::RenderSetup Setup() {
  engine::RenderSetup setup;
  // The scenes take no files: the sprite's texture is built from pixels in memory, so this folder
  // need not exist.
  setup.resourceDir = "/nonexistent";
  return setup;
}

/// A scene of `count` 64 px sprites spread over a 1280x720 screen, optionally turned.
struct SpriteScene {
  // Members are built from top to bottom: `module` needs `sim`'s runtime, so `sim` comes first.
  // The canvas, made from the module's textures, is declared last and so destroyed before them.
  Sim sim;
  engine::RenderModule module{sim.runtime(), Setup()};
  engine::Sprite sprite;
  std::unique_ptr<engine::Canvas> canvas;

  SpriteScene(int count, bool turned) {
    std::vector<std::uint8_t> rgba(64 * 64 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = static_cast<std::uint8_t>(i % 251);
      rgba[i + 1] = 180;
      rgba[i + 2] = 90;
      // Every seventh pixel is fully transparent. As 64 leaves 1 over when divided by 7, the holes
      // move one pixel left on each row and form diagonal stripes, so both alpha values occur all
      // over the sprite.
      rgba[i + 3] = (i / 4) % 7 == 0 ? 0 : 255;
    }
    sprite.name = "bench/square";
    sprite.texture = module.renderer().textures().FromPixels(64, 64, rgba);
    sprite.width = sprite.height = 64;
    sprite.pageWidth = sprite.pageHeight = 64;
    sim.CreateObject("Camera")->AddComponent<engine::Camera>();
    for (int i = 0; i < count; ++i) {
      auto* o = sim.CreateObject("Sprite");
      o->transform().SetPosition(
          {sim.runtime().random.Range(-8.5f, 8.5f), sim.runtime().random.Range(-4.7f, 4.7f), 0});
      // A turned sprite takes three random numbers where an upright one takes two, so the two
      // scenes have different positions even from the same seed. Compare a turned scene with a
      // turned one.
      if (turned) o->transform().SetLocalRotation(sim.runtime().random.Range(0.0f, 360.0f));
      auto* s = o->AddComponent<engine::SpriteRenderer>();
      s->SetSprite(&sprite);
      // Five sorting orders in rotation, 400 sprites in each for 2000, so the order of creation is
      // not already the sorted order.
      s->sortingOrder = i % 5;
    }
    sim.Step();
    canvas = engine::Canvas::Offscreen(sim.log(), module.renderer().textures(), 1280, 720);
  }
};

// The scene is built before the loop, so only drawing is timed. The second argument picks turned
// (1) or upright (0) sprites.
void BM_Sprites(benchmark::State& state) {
  SpriteScene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    scene.module.renderer().DrawFrame(*scene.canvas);
    scene.canvas->ReadPixel(0, 0);  // waits for the software renderer to finish
  }
  // The rate is frames per second of real time, and kInvert turns it into seconds per frame: 100
  // iterations in 0.5 s give 200, then 0.005.
  state.counters["per_frame"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["per_sprite"] = bench::PerItem(state.range(0));
}
BENCHMARK(BM_Sprites)
    ->ArgsProduct({{2000}, {0, 1}})
    ->ArgNames({"sprites", "turned"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same frame's triangles, gathered once: only the canvas's rasterising is timed.
void BM_RasteriseOnly(benchmark::State& state) {
  SpriteScene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
  auto& renderer = scene.module.renderer();
  // One untimed frame fills the renderer's last draw list. The loop holds that list by reference
  // and draws straight on the canvas, so the gathering is not repeated.
  renderer.DrawFrame(*scene.canvas);
  const engine::DrawList& list = renderer.lastDrawList();
  auto* camera = renderer.cameras().front();
  for (auto _ : state) {
    // Clearing belongs to each pass, so that the triangles land on the plain background and not on
    // the previous pass's picture.
    scene.canvas->Clear(camera->backgroundColor);
    scene.canvas->DrawWorld(list, camera->viewBounds(), camera->mask());
    scene.canvas->ReadPixel(0, 0);  // waits for the software renderer to finish
  }
  state.counters["per_sprite"] = bench::PerItem(state.range(0));
}
BENCHMARK(BM_RasteriseOnly)
    ->ArgsProduct({{2000}, {0, 1}})
    ->ArgNames({"sprites", "turned"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_Particles(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  Sim sim;
  engine::RenderModule module(sim.runtime(), Setup());
  sim.CreateObject("Camera")->AddComponent<engine::Camera>();
  auto* ps = sim.CreateObject("Sparks")->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->maxParticles = count;
  // Lifetimes this long, with min equal to max, keep all particles alive together. With
  // playOnAwake off, the one Emit below supplies the whole load.
  ps->startLifetimeMin = ps->startLifetimeMax = 1e6f;
  ps->gravity = {0, -9.81f};
  ps->coneAngle = 360;
  sim.Step();
  ps->Emit(count);
  for (auto _ : state) sim.Step();
  // The time is divided by `count`, so a run that ended with another number of particles would
  // give a wrong figure; it is reported as an error instead.
  if (ps->particleCount() != count) state.SkipWithError("particles were lost");
  state.counters["per_particle"] = bench::PerItem(count);
}
BENCHMARK(BM_Particles)->Arg(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The integration alone, over a plain array.
void BM_PlainParticles(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  struct P {
    float x, y, vx, vy, age;
  };
  std::vector<P> ps(count, P{0, 0, 1, 2, 0});
  const float dt = 1.0f / 60;
  for (auto _ : state) {
    // Velocity changes before position, so the order of these lines matters. In the first pass vy
    // goes from 2 to 1.8365, and y then grows by about 0.0306. The loop has no branches and no
    // removal of old particles.
    for (P& p : ps) {
      p.age += dt;
      p.vy -= 9.81f * dt;
      p.x += p.vx * dt;
      p.y += p.vy * dt;
    }
    // Nothing reads the particles afterwards; without this the compiler could drop the writes, and
    // the loop with them.
    benchmark::DoNotOptimize(ps.data());
  }
  state.counters["per_particle"] = bench::PerItem(static_cast<std::int64_t>(count));
}
BENCHMARK(BM_PlainParticles)->Arg(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Runs before main, so the comparisons are listed by the time the reporter finishes. Each name
// must equal the function name, a slash and the arguments as registered, including names such as
// `sprites:`; a name that matches no run gives a median of 0 and its line is left out without a
// message. The last number is the budget the ratio is held against.
[[maybe_unused]] const bool kCompared =
    bench::Compare({"2000 upright sprites: frame vs rasterising alone",
                    "BM_Sprites/sprites:2000/turned:0", "per_sprite",
                    "BM_RasteriseOnly/sprites:2000/turned:0", "per_sprite", 1.5}) &&
    bench::Compare({"2000 turned sprites: frame vs rasterising alone",
                    "BM_Sprites/sprites:2000/turned:1", "per_sprite",
                    "BM_RasteriseOnly/sprites:2000/turned:1", "per_sprite", 1.5}) &&
    bench::Compare({"5000 particles vs a plain loop", "BM_Particles/5000", "per_particle",
                    "BM_PlainParticles/5000", "per_particle", 8});

}  // namespace
