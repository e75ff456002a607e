/*
 * A xoshiro256** generator seeded through SplitMix64, with helpers that map its 64-bit output to
 * ranges. Every draw goes through NextU64 and advances the shared state, so the order and number
 * of calls decide all later values.
 */
#include "engine/core/Random.h"

#include <utility>

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  // x advances on each call, so the state words differ even for seed 0; an all-zero state would
  // yield only zeros.
  for (auto& s : s_) s = SplitMix(x);
}

std::uint64_t Random::NextU64() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

// bound must not be 0. limit is a multiple of bound: for 10, the top six 64-bit values are
// redrawn.
std::uint64_t Random::Below(std::uint64_t bound) {
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = ~0ull - (~0ull % bound);
  std::uint64_t v;
  do v = NextU64();
  while (v >= limit);
  return v % bound;
}

int Random::Range(int a, int b) {
  if (a > b) std::swap(a, b);
  // Widened to 64 bits, since the full int range spans 2^32 values.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  return static_cast<int>(a + static_cast<std::int64_t>(Below(span)));
}

int Random::RangeHalfOpen(int a, int b) {
  // Equal ends would make the span 0, which Below cannot divide by.
  if (a == b) return a;
  if (a > b) std::swap(a, b);
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  return static_cast<int>(a + static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
  // 24 bits cover every float step in [0, 1]; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

std::uint64_t Random::StateHash() const {
  return s_[0] ^ Rotl(s_[1], 13) ^ Rotl(s_[2], 29) ^ s_[3];
}

}  // namespace engine
