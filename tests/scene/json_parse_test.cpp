// The one parser of content text: nesting is bounded before anything is built from it, and the
// reason for a refusal says where.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/JsonParse.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Nested(int depth, const std::string& inside = "") {
  return std::string(static_cast<std::size_t>(depth), '[') + inside +
         std::string(static_cast<std::size_t>(depth), ']');
}

struct ParseCase {
  const char* name;
  std::string text;
  const char* error;  // "" when it parses; else a part of the reason
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseJson : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseJson, BoundsTheNestingAndSaysWhy) {
  const ParseCase& c = GetParam();
  std::string why;
  const auto parsed = engine::ParseJson(c.text, &why);
  if (!*c.error) {
    EXPECT_TRUE(parsed.has_value()) << why;
    EXPECT_EQ(why, "");
  } else {
    EXPECT_FALSE(parsed.has_value());
    EXPECT_NE(why.find(c.error), std::string::npos) << why;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseJson,
    ::testing::Values(
        ParseCase{"AtTheBound", Nested(1024), ""},
        ParseCase{"OneLevelPast", Nested(1025), "JSON nested deeper than 1024 levels (byte 1024)"},
        ParseCase{"FarPast", Nested(100000), "JSON nested deeper than 1024 levels (byte 1024)"},
        ParseCase{"ObjectsCountToo", "{\"a\": " + Nested(1024) + "}",
                  "JSON nested deeper than 1024 levels (byte 1029)"},
        // Brackets inside strings, escaped quotes included, are text.
        ParseCase{"BracketsInStrings", Nested(200, "\"[[[\\\"[[[" + std::string(1100, '[') + "\""),
                  ""},
        ParseCase{"Malformed", "{\"a\": [1, 2}", "malformed JSON (byte 12)"},
        ParseCase{"Empty", "", "malformed JSON (byte"}),
    testsupport::NameBy(&ParseCase::name));

}  // namespace
