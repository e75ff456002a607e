/*
 * Checks the seeded random source and that a world driven by it repeats exactly. The Random tests
 * draw many values from fixed seeds, so their counts and limits come out the same on each run. The
 * Determinism tests run a Swarm for 240 frames, take a digest of the world after each and compare
 * the results. The last test shows that the digest reacts to small changes, without which equal
 * digests would prove little.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Digest.h"
#include "engine/testing/Sim.h"

namespace {

using engine::Random;
using engine::testing::Sim;

TEST(Random, IntegerRangeIncludesBothEndsAndNothingElse) {
  Random r(7);
  std::map<int, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[r.Range(1, 3)];
  ASSERT_EQ(seen.size(), 3u);
  // An even spread would give about 1000 of each value; 800 leaves room for chance but catches a
  // clear bias.
  for (int v : {1, 2, 3}) EXPECT_GT(seen[v], 800) << v;
  std::set<int> reversed;
  for (int i = 0; i < 200; ++i) reversed.insert(r.Range(3, 1));
  EXPECT_EQ(reversed, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(r.Range(5, 5), 5);
  std::set<int> extremes;
  // The lowest int as a bound guards the range arithmetic against overflow; both values must turn
  // up.
  for (int i = 0; i < 100; ++i) extremes.insert(r.Range(INT32_MIN, INT32_MIN + 1));
  EXPECT_EQ(extremes.size(), 2u);
}

TEST(Random, HalfOpenRangeNeverDrawsItsUpperEnd) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(r.RangeHalfOpen(0, 4));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  // An empty range gives its start.
  EXPECT_EQ(r.RangeHalfOpen(2, 2), 2);
}

TEST(Random, FloatsStayInTheirRange) {
  Random r(11);
  // Start at the opposite ends, so that the draws pull both towards the true limits.
  float lo = 1, hi = 0;
  for (int i = 0; i < 10000; ++i) {
    const float v = r.Range(1.0f, 3.0f);
    ASSERT_GE(v, 1.0f);
    ASSERT_LE(v, 3.0f);
    const float u = r.Value();
    lo = std::min(lo, u);
    hi = std::max(hi, u);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
}

TEST(Random, SameSeedSameDrawsOtherSeedOtherDraws) {
  Random a(42), b(42), c(43);
  std::vector<int> da, db, dc;
  for (int i = 0; i < 32; ++i) {
    da.push_back(a.Range(0, 1000));
    db.push_back(b.Range(0, 1000));
    dc.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
  a.Seed(42);
  EXPECT_EQ(a.Range(0, 1000), da[0]) << "reseeding starts over";
}

// A small world driven only by the seeded source: spawns, moves, toggles and destroys.
struct Swarm : engine::Behaviour {
  void Start() override { StartRoutine(Spawn()); }
  void FixedUpdate() override {
    for (auto& child : object().children()) {
      auto& t = child->transform();
      t.SetLocalPosition(t.localPosition() + engine::Vec3(random().Range(-0.1f, 0.1f), -0.05f));
      // Both ends count, so 0 is one of 51 values and a child is toggled about once in 51 fixed
      // steps.
      if (random().Range(0, 50) == 0) child->SetActive(!child->activeSelf());
    }
  }
  engine::Routine Spawn() {
    for (int i = 0;; ++i) {
      auto* o = world().CreateObject("bit " + std::to_string(i), &object());
      o->transform().SetLocalPosition({random().Range(-5.0f, 5.0f), random().Range(0.0f, 5.0f)});
      world().Destroy(o, random().Range(0.5f, 2.0f));
      // The wait hands control back to the engine; without it this endless loop would never
      // return.
      co_await engine::Wait(random().Range(0.05f, 0.2f));
    }
  }
};

std::vector<std::uint64_t> DigestsOfRun(std::uint64_t seed) {
  Sim sim({.seed = seed});
  sim.CreateObject("Swarm")->AddComponent<Swarm>();
  std::vector<std::uint64_t> digests;
  for (int i = 0; i < 240; ++i) {
    sim.Step(1);
    digests.push_back(sim.Digest());
  }
  return digests;
}

TEST(Determinism, SameSeedGivesTheSameWorldFrameForFrame) {
  const auto first = DigestsOfRun(9);
  const auto second = DigestsOfRun(9);
  ASSERT_EQ(first.size(), second.size());
  // Stops at the first frame that differs, which shows where the two runs parted.
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
}

TEST(Determinism, OtherSeedGivesAnotherWorld) {
  EXPECT_NE(DigestsOfRun(9).back(), DigestsOfRun(10).back());
}

TEST(Determinism, DigestSeesPositionsAndActiveFlags) {
  Sim sim;
  auto* o = sim.CreateObject("A");
  const auto d0 = engine::WorldDigest(sim.world());
  o->transform().SetPosition({0, 0.001f, 0});
  const auto d1 = engine::WorldDigest(sim.world());
  o->SetActive(false);
  const auto d2 = engine::WorldDigest(sim.world());
  EXPECT_NE(d0, d1);
  EXPECT_NE(d1, d2);
}

}  // namespace
