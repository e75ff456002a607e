// Where a URL leads, and which ones remote content may come from: https anywhere, plain http
// only from this machine, nothing else.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/net/Http.h"
#include "tests/support/TestSupport.h"

namespace {

struct UrlCase {
  std::string name;
  std::string url;
  bool remoteContent;
};
// Found by GoogleTest through the argument type; failures then show the case's name.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

class RemoteContentUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(RemoteContentUrl, HttpsAnywherePlainHttpOnlyOnLoopback) {
  std::string why;
  // The reason is printed with the URL on a mismatch, so a URL refused by mistake also says why.
  EXPECT_EQ(engine::IsRemoteContentUrl(GetParam().url, &why), GetParam().remoteContent)
      << GetParam().url << ": " << why;
  if (!GetParam().remoteContent) {
    // A refusal has to fill in a reason, whichever rule caused it.
    EXPECT_FALSE(why.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Urls, RemoteContentUrl,
    ::testing::Values(UrlCase{"https", "https://promo.example.org/ad2/", true},
                      UrlCase{"https with port", "https://promo.example.org:8443/x", true},
                      UrlCase{"loopback v4", "http://127.0.0.1:8765/ad2/", true},
                      UrlCase{"loopback v4 elsewhere in the block", "http://127.1.2.3/", true},
                      UrlCase{"localhost", "http://localhost:8765/", true},
                      UrlCase{"loopback v6", "http://[::1]:8765/", true},
                      UrlCase{"upper case scheme", "HTTP://127.0.0.1/", true},
                      UrlCase{"plain http elsewhere", "http://promo.example.org/", false},
                      UrlCase{"a host that only starts like loopback",
                              "http://127.0.0.1.evil.test/", false},
                      UrlCase{"a private address", "http://10.0.0.1/", false},
                      UrlCase{"user info hiding the host", "http://127.0.0.1@evil.test/", false},
                      UrlCase{"file", "file:///etc/passwd", false},
                      UrlCase{"ftp", "ftp://127.0.0.1/", false},
                      UrlCase{"no scheme", "127.0.0.1:8765", false}, UrlCase{"empty", "", false}),
    testsupport::ByName{});

TEST(UrlOrigin, SchemeHostAndPortWithTheSchemesDefault) {
  const auto a = engine::OriginOf("HTTPS://Promo.Example.org/ad2/x.png?t=1");
  // The checks below dereference the result, so a failed parse has to stop the test here.
  ASSERT_TRUE(a);
  // Scheme and host come back in lower case, so origins that differ just in letter case compare
  // equal.
  EXPECT_EQ(a->scheme, "https");
  EXPECT_EQ(a->host, "promo.example.org");
  EXPECT_EQ(a->port, 443);
  EXPECT_EQ(engine::OriginOf("http://127.0.0.1/")->port, 80);
  EXPECT_EQ(engine::OriginOf("http://127.0.0.1:81/")->port, 81);
  // Path and spelling of the port do not count: leaving the port out of an http URL equals writing
  // :80.
  EXPECT_EQ(*engine::OriginOf("http://127.0.0.1/a"), *engine::OriginOf("http://127.0.0.1:80/b"));
  EXPECT_FALSE(engine::OriginOf("not a url"));
}

}  // namespace
