#pragma once

#include <cstdint>

namespace engine {

/// The one random source of a run. Seeded once; every draw in the game comes from here, so a seed
/// and a touch script replay a run exactly. The generator (xoshiro256**) and the range mapping are
/// our own code, so draws are the same with every compiler and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  /// An integer from a to b, both ends included (the game's "from a to b"). Order-insensitive.
  int Range(int a, int b);
  /// An integer in [a, b): b itself never comes. Returns a when the range is empty.
  int RangeHalfOpen(int a, int b);
  /// A float in [a, b].
  float Range(float a, float b);
  /// A float in [0, 1].
  float Value();

  std::uint64_t NextU64();
  /// Bits of the generator's state, for digests.
  std::uint64_t StateHash() const;

 private:
  std::uint64_t Below(std::uint64_t bound);  // uniform in [0, bound)

  std::uint64_t s_[4] = {};
  std::uint64_t seed_ = 0;
};

}  // namespace engine
