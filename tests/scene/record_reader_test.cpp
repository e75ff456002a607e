// The strict reader of records from outside: by field name, every value of its field's type,
// within its limits, or the whole record refused with the first problem named.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/RecordReader.h"
#include "tests/support/TestSupport.h"

namespace {

// Holds a list of its own type, so a text can nest records to any depth, which the depth limit
// needs for its case.
struct Inner {
  int n = 0;
  std::vector<Inner> more;
  void Fields(engine::FieldVisitor& v) {
    v("n", n);
    v("more", more);
  }
};

struct Record {
  bool flag = false;
  // Not zero, so a count left alone by the reader can be told from one that was reset.
  int count = 7;
  std::int64_t big = 0;
  float ratio = 0;
  std::string text = "default";
  std::vector<int> ids;
  Inner inner;
  // Binds each field name in the text to its member. The names also make up the path in an error,
  // as in "inner.n" for the n of the nested record.
  void Fields(engine::FieldVisitor& v) {
    v("flag", flag);
    v("count", count);
    v("big", big);
    v("ratio", ratio);
    v("text", text);
    v("ids", ids);
    v("inner", inner);
  }
};

TEST(RecordReader, ReadsByNameSkipsUnknownKeysAndKeepsDefaultsForMissingOnes) {
  Record r;
  std::string error;
  // The big value, 9000000000, doesn't fit in 32 bits, so it proves that the 64-bit field isn't
  // read through an int. The unknown key holds a list with an object inside, so skipping has to
  // pass over a whole nested value.
  ASSERT_TRUE(engine::ReadRecord(R"({"flag": true, "big": 9000000000, "ratio": 0.5,
      "ids": [1, 2], "inner": {"n": 3}, "unknown": [1, {"x": 2}], "text": null})",
                                 r, {}, &error))
      << error;
  EXPECT_TRUE(r.flag);
  EXPECT_EQ(r.count, 7);
  EXPECT_EQ(r.big, 9000000000);
  EXPECT_FLOAT_EQ(r.ratio, 0.5f);
  EXPECT_EQ(r.text, "default") << "null leaves the default";
  EXPECT_EQ(r.ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(r.inner.n, 3);
}

// A text that must be refused, with a part of the expected reason. The name becomes the test's
// name through ByName, which turns "not json" into "NotJson", so names must still differ once
// spaces are dropped.
struct Refusal {
  std::string name;
  std::string text;
  std::string error;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RecordRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(RecordRefusal, NamesTheFirstProblem) {
  // Small limits keep the texts short: "abcdef" is 6 bytes against 5, and four ids stand against
  // 3. The deepest text holds four records inside one another (the record, inner and two levels of
  // more), one past the limit of 3 even with the lists left uncounted.
  engine::RecordLimits limits;
  limits.maxListLength = 3;
  limits.maxTextBytes = 5;
  limits.maxDepth = 3;
  Record r;
  std::string error;
  EXPECT_FALSE(engine::ReadRecord(GetParam().text, r, limits, &error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The numbers sit at or beyond the edges of their types: 2147483648 and -2147483649 are each one
// step outside a 32-bit int, 18446744073709551615 fits only an unsigned 64-bit integer, and 1e300
// fits a double but not a float.
INSTANTIATE_TEST_SUITE_P(
    Texts, RecordRefusal,
    ::testing::Values(
        Refusal{"not json", "{", "malformed"}, Refusal{"not an object", "3", "one JSON object"},
        Refusal{"a number for a flag", R"({"flag": 1})", "flag: expected true"},
        Refusal{"a text for a number", R"({"count": "1"})", "count: expected an integer"},
        Refusal{"a fraction for an integer", R"({"count": 1.5})", "expected an integer"},
        Refusal{"past 32 bits", R"({"count": 2147483648})", "out of range"},
        Refusal{"below 32 bits", R"({"count": -2147483649})", "out of range"},
        Refusal{"past 64 bits", R"({"big": 18446744073709551615})", "out of range"},
        Refusal{"a float past its range", R"({"ratio": 1e300})", "out of range"},
        Refusal{"a text too long", R"({"text": "abcdef"})", "longer than 5"},
        Refusal{"a list too long", R"({"ids": [1, 2, 3, 4]})", "more than 3"},
        Refusal{"an element of the wrong type", R"({"ids": [1, "2"]})", "ids[1]"},
        Refusal{"a nested record of the wrong type", R"({"inner": {"n": true}})",
                "inner.n: expected an integer"},
        Refusal{"nested too deep", R"({"inner": {"more": [{"more": [{"n": 1}]}]}})", "too deep"}),
    testsupport::ByName{});

}  // namespace
