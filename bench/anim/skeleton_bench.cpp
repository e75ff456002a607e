// What animating skeletons costs a frame: 20 skeletons of 40 bones each, every bone keyed on
// rotation, translation and scale with eased curves, bone objects following them; next to
// plain C++ composing the same 800 bone matrices from the same kind of keys.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/Compare.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/testing/Sim.h"

namespace {

using engine::testing::Sim;

/// Four chains of `bones / 4` bones, and two 2 s loops ("sway", "wave") keying every bone.
std::string Rig(int bones) {
  std::string json = R"({"name": "bench", "bones": [)";
  // Forty bones give chains of 10. Fewer than 4 would make this 0, and the remainder below would
  // divide by zero.
  const int chain = bones / 4;
  for (int i = 0; i < bones; ++i) {
    if (i) json += ",";
    json += R"({"name": "bone)" + std::to_string(i) + R"(", "length": 0.5, "x": 0.5)";
    // Bones 0, 10, 20 and 30 get no parent and start a chain; the others hang from the bone just
    // before them, so a parent is listed ahead of its child.
    if (i % chain) json += R"(, "parent": "bone)" + std::to_string(i - 1) + "\"";
    json += "}";
  }
  json += R"(], "slots": [)";
  for (int i = 0; i < bones; ++i) {
    if (i) json += ",";
    json += R"({"name": "s)" + std::to_string(i) + R"(", "bone": "bone)" + std::to_string(i) +
            R"(", "sprite": "a/b", "width": 0.5, "height": 0.2})";
  }
  json += R"(], "animations": {)";
  for (int a = 0; a < 2; ++a) {
    if (a) json += ",";
    json += std::string("\"") + (a ? "wave" : "sway") + R"(": {"bones": {)";
    for (int i = 0; i < bones; ++i) {
      if (i) json += ",";
      // The peak angle runs from 5 to 11 in "sway" and from 8 to 14 in "wave", so a cross-fade has
      // two different poses to blend. Bone 8 in "wave" gets 5 + 1 + 3 = 9.
      const std::string amp = std::to_string(5 + i % 7 + a * 3);
      // The last key of each track repeats the first, so the loop closes at 2 s without a jump.
      json += R"("bone)" + std::to_string(i) + R"(": {
        "rotate": [ {"time": 0, "value": 0, "curve": [0.42, 0, 0.58, 1]},
                    {"time": 1, "value": )" +
              amp + R"(, "curve": [0.42, 0, 0.58, 1]},
                    {"time": 2, "value": 0} ],
        "translate": [ {"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0.05, "y": 0.1}, {"time": 2, "x": 0, "y": 0} ],
        "scale": [ {"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 1.1, "y": 0.9}, {"time": 2, "x": 1, "y": 1} ] })";
    }
    json += "}}";
  }
  json += "}}";
  return json;
}

void BM_SkeletonFrame(benchmark::State& state) {
  const auto skeletons = state.range(0);
  const auto bones = state.range(1);
  const bool mixing = state.range(2) != 0;
  auto read = engine::ReadSkeleton(Rig(static_cast<int>(bones)));
  if (!read.data) {
    state.SkipWithError(read.errors.front().c_str());
    return;
  }
  Sim sim;
  // Declared after the Sim whose runtime it uses, so it is destroyed first.
  engine::AnimationSystem animation(sim.runtime());
  std::vector<engine::SkeletonAnimation*> all;
  for (std::int64_t i = 0; i < skeletons; ++i) {
    auto* s = sim.CreateObject("Dino")->AddComponent<engine::SkeletonAnimation>();
    s->SetSkeleton(read.data);
    s->SetAnimation(0, "sway", true);
    all.push_back(s);
  }
  // One step before the timed loop keeps first-frame work out of the figures.
  sim.Step(1);
  // Advances only in the mixing run, because the && below skips the increment otherwise; the
  // animations then switch on frames 0, 6, 12 and so on.
  int frame = 0;
  for (auto _ : state) {
    // Mixing: every skeleton is always half way through a cross-fade.
    if (mixing && frame++ % 6 == 0)
      for (auto* s : all)
        s->SetAnimation(0, s->CurrentAnimation() == "sway" ? "wave" : "sway", true);
    sim.Step(1);
  }
  state.counters["per_frame"] = bench::PerItem(1);
  state.counters["per_bone"] = bench::PerItem(skeletons * bones);
}
BENCHMARK(BM_SkeletonFrame)
    ->Args({20, 40, 0})
    ->Args({20, 40, 1})
    ->ArgNames({"skeletons", "bones", "mixing"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The same stepped frame with the animation system but no skeletons: the floor to hold
// BM_SkeletonFrame's per_frame against.
void BM_EmptyFrame(benchmark::State& state) {
  Sim sim;
  engine::AnimationSystem animation(sim.runtime());
  sim.Step(1);
  for (auto _ : state) sim.Step(1);
  state.counters["per_frame"] = bench::PerItem(1);
}
BENCHMARK(BM_EmptyFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ---- plain C++: the same sampling and matrix work, no engine ------------------------------

struct Key {
  // Keys must rise in time with no two equal, since Sample divides by the gap between them.
  float t, v;
};

// Picks the first or second segment and eases between its two keys. With the rotation keys, t =
// 0.5 gives f = 0.5, e = 0.5 and a value of 4.5. The time must lie within the keys, as nothing
// clamps it.
float Sample(const Key (&k)[3], float t) {
  int i = t >= k[1].t ? 1 : 0;
  const float f = (t - k[i].t) / (k[i + 1].t - k[i].t);
  const float e = f * f * (3 - 2 * f);  // an ease as costly as a cheap curve
  return k[i].v + (k[i + 1].v - k[i].v) * e;
}

void BM_PlainBones(benchmark::State& state) {
  const auto count = state.range(0);
  struct M {
    float a, b, c, d, x, y;
  };
  std::vector<M> world(static_cast<std::size_t>(count));
  const Key rot[3] = {{0, 0}, {1, 9}, {2, 0}}, pos[3] = {{0, 0}, {1, 0.1f}, {2, 0}},
            scl[3] = {{0, 1}, {1, 1.1f}, {2, 1}};
  float time = 0;
  for (auto _ : state) {
    // Wraps at 2 s, the time of the last key, so Sample stays in range.
    time = std::fmod(time + 1.0f / 60, 2.0f);
    for (std::int64_t i = 0; i < count; ++i) {
      const float r = Sample(rot, time) * 0.0174533f, s = Sample(scl, time);
      const float x = 0.5f + Sample(pos, time) * 0.5f, y = Sample(pos, time);
      const float cs = std::cos(r) * s, sn = std::sin(r) * s;
      // Every tenth bone starts from the identity, giving 800 bones the same chains of 10 as the
      // rig. Others read the entry before them, already written in this pass, so the loop must run
      // upwards.
      const M p = i % 10 ? world[static_cast<std::size_t>(i - 1)] : M{1, 0, 0, 1, 0, 0};
      // Parent times local. The scale is already folded into cs and sn, and the last two entries
      // carry the bone's offset through the parent's matrix and add the parent's position.
      world[static_cast<std::size_t>(i)] = {p.a * cs + p.b * sn,     -p.a * sn + p.b * cs,
                                            p.c * cs + p.d * sn,     -p.c * sn + p.d * cs,
                                            p.a * x + p.b * y + p.x, p.c * x + p.d * y + p.y};
    }
    // Nothing reads the matrices afterwards; these two calls stop the optimizer from dropping the
    // work.
    benchmark::DoNotOptimize(world.data());
    benchmark::ClobberMemory();
  }
  state.counters["per_bone"] = bench::PerItem(count);
}
// 800 equals the 20 x 40 bones of the skeleton runs.
BENCHMARK(BM_PlainBones)->Arg(800)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The initializer does the registering. Compare returns true, so the && goes on to the second
// line. Mixing is allowed twice the plain budget, 24 against 12.
[[maybe_unused]] const bool kCompared =
    bench::Compare({"skeleton bone vs plain bone math",
                    "BM_SkeletonFrame/skeletons:20/bones:40/mixing:0", "per_bone",
                    "BM_PlainBones/800", "per_bone", 12}) &&
    bench::Compare({"mixing skeleton bone vs plain bone math",
                    "BM_SkeletonFrame/skeletons:20/bones:40/mixing:1", "per_bone",
                    "BM_PlainBones/800", "per_bone", 24});

}  // namespace
