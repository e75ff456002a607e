// engine_bench: the usual Google Benchmark console output, then the engine/baseline ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/Compare.h"

namespace bench {

std::vector<Comparison>& Comparisons() {
  static std::vector<Comparison> comparisons;
  return comparisons;
}

namespace {

/// Prints as the console reporter does and remembers every counter, so the ratios can be worked
/// out once everything has run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      // Aggregates (--benchmark_repetitions) would count twice; the median below covers them.
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      for (const auto& [name, counter] : run.counters)
        values_[Key(run) + ":" + name].push_back(counter.value);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::string out = "\n";
    for (const Comparison& c : Comparisons()) {
      const double engine = Median(c.engine + ":" + c.engineCounter);
      const double baseline = Median(c.baseline + ":" + c.baselineCounter);
      if (engine <= 0 || baseline <= 0) continue;  // filtered out or failed
      const double ratio = engine / baseline;
      char line[256];
      if (c.atLeast || c.plain)
        std::snprintf(line, sizeof line, "ratio %s: %.1fx (%.4g against %.4g", c.label.c_str(),
                      ratio, engine, baseline);
      else
        std::snprintf(line, sizeof line, "ratio %s: %.2fx (%.1f ns against %.1f ns",
                      c.label.c_str(), ratio, engine * 1e9, baseline * 1e9);
      out += line;
      if (c.budget > 0) {
        const bool over = c.atLeast ? ratio < c.budget : ratio > c.budget;
        std::snprintf(line, sizeof line, "; budget %s%gx%s", c.atLeast ? "at least " : "", c.budget,
                      over ? (c.atLeast ? ", UNDER" : ", OVER") : "");
        out += line;
      }
      out += ")\n";
    }
    if (out.size() > 1) GetOutputStream() << out << std::flush;
  }

 private:
  static std::string Key(const Run& run) {
    const auto& name = run.run_name;
    return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
  }

  double Median(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.empty()) return 0;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }

  std::map<std::string, std::vector<double>> values_;
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  // Asked for JSON or CSV on stdout: leave the output to the library, without the ratio lines.
  bool console = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--benchmark_format=") && arg != "--benchmark_format=console")
      console = false;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (console) {
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}
