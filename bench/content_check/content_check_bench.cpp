// The content checker over the whole shipped content (it runs in every build), next to only
// reading and parsing the same JSON files with nlohmann-json.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/Compare.h"
#include "tools/content-check/Checker.h"

namespace {

namespace fs = std::filesystem;

// The macro must be a string literal, because it is joined to "/content" at compile time.
contentcheck::Options WholeContent() {
  contentcheck::Options options;
  options.paths = {REX_SOURCE_DIR "/content", REX_DATA_DIR, REX_SOURCE_DIR};
  return options;
}

// Every JSON file the checker reads from content/.
std::vector<fs::path> ContentJson() {
  std::vector<fs::path> files;
  // The walk's order is unspecified, which does no harm here as the caller only adds up sizes.
  for (const auto& entry : fs::recursive_directory_iterator(REX_SOURCE_DIR "/content"))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  return files;
}

// Adds up the errors of all iterations and looks at them after the loop, so one bad pass is enough
// to mark the run as failed.
void BM_ContentCheckWhole(benchmark::State& state) {
  const contentcheck::Options options = WholeContent();
  std::size_t errors = 0;
  for (auto _ : state) {
    const contentcheck::Report report = contentcheck::Check(options);
    errors += report.errors().size();
    benchmark::DoNotOptimize(errors);
  }
  if (errors) state.SkipWithError("the shipped content has errors");
  state.counters["per_run"] = bench::PerItem(1);
}
BENCHMARK(BM_ContentCheckWhole)->Unit(benchmark::kMillisecond);

void BM_ParseContentJson(benchmark::State& state) {
  // Files are listed before the clock starts; opening, reading and parsing them are timed.
  const std::vector<fs::path> files = ContentJson();
  for (auto _ : state) {
    std::size_t size = 0;
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      // The false turns exceptions off, so a malformed file yields a discarded value and the loop
      // goes on. The sum only gives the parse a used result.
      size += nlohmann::json::parse(text, nullptr, false).size();
    }
    benchmark::DoNotOptimize(size);
  }
  state.counters["per_run"] = bench::PerItem(1);
}
BENCHMARK(BM_ParseContentJson)->Unit(benchmark::kMillisecond);

// A budget of 0 sets no limit; the line is there for information.
[[maybe_unused]] const bool kCompared =
    bench::Compare({"content check: whole content vs parsing its JSON alone",
                    "BM_ContentCheckWhole", "per_run", "BM_ParseContentJson", "per_run", 0});

}  // namespace
