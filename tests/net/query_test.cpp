/*
 * Checks the engine's URL text helpers against exact strings: percent-encoding, building a query
 * from ordered fields, adding that query to a URL, and turning a path into a file URL. The helpers
 * are called directly, with no server or running sim, so a failure here points at text handling
 * alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/Http.h"

namespace {

struct EncodeCase {
  std::string in;
  std::string out;
};

TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
  const EncodeCase cases[] = {
      {"", ""},
      {"abcXYZ019-._~", "abcXYZ019-._~"},
      {"a b&c", "a%20b%26c"},
      {"=?#/+%", "%3D%3F%23%2F%2B%25"},
      {"\"'<>", "%22%27%3C%3E"},
      {"恐龙", "%E6%81%90%E9%BE%99"},
      {std::string("\0\xff", 2), "%00%FF"},
  };
  // The last case passes its length because a string built from that literal alone would end at
  // the NUL. Non-ASCII text is encoded byte by byte, so two characters give six escapes.
  for (const auto& c : cases) EXPECT_EQ(engine::PercentEncode(c.in), c.out) << c.in;
}

TEST(BuildQuery, EncodesKeysAndValuesAndKeepsOrder) {
  EXPECT_EQ(engine::BuildQuery({}), "");
  EXPECT_EQ(engine::BuildQuery({{"a b", "c&d"}}), "a%20b=c%26d");
  // Fields keep the order given, here z before a, and an empty value still gets its equals sign.
  EXPECT_EQ(engine::BuildQuery({{"z", "1"}, {"a", ""}, {"k=", "v="}}), "z=1&a=&k%3D=v%3D");
}

TEST(WithQuery, AppendsAfterTheRightSeparator) {
  const engine::HttpFields q{{"a b", "c&d"}};
  // A trailing ? or & is reused rather than doubled, and a fragment stays last, with the query put
  // in front of it.
  const std::pair<std::string, std::string> cases[] = {
      {"http://h/p", "http://h/p?a%20b=c%26d"},
      {"http://h/p?x=1", "http://h/p?x=1&a%20b=c%26d"},
      {"http://h/p?", "http://h/p?a%20b=c%26d"},
      {"http://h/p?x=1&", "http://h/p?x=1&a%20b=c%26d"},
      {"http://h/p#top", "http://h/p?a%20b=c%26d#top"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(engine::WithQuery(in, q), out) << in;
  // Without fields the URL comes back unchanged, with no bare question mark.
  EXPECT_EQ(engine::WithQuery("http://h/p", {}), "http://h/p");
}

}  // namespace

namespace {

TEST(FileUrl, EncodesEachSegmentAndKeepsSlashes) {
  EXPECT_EQ(engine::FileUrl("/tmp/x.json"), "file:///tmp/x.json");
  EXPECT_EQ(engine::FileUrl("/tmp/a b/é.txt"), "file:///tmp/a%20b/%C3%A9.txt");
  EXPECT_EQ(engine::FileUrl("/data/AD/"), "file:///data/AD/");
  // In a path, %, # and ? are plain name characters. Left as they are, they would be read as an
  // escape, a fragment and a query.
  EXPECT_EQ(engine::FileUrl("/x/100%#?"), "file:///x/100%25%23%3F");
}

}  // namespace
