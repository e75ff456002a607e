// The water's step: the surface alone at 50, 200 and 800 active nodes (its cost per node must
// stay flat as the pool grows), one pool's whole physics step (surface, mesh, buoyancy), and a
// scene with two pools and six floating crates against the same scene without the water, in
// the same run. A 60 Hz frame is 16.7 ms: a pool of 200 active nodes should cost under 5 % of
// it (0.83 ms).

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "bench/Compare.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/testing/Sim.h"
#include "src/mechanisms/FloatingObject.h"
#include "src/mechanisms/Water.h"
#include "src/mechanisms/WaterSurface.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kStep = 0.02f;

game::WaterTuning Tuning(int nodes) {
  game::WaterTuning t;
  t.maxActiveNodes = nodes;  // the whole surface is the active window
  t.idleWaveNum = 2;
  t.idleWaveForce = 0.02f;
  t.idleWavesSpeed = 6;
  return t;
}

void BM_WaterSurfaceStep(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  game::WaterSurface s;
  s.Build(game::WaterShape::Rectangle, {0.2f * static_cast<float>(nodes), 3}, nodes - 1,
          Tuning(nodes));
  int step = 0;
  for (auto _ : state) {
    // An impact now and then keeps the surface moving for good.
    if (++step % 50 == 0) s.Kick(0, -0.3f);
    s.Step(std::nullopt, kStep);
    benchmark::DoNotOptimize(s.heights().data());
  }
  state.counters["per_node"] = bench::PerItem(nodes);
  state.counters["per_step"] = bench::PerItem(1);
}
BENCHMARK(BM_WaterSurfaceStep)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

/// A pool of `nodes` nodes in its own run, with the camera over it.
struct OnePool {
  explicit OnePool(int nodes) {
    engine::Object* cam = sim.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    engine::Object* o = sim.CreateObject("Pool");
    o->SetActive(false);
    water = o->AddComponent<game::Water>();
    water->m_Size = {0.2f * static_cast<float>(nodes), 3};
    water->m_EdgeCount = nodes - 1;
    water->m_MaxActiveNodes = nodes;
    water->m_IdleWaveNum = 2;
    water->m_IdleWaveForce = 0.02f;
    water->m_IdleWavesSpeed = 6;
    o->SetActive(true);
    sim.Step();
  }
  engine::testing::Sim sim;
  game::Water* water = nullptr;
};

// The component's own physics step: active range, idle waves, springs, the mesh and the surface
// line written, the held ends, buoyancy over no bodies.
void BM_WaterComponentStep(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  OnePool pool(nodes);
  for (auto _ : state) pool.water->FixedUpdate();
  state.counters["per_node"] = bench::PerItem(nodes);
  state.counters["per_step"] = bench::PerItem(1);
}
BENCHMARK(BM_WaterComponentStep)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

/// Two pools with three floating crates each, stepped frame by frame (one physics step a
/// frame); without water the crates lie on the pools' floors.
struct PoolScene {
  explicit PoolScene(bool withWater) : sim(Options()) {
    engine::Object* cam = sim.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    for (int pool = 0; pool < 2; ++pool) {
      const float cx = pool == 0 ? -12.0f : 12.0f;
      engine::Object* floor = sim.CreateObject("Floor");
      floor->transform().SetPosition({cx, -2.0f, 0});
      floor->AddComponent<engine::BoxCollider2D>()->SetSize({22, 1});
      if (withWater) {
        engine::Object* o = sim.CreateObject("Pool");
        o->transform().SetPosition({cx, 0, 0});
        o->SetActive(false);
        auto* w = o->AddComponent<game::Water>();
        w->m_Size = {20, 3};
        w->m_EdgeCount = 199;  // 200 nodes a pool, all in view
        w->m_MaxActiveNodes = 400;
        o->SetActive(true);
      }
      for (int i = 0; i < 3; ++i) {
        engine::Object* crate = sim.CreateObject("Crate");
        crate->transform().SetPosition({cx - 5 + 5.0f * static_cast<float>(i), 1.2f, 0});
        crate->AddComponent<engine::Rigidbody2D>();
        crate->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        auto* f = crate->AddComponent<game::FloatingObject>();
        f->m_Density = 0.5f;
        f->m_FixRotation = true;
      }
    }
    // Let the crates fall in and settle.
    sim.RunFor(4);
  }
  static engine::testing::SimOptions Options() {
    engine::testing::SimOptions o;
    o.fps = 50;  // one physics step a frame
    return o;
  }
  engine::testing::Sim sim;
};

void BM_PoolScene(benchmark::State& state) {
  PoolScene scene(state.range(0) != 0);
  for (auto _ : state) scene.sim.Step();
  state.counters["per_frame"] = bench::PerItem(1);
}
BENCHMARK(BM_PoolScene)->ArgName("water")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

const bool kLinear =
    bench::Compare({"water surface per node, 800 against 50 nodes", "BM_WaterSurfaceStep/800",
                    "per_node", "BM_WaterSurfaceStep/50", "per_node", 1.5});
const bool kComponentLinear =
    bench::Compare({"water step per node, 800 against 200 nodes", "BM_WaterComponentStep/800",
                    "per_node", "BM_WaterComponentStep/200", "per_node", 1.5});
const bool kScene =
    bench::Compare({"frame with two pools and six floaters against none", "BM_PoolScene/water:1",
                    "per_frame", "BM_PoolScene/water:0", "per_frame", 0});

}  // namespace
