// --size takes the screen sides every input reader takes (touch scripts, recordings): whole
// pixels from 16 to 16384, anything else refused without converting it.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/CommandLine.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs a table of size texts through ParseScreenSize and compares each result with the pair of
// sides expected, width first. An empty optional stands for a text that must be refused, so one
// comparison covers both outcomes.
struct SizeCase {
  const char* name;
  const char* text;
  std::optional<std::pair<int, int>> size;
};

// GoogleTest calls this to show a case; the quotes keep the empty text visible.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ScreenSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ScreenSize, IsParsedOrRefused) {
  EXPECT_EQ(engine::ParseScreenSize(GetParam().text), GetParam().size) << GetParam().text;
}

// The limits are tried from both sides: 16 and 16384 pass, 15 and 16385 do not. Each of those two
// refused sizes has a valid other side, so the refusal can only come from the side under test,
// once the width and once the height.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ScreenSize,
    ::testing::Values(SizeCase{"usual", "1280x720", std::pair{1280, 720}},
                      SizeCase{"capital x", "800X600", std::pair{800, 600}},
                      SizeCase{"smallest", "16x16", std::pair{16, 16}},
                      SizeCase{"largest", "16384x16384", std::pair{16384, 16384}},
                      SizeCase{"too narrow", "15x720", std::nullopt},
                      SizeCase{"too tall", "1280x16385", std::nullopt},
                      SizeCase{"zero", "0x0", std::nullopt},
                      SizeCase{"negative", "-1280x720", std::nullopt},
                      // Past an int: sscanf's %d would have been undefined here.
                      SizeCase{"past an int", "99999999999x720", std::nullopt},
                      SizeCase{"past 64 bits", "1280x999999999999999999999", std::nullopt},
                      SizeCase{"no height", "1280x", std::nullopt},
                      SizeCase{"trailing text", "1280x720px", std::nullopt},
                      SizeCase{"other separator", "1280*720", std::nullopt},
                      SizeCase{"empty", "", std::nullopt}),
    testsupport::ByName());

}  // namespace
