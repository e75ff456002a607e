// Every kept input of every fuzz target, replayed in the normal build: each once made a target
// crash, hang or report, and must now run clean. Add one by dropping the file into
// tests/fuzz/regressions/<target>/ (no rebuild needed).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/TestSupport.h"

namespace fuzz {

// How GoogleTest (and so ctest's listing) shows a target: by its name, not its bytes.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

int RunTarget(const fuzz::Target& target, const std::string& bytes) {
  return target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::vector<fs::path> KeptInputs(std::string_view target) {
  const fs::path folder = fs::path(REX_SOURCE_DIR) / "tests/fuzz/regressions" / target;
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().filename().string().front() != '.')
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzRegressions : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzRegressions, TrivialInputsRunClean) {
  const fuzz::Target& target = GetParam();
  for (const std::string& input : {std::string(), std::string(1, '\0'), std::string("{}"),
                                   std::string("[]"), std::string("null"), std::string("{\"")}) {
    SCOPED_TRACE(testing::PrintToString(input));
    EXPECT_EQ(RunTarget(target, input), 0);
  }
}

TEST_P(FuzzRegressions, KeptInputsRunClean) {
  const fuzz::Target& target = GetParam();
  for (const fs::path& file : KeptInputs(target.name)) {
    // Named before it runs: a crash ends the binary, and this line says which input did it.
    std::cerr << "replaying " << file.string() << std::endl;
    SCOPED_TRACE(file.string());
    EXPECT_EQ(RunTarget(target, testsupport::ReadFile(file)), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, ::testing::ValuesIn(fuzz::kTargets),
                         testsupport::NameBy(&fuzz::Target::name));

}  // namespace
