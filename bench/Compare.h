#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bench {

/// Time per item, from the iteration count and the run's time; the console shows it as "41.2ns".
inline benchmark::Counter PerItem(std::int64_t itemsPerIteration) {
  return benchmark::Counter(
      static_cast<double>(itemsPerIteration),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// One "engine against plain C++" line printed after the run: the engine's time per item over
/// the baseline's. Benchmarks are named by function and arguments ("BM_Frame/1000"), counters
/// by the per-item counter each one reports.
struct Comparison {
  std::string label;
  std::string engine, engineCounter;
  std::string baseline, baselineCounter;
  /// The ratio we allow ourselves before it counts as a regression; 0 for a line that is only
  /// there to explain another.
  double budget = 0;
  /// The budget is the least ratio allowed (a speed), not the most; the figures are printed as
  /// they are, not as times.
  bool atLeast = false;
  /// The counters are not times (bytes, counts): printed as they are.
  bool plain = false;
};

std::vector<Comparison>& Comparisons();

/// For a namespace-scope static, so each bench file declares its own comparisons.
inline bool Compare(Comparison c) {
  Comparisons().push_back(std::move(c));
  return true;
}

}  // namespace bench
