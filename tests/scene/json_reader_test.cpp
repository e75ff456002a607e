// The reader of hand-written files that are not scenes (skeletons, animators, sound recipes):
// one "where: what" line per problem, and the fallback in its place.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/JsonFields.h"

namespace {

using nlohmann::json;

// One row of the number table. The whole error list is compared with it, so an empty error means
// that no line at all may be written.
struct NumberCase {
  const char* name;
  const char* doc;
  float expected;
  const char* error;  // "" for none
};

// clang-format off
const NumberCase kNumbers[] = {
  {"Present",        R"({"gain": 2.5})",   2.5f, ""},
  {"Missing",        R"({})",              7,    ""},
  {"NotANumber",     R"({"gain": "loud"})", 7,   "layer 1: \"gain\" must be a number"},
  {"BelowTheRange",  R"({"gain": -1})",    7,    "layer 1: \"gain\" must lie in 0..16"},
  {"AboveTheRange",  R"({"gain": 17})",    7,    "layer 1: \"gain\" must lie in 0..16"},
  {"AtTheRangesEnd", R"({"gain": 16})",    16,   ""},
};
// clang-format on

TEST(JsonReader, NumbersInARangeFallBackWithOneLine) {
  for (const auto& c : kNumbers) {
    std::vector<std::string> errors;
    // A fresh list and reader per row, so a line written for one row can't count against the next.
    engine::JsonReader r(errors);
    // The fallback 7 lies inside 0..16 and differs from the valid values in the table, so a result
    // of 7 proves that the fallback was used. A gain of 17 gives 7, not 16: values out of range
    // are replaced, not clamped.
    EXPECT_FLOAT_EQ(r.Number(json::parse(c.doc), "gain", 7, "layer 1", 0, 16), c.expected)
        << c.name;
    const std::vector<std::string> want =
        *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{};
    EXPECT_EQ(errors, want) << c.name;
  }
}

TEST(JsonReader, IntegersAndTextCheckTheirTypes) {
  std::vector<std::string> errors;
  engine::JsonReader r(errors);
  const json doc = json::parse(R"({"count": 3, "half": 1.5, "name": "rex", "none": null,
                                   "number": 4})");
  // The fallbacks 0 and 9 differ from the values in the document, so a read value and a fallback
  // can't be confused.
  EXPECT_EQ(r.Integer(doc, "count", 0, "bone"), 3);
  EXPECT_EQ(r.Integer(doc, "half", 9, "bone"), 9);
  EXPECT_EQ(r.Text(doc, "name", "bone"), "rex");
  // A null counts as a missing key: empty text and no line. The number 4 also gives empty text,
  // but with a line.
  EXPECT_EQ(r.Text(doc, "none", "bone"), "");
  EXPECT_EQ(r.Text(doc, "missing", "bone"), "");
  EXPECT_EQ(r.Text(doc, "number", "bone"), "");
  EXPECT_FLOAT_EQ(r.Number(doc, "count", 0, "bone"), 3);
  // The lines come in the order of the calls.
  EXPECT_EQ(errors, (std::vector<std::string>{"bone: \"half\" must be a whole number",
                                              "bone: \"number\" must be a string"}));
}

}  // namespace
