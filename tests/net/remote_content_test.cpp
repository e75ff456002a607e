// Requests for untrusted remote content, and the tests' loopback-only network: where they may
// go, which redirects they follow, and what is refused before anything is sent.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "LocalServer.h"
#include "engine/net/Http.h"
#include "engine/testing/Sim.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::HttpClient;
using engine::HttpOptions;
using engine::HttpRequest;
using engine::testing::Sim;
using rextest::LocalServer;

// The predicate sleeps a millisecond per check so that the local server, which answers in real
// time, gets a chance to run between sim steps. A false result means the limit of 30 was reached
// with the request still open.
bool StepUntilDone(Sim& sim, const HttpRequest& request) {
  return sim.RunUntil(
      [&] {
        if (request.done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
      },
      30);
}

struct RemoteCase {
  std::string name;
  /// A path on the local server, or a whole URL.
  std::string target;
  /// Empty: it arrives with this body's start; else a part of the error.
  std::string body, error;
};
// GoogleTest finds this by its name and argument type, and then prints the case's name where it
// would otherwise dump the struct.
void PrintTo(const RemoteCase& c, std::ostream* os) { *os << c.name; }

class RemoteContent : public ::testing::TestWithParam<RemoteCase> {};

TEST_P(RemoteContent, ComesOnlyFromHttpsOrThisMachineAndStaysThere) {
  const RemoteCase& c = GetParam();
  LocalServer server;
  Sim sim;
  HttpClient http(sim.runtime());
  HttpOptions options;
  options.remoteContent = true;
  // The cap is small so that the size cases can sit right at it: 1000 bytes must arrive and 1001
  // must fail.
  options.maxBytes = 1000;
  // A target starting with a slash gets the local server's address in front; anything else, such
  // as the file URL, is requested as it stands.
  const std::string url = c.target.starts_with("/") ? server.Url(c.target) : c.target;
  HttpRequest request = http.Get(url, options);
  ASSERT_TRUE(StepUntilDone(sim, request));
  if (c.error.empty()) {
    EXPECT_TRUE(request.ok()) << request.error();
    EXPECT_TRUE(request.text().starts_with(c.body)) << request.text();
  } else {
    EXPECT_FALSE(request.ok());
    EXPECT_NE(request.error().find(c.error), std::string_view::npos) << request.error();
    // This matters most for the chunked case, where 5000 bytes are asked for and no length
    // announces them: what was stored before the failure must still fit the cap.
    EXPECT_LE(request.text().size(), options.maxBytes) << "never more than the cap is held";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RemoteContent,
    ::testing::Values(
        RemoteCase{"loopback http", "/hello", "hello world", ""},
        RemoteCase{"redirects on the same server", "/redirect/3", "arrived", ""},
        RemoteCase{"too many redirects", "/redirect/7", "", "more than 5 redirects"},
        RemoteCase{"redirect to a file", "/to-file", "", "refused: a redirect to another place"},
        RemoteCase{"a file", "file:///etc/hostname", "", "refused"},
        RemoteCase{"plain http elsewhere", "http://promo.example.org/ad2/", "",
                   "plain http is taken only from a loopback address"},
        RemoteCase{"over the cap with a length", "/big?n=1001", "", "larger than 1000 bytes"},
        RemoteCase{"over the cap without a length", "/chunked?n=5000", "",
                   "larger than 1000 bytes"},
        RemoteCase{"at the cap", "/big?n=1000", "xxxx", ""}),
    testsupport::ByName{});

TEST(RemoteContent, ARedirectToAnotherHostOfThisMachineIsRefused) {
  // Both servers listen at the same time, so they have different ports. The redirect therefore
  // leaves the first server's origin although it stays on this machine.
  LocalServer from, to;
  from.server().Get("/away", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("http://localhost:" + std::to_string(to.port()) + "/hello");
  });
  Sim sim;
  HttpClient http(sim.runtime());
  HttpOptions options;
  options.remoteContent = true;
  HttpRequest request = http.Get(from.Url("/away"), options);
  ASSERT_TRUE(StepUntilDone(sim, request));
  EXPECT_NE(request.error().find("refused: a redirect to another place"), std::string_view::npos)
      << request.error();
  // Without the option the client follows it as before.
  HttpRequest plain = http.Get(from.Url("/away"));
  // The same redirect now ends at the second server's /hello, which shows that the refusal above
  // came from the option and not from a server that could not be reached.
  ASSERT_TRUE(StepUntilDone(sim, plain));
  EXPECT_EQ(plain.text(), "hello world") << plain.error();
}

TEST(LoopbackOnly, TheTestsHarnessReachesOnlyThisMachine) {
  LocalServer server;
  Sim sim;  // its client, as every test's
  // This is the sim's own client, not one built by the test as above, because the restriction
  // being checked is the one the harness sets up.
  HttpClient& http = sim.services().http();
  EXPECT_TRUE(http.loopbackOnly());
  HttpRequest away = http.Get("https://promo.example.org/ad2/AdConfig.json");
  HttpRequest here = http.Get(server.Url("/hello"));
  // Both requests are already under way here, so the refusal of one must not disturb the other.
  ASSERT_TRUE(StepUntilDone(sim, away));
  ASSERT_TRUE(StepUntilDone(sim, here));
  // The address is https and remoteContent is not set, so the remote content rules do not explain
  // this refusal; the loopback restriction does.
  EXPECT_NE(away.error().find("network unreachable: only this machine"), std::string_view::npos)
      << away.error();
  EXPECT_EQ(here.text(), "hello world");
}

}  // namespace
