// Files nested far deeper than any content are refused by every reader of this module, with one
// line saying so, instead of being copied or walked level by level.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorJson.h"
#include "engine/anim/SkeletonJson.h"
#include "tests/support/TestSupport.h"

namespace {

struct Reader {
  const char* name;
  std::function<std::vector<std::string>(const std::string& text, bool& gotData)> read;
};

const Reader kReaders[] = {
    {"Animator",
     [](const std::string& text, bool& gotData) {
       auto r = engine::ReadAnimator(text);
       gotData = r.data != nullptr;
       return r.errors;
     }},
    {"Skeleton",
     [](const std::string& text, bool& gotData) {
       auto r = engine::ReadSkeleton(text);
       gotData = r.data != nullptr;
       return r.errors;
     }},
};

void PrintTo(const Reader& r, std::ostream* os) { *os << r.name; }

class DeepJson : public ::testing::TestWithParam<Reader> {};

TEST_P(DeepJson, IsRefusedWithOneLine) {
  // Deep inside a field the reader looks at, and 100 000 levels: far past the stack.
  const std::string deep =
      R"({"states": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  bool gotData = true;
  const auto errors = GetParam().read(deep, gotData);
  EXPECT_FALSE(gotData);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("JSON nested deeper than 1024 levels (byte 1034)"),
            std::string::npos)
      << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Readers, DeepJson, ::testing::ValuesIn(kReaders),
                         testsupport::NameBy(&Reader::name));

}  // namespace
