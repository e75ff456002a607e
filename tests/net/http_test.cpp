/*
 * Sends requests through the engine's HTTP client to a real server on the loopback address, to
 * local files and to places it must refuse, and checks the status, body and error that come back.
 * Get and PostForm return a request handle; the tests step simulated frames until it is done and
 * then read it. Further tests cover callbacks, awaiting, cancelling, the client's lifetime, the
 * trace it writes, and how waiting requests are ordered. The client belongs to the simulation's
 * runtime, so it is built after the simulation and destroyed before it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "LocalServer.h"
#include "engine/net/Http.h"
#include "engine/testing/Sim.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::FormEncoding;
using engine::HttpClient;
using engine::HttpForm;
using engine::HttpOptions;
using engine::HttpRequest;
using engine::testing::Sim;
using rextest::LocalServer;
using testsupport::TempDir;

/// Steps frames until the request is done. libcurl does real I/O, so each frame also lets a
/// little real time pass; the limit is in simulated time (60 fps).
bool StepUntilDone(Sim& sim, const HttpRequest& request, double simSeconds = 30) {
  // Done is asked first, so a finished request costs no sleep. The default 30 s are 1800 frames of
  // at least 1 ms each, so the real wait before giving up is 1.8 s or more, longer than the 1 s
  // that /slow takes.
  return sim.RunUntil(
      [&] {
        if (request.done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
      },
      simSeconds);
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Members are destroyed in reverse, so the client goes first, while the runtime it is registered
// with and the server it may still be talking to exist. Keep this order.
class HttpTest : public ::testing::Test {
 protected:
  LocalServer server;
  Sim sim;
  HttpClient http{sim.runtime()};
};

TEST_F(HttpTest, IsARuntimeService) { EXPECT_EQ(sim.runtime().Get<HttpClient>(), &http); }

TEST_F(HttpTest, GetReturnsStatusAndBody) {
  HttpRequest request = http.Get(server.Url("/hello"));
  // Get only hands out the request; even a quick answer is not there until frames have been
  // stepped.
  EXPECT_FALSE(request.done());
  ASSERT_TRUE(StepUntilDone(sim, request));
  EXPECT_TRUE(request.ok());
  EXPECT_EQ(request.error(), "");
  EXPECT_EQ(request.status(), 200);
  EXPECT_EQ(request.text(), "hello world");
  ASSERT_EQ(request.bytes().size(), 11u);
  EXPECT_EQ(request.bytes()[0], 'h');
  EXPECT_EQ(request.url(), server.Url("/hello"));
  EXPECT_EQ(http.pendingCount(), 0u);
}

// One GET and how it must end. `path` is added to the server's address only inside the test,
// because the port is not known when the table is built.
struct Outcome {
  const char* name;
  std::string path;
  HttpOptions options;
  long status;           // expected status; -1: don't care
  const char* errorHas;  // nullptr: success expected
  const char* body;      // expected body on success
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Outcome. Without it a failing case would be printed as raw bytes.
void PrintTo(const Outcome& c, std::ostream* os) {
  *os << c.name << ": GET " << c.path << " gives ";
  if (c.errorHas)
    *os << "an error with \"" << c.errorHas << "\"";
  else
    *os << "success";
  if (c.status >= 0) *os << ", status " << c.status;
}

class HttpOutcomeTest : public HttpTest, public ::testing::WithParamInterface<Outcome> {};

HttpOptions Capped(std::size_t bytes) {
  HttpOptions o;
  o.maxBytes = bytes;
  return o;
}
HttpOptions TimedOut(double seconds) {
  HttpOptions o;
  o.totalTimeout = seconds;
  return o;
}

// The two over-cap cases differ in what the client can know: /big announces 2000 bytes, /chunked
// announces nothing, so the bytes have to be counted as they come. A body of exactly the cap
// passes. /redirect/5 takes five hops to reach /redirect/0 and is followed; a sixth hop is one too
// many. A file location is fine when asked for directly, but not as the target of a redirect.
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpOutcomeTest,
    ::testing::Values(Outcome{"NotFound", "/nothing-here", {}, 404, "HTTP 404", nullptr},
                      Outcome{"SlowPastTimeout", "/slow", TimedOut(0.3), -1, "timed out", nullptr},
                      Outcome{"LengthOverCap", "/big?n=2000", Capped(1000), -1,
                              "larger than 1000 bytes", nullptr},
                      Outcome{"ChunkedOverCap", "/chunked?n=5000", Capped(1000), -1,
                              "larger than 1000 bytes", nullptr},
                      Outcome{"ExactlyAtCap", "/big?n=1000", Capped(1000), 200, nullptr, nullptr},
                      Outcome{"FiveRedirects", "/redirect/5", {}, 200, nullptr, "arrived"},
                      Outcome{"SixRedirects", "/redirect/6", {}, -1, "redirect", nullptr},
                      Outcome{"RedirectToFile", "/to-file", {}, -1, "file", nullptr}),
    testsupport::ByName());

TEST_P(HttpOutcomeTest, FinishesAsExpected) {
  const Outcome& c = GetParam();
  HttpRequest request = http.Get(server.Url(c.path), c.options);
  ASSERT_TRUE(StepUntilDone(sim, request));
  if (c.status >= 0) {
    EXPECT_EQ(request.status(), c.status);
  }
  if (c.errorHas) {
    EXPECT_FALSE(request.ok());
    EXPECT_TRUE(Contains(request.error(), c.errorHas)) << request.error();
    RecordProperty("error", std::string(request.error()));
    // The message names the address asked for, so after redirects it is still the first one.
    EXPECT_TRUE(Contains(request.error(), server.Url(c.path))) << request.error();
  } else {
    EXPECT_TRUE(request.ok()) << request.error();
    if (c.body) {
      EXPECT_EQ(request.text(), c.body);
    }
  }
}

TEST_F(HttpTest, PostsUrlEncodedFormAndReadsTheEcho) {
  HttpForm form{{{"a b", "c&d"}, {"x", "1"}}, FormEncoding::UrlEncoded};
  HttpRequest request = http.PostForm(server.Url("/echo"), form);
  ASSERT_TRUE(StepUntilDone(sim, request));
  ASSERT_TRUE(request.ok()) << request.error();
  // The server keeps the fields in a multimap, so the echo lists them by name, not in the order
  // sent. The space and the & come back decoded.
  EXPECT_EQ(request.text(), "urlencoded\na b=c&d\nx=1\n");
}

TEST_F(HttpTest, PostsMultipartFormAndReadsTheEcho) {
  HttpForm form{{{"name", "rex"}, {"note", "a=b&c"}}, FormEncoding::Multipart};
  HttpRequest request = http.PostForm(server.Url("/echo"), form);
  ASSERT_TRUE(StepUntilDone(sim, request));
  ASSERT_TRUE(request.ok()) << request.error();
  // The echo's first line tells which encoding really arrived. The = and & inside the value must
  // not be taken for separators.
  EXPECT_EQ(request.text(), "multipart\nname=rex\nnote=a=b&c\n");
}

TEST_F(HttpTest, QueryReachesTheServerPercentEncoded) {
  const std::string url = engine::WithQuery(server.Url("/query"), {{"a b", "c&d"}, {"k", "é"}});
  HttpRequest request = http.Get(url);
  ASSERT_TRUE(StepUntilDone(sim, request));
  ASSERT_TRUE(request.ok()) << request.error();
  // The server echoes the raw target. Inside names and values a space becomes %20, not +, and &
  // becomes %26; é is two bytes in UTF-8, C3 A9, each escaped. The & and = that join the pairs
  // stay as they are.
  EXPECT_EQ(request.text(), "/query?a%20b=c%26d&k=%C3%A9");
}

TEST_F(HttpTest, ReadsAnExistingLocalFile) {
  TempDir dir("http-file");
  testsupport::WriteFile(dir / "config.json", "{\"ok\": true}");
  HttpRequest request = http.Get("file://" + (dir / "config.json").string());
  ASSERT_TRUE(StepUntilDone(sim, request));
  EXPECT_TRUE(request.ok()) << request.error();
  EXPECT_EQ(request.text(), "{\"ok\": true}");
  // No HTTP answer is involved, so the status is 0 even on success; for a file, ok() is what tells
  // whether it was read.
  EXPECT_EQ(request.status(), 0);
}

TEST_F(HttpTest, MissingLocalFileIsAnError) {
  TempDir dir("http-missing");
  const std::string url = "file://" + (dir / "nothing.json").string();
  HttpRequest request = http.Get(url);
  ASSERT_TRUE(StepUntilDone(sim, request));
  EXPECT_FALSE(request.ok());
  EXPECT_TRUE(Contains(request.error(), url)) << request.error();
  EXPECT_EQ(request.text(), "");
}

TEST_F(HttpTest, LocalFileOverCapIsAnError) {
  TempDir dir("http-file-cap");
  testsupport::WriteFile(dir / "big.bin", std::string(3000, 'z'));
  HttpRequest request = http.Get("file://" + (dir / "big.bin").string(), Capped(1000));
  ASSERT_TRUE(StepUntilDone(sim, request));
  EXPECT_TRUE(Contains(request.error(), "larger than 1000 bytes")) << request.error();
}

// curl opens a file location with a plain open(), which waits for ever on a pipe nobody writes
// to: anything but a regular file is refused before curl sees it. The alarm ends (and fails) a
// run that would otherwise hang.
TEST_F(HttpTest, LocalPipeDeviceOrFolderIsRefusedWithoutBlocking) {
  TempDir dir("http-not-a-file");
  const auto fifo = dir / "e_01.bundle";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directories(dir / "folder");
  for (const std::string& path :
       {fifo.string(), std::string("/dev/zero"), (dir / "folder").string()}) {
    // Both spellings of the same path, the one FileUrl builds and the plain one, have to meet the
    // check.
    for (const std::string& url : {engine::FileUrl(path), "file://" + path}) {
      alarm(20);
      HttpRequest request = http.Get(url);
      const bool done = StepUntilDone(sim, request, 1);
      // Switched off before the ASSERT, which leaves the test at once on failure: an alarm still
      // pending would kill whatever test is running when it goes off.
      alarm(0);
      ASSERT_TRUE(done) << url;
      EXPECT_EQ(request.error(), "not a regular file (" + url + ")");
      EXPECT_EQ(request.text(), "");
    }
  }
}

TEST_F(HttpTest, OtherSchemesAreRefusedWithoutATransfer) {
  for (const char* url : {"ftp://127.0.0.1/x", "gopher://127.0.0.1/", "dict://x", "no-scheme",
                          "javascript:alert(1)"}) {
    HttpRequest request = http.Get(url);
    ASSERT_TRUE(StepUntilDone(sim, request, 1)) << url;
    EXPECT_TRUE(Contains(request.error(), "refused")) << url << ": " << request.error();
  }
}

TEST_F(HttpTest, UnreachableNetworkFailsHttpButNotFiles) {
  TempDir dir("http-offline");
  testsupport::WriteFile(dir / "local.txt", "here");
  EXPECT_TRUE(http.IsReachable());
  http.SetReachable(false);
  EXPECT_FALSE(http.IsReachable());
  // The server is up and would answer, so the failure has to come from the switch.
  HttpRequest remote = http.Get(server.Url("/hello"));
  HttpRequest local = http.Get("file://" + (dir / "local.txt").string());
  ASSERT_TRUE(StepUntilDone(sim, remote));
  ASSERT_TRUE(StepUntilDone(sim, local));
  EXPECT_TRUE(Contains(remote.error(), "network unreachable")) << remote.error();
  EXPECT_EQ(local.text(), "here");
}

struct Awaiter : engine::Behaviour {
  std::string result;
  // `url` is taken by value so that the coroutine owns it, however late its body starts. `http` is
  // only a reference and has to outlive the routine.
  engine::Routine Fetch(HttpClient& http, std::string url) {
    HttpRequest request = http.Get(std::move(url));
    co_await request;
    // A failure gives a text as well, so the test waiting for a non-empty result ends at once and
    // shows the reason.
    result = request.ok() ? std::string(request.text()) : "error: " + std::string(request.error());
  }
};

TEST_F(HttpTest, RoutineAwaitsTheRequest) {
  auto* awaiter = sim.CreateObject("Awaiter")->AddComponent<Awaiter>();
  awaiter->StartRoutine(awaiter->Fetch(http, server.Url("/hello")));
  ASSERT_TRUE(sim.RunUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !awaiter->result.empty();
      },
      30));
  EXPECT_EQ(awaiter->result, "hello world");
}

TEST_F(HttpTest, OnDoneRunsOnceAndAThrowingCallbackIsOnlyLogged) {
  int calls = 0;
  HttpRequest request = http.Get(server.Url("/hello"));
  request.OnDone([&](const HttpRequest& r) {
    ++calls;
    EXPECT_EQ(r.text(), "hello world");
  });
  // Added to the same request as the counter: its exception must end up in the log, once, and not
  // break the step that delivers it.
  request.OnDone([](const HttpRequest&) { throw std::runtime_error("boom"); });
  ASSERT_TRUE(StepUntilDone(sim, request));
  sim.Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Exception), 1u);
  // Asked after the end, it runs at once.
  request.OnDone([&](const HttpRequest&) { ++calls; });
  EXPECT_EQ(calls, 2);
}

TEST_F(HttpTest, CancelFinishesTheRequest) {
  HttpRequest request = http.Get(server.Url("/slow"));
  bool called = false;
  request.OnDone([&](const HttpRequest&) { called = true; });
  sim.Step(2);
  // The checks below run without another frame: Cancel itself finishes the request and runs its
  // callback. /slow takes a second to answer, so the request is still open here.
  request.Cancel();
  EXPECT_TRUE(request.done());
  EXPECT_EQ(request.error(), "cancelled");
  EXPECT_TRUE(called);
  EXPECT_EQ(http.pendingCount(), 0u);
}

TEST(HttpClientLifetime, DestroyingTheClientCancelsWhatIsLeft) {
  LocalServer server;
  Sim sim;
  HttpRequest request;
  {
    HttpClient http(sim.runtime());
    request = http.Get(server.Url("/slow"));
    sim.Step(2);
  }
  EXPECT_TRUE(request.done());
  EXPECT_EQ(request.error(), "cancelled");
  // Destroying the client also takes it out of the runtime, so a lookup finds null and not a dead
  // object.
  EXPECT_EQ(sim.runtime().Get<HttpClient>(), nullptr);
  request.Cancel();  // no client any more: nothing happens
  sim.Step(2);
}

TEST(HttpClientLifetime, DefaultRequestReadsAsFailed) {
  HttpRequest request;
  EXPECT_FALSE(request.valid());
  // Done though not valid: a wait on an empty handle ends at once and doesn't hang.
  EXPECT_TRUE(request.done());
  EXPECT_FALSE(request.ok());
  EXPECT_EQ(request.text(), "");
}

TEST(HttpTrace, EveryFinishedRequestIsTraced) {
  TempDir dir("http-trace");
  LocalServer server;
  Sim sim;
  const auto tracePath = dir / "trace.jsonl";
  ASSERT_TRUE(sim.runtime().trace.Open(tracePath.string()));
  {
    // The client is gone at the end of this block, before the trace it writes to is closed.
    HttpClient http(sim.runtime());
    HttpRequest ok = http.Get(server.Url("/hello"));
    HttpRequest missing = http.Get(server.Url("/nothing"));
    ASSERT_TRUE(StepUntilDone(sim, ok));
    ASSERT_TRUE(StepUntilDone(sim, missing));
  }
  sim.runtime().trace.Close();

  std::istringstream lines(testsupport::ReadFile(tracePath));
  std::vector<nlohmann::json> http;
  for (std::string line; std::getline(lines, line);) {
    auto event = nlohmann::json::parse(line);
    if (event["event"] == "http") http.push_back(event);
  }
  ASSERT_EQ(http.size(), 2u);
  // The two requests overlap, so either may finish first; the address, not the position, tells
  // which one an event is for.
  for (const auto& event : http) {
    if (event["url"] == server.Url("/hello")) {
      EXPECT_EQ(event["status"], 200);
      EXPECT_EQ(event["error"], "");
    } else {
      EXPECT_EQ(event["url"], server.Url("/nothing"));
      EXPECT_EQ(event["status"], 404);
      EXPECT_EQ(event["error"], "HTTP 404 from " + server.Url("/nothing"));
    }
  }
}

}  // namespace

namespace {

TEST(HttpPriority, WaitingRequestsStartHighestFirstThenOldest) {
  TempDir dir("http-priority");
  testsupport::WriteFile(dir / "f.txt", "x");
  const std::string url = "file://" + (dir / "f.txt").string();
  Sim sim;
  HttpClient http(sim.runtime());
  // With one running at a time, the order in which requests finish is the order in which they were
  // started.
  http.SetMaxRunning(1);

  std::vector<std::string> order;
  const std::pair<const char*, engine::HttpPriority> queued[] = {
      {"low", engine::HttpPriority::Low},    {"normal1", engine::HttpPriority::Normal},
      {"high", engine::HttpPriority::High},  {"normal2", engine::HttpPriority::Normal},
      {"high2", engine::HttpPriority::High},
  };
  std::vector<HttpRequest> requests;
  for (const auto& [name, priority] : queued) {
    HttpOptions options;
    options.priority = priority;
    // Nothing starts inside Get: "low" is asked for first, while the only slot is free, and is
    // still expected last.
    requests.push_back(http.Get(url, options));
    requests.back().OnDone([&order, name = std::string(name)](const HttpRequest& r) {
      EXPECT_TRUE(r.ok()) << r.error();
      order.push_back(name);
    });
  }
  // requests[0] is "low", the last to run, so waiting for it waits for all five.
  ASSERT_TRUE(StepUntilDone(sim, requests[0]));
  EXPECT_EQ(order, (std::vector<std::string>{"high", "high2", "normal1", "normal2", "low"}));
}

}  // namespace

namespace {

TEST_F(HttpTest, MoreRequestsThanMayRunAllFinish) {
  std::vector<HttpRequest> requests;
  // Four more than may run at once, so some have to wait for a slot; pendingCount counts those
  // along with the running ones.
  for (int i = 0; i < HttpClient::kMaxRunning + 4; ++i)
    requests.push_back(http.Get(server.Url("/hello")));
  EXPECT_EQ(http.pendingCount(), requests.size());
  for (const auto& request : requests) ASSERT_TRUE(StepUntilDone(sim, request));
  for (const auto& request : requests) EXPECT_EQ(request.text(), "hello world");
  EXPECT_EQ(http.pendingCount(), 0u);
}

}  // namespace

namespace {

TEST(HttpConnect, NobodyListeningIsAnErrorWithoutStatus) {
  Sim sim;
  HttpClient http(sim.runtime());
  // Port 1 (tcpmux) has no listener on a test machine.
  HttpRequest request = http.Get("http://127.0.0.1:1/");
  ASSERT_TRUE(StepUntilDone(sim, request));
  EXPECT_FALSE(request.ok());
  EXPECT_EQ(request.status(), 0);
  EXPECT_TRUE(Contains(request.error(), "http://127.0.0.1:1/")) << request.error();
}

}  // namespace

namespace {

TEST_F(HttpTest, LargeBodyUnderTheDefaultCapArrivesWhole) {
  // 4 MiB, 4194304 bytes. The server offers pieces of 1000, so 4194 full ones and a last one of
  // 304, which the client has to join without loss.
  const std::size_t size = 4u << 20;
  HttpRequest request = http.Get(server.Url("/chunked?n=" + std::to_string(size)));
  ASSERT_TRUE(StepUntilDone(sim, request));
  ASSERT_TRUE(request.ok()) << request.error();
  EXPECT_EQ(request.bytes().size(), size);
  EXPECT_EQ(request.text().find_first_not_of('y'), std::string_view::npos);
}

}  // namespace

namespace {

TEST_F(HttpTest, LocalFileInAFolderWithSpaces) {
  TempDir dir("http-space");
  std::filesystem::create_directories(dir / "my games");
  testsupport::WriteFile(dir / "my games" / "é 1.txt", "found");
  const std::string path = (dir / "my games" / "é 1.txt").string();
  // The first form carries the space and the é unescaped, the second is built by FileUrl; both
  // must open the file, and url() gives back each as it was written.
  for (const std::string& url : {"file://" + path, engine::FileUrl(path)}) {
    HttpRequest request = http.Get(url);
    ASSERT_TRUE(StepUntilDone(sim, request));
    EXPECT_TRUE(request.ok()) << url << ": " << request.error();
    EXPECT_EQ(request.text(), "found");
    EXPECT_EQ(request.url(), url);
  }
}

}  // namespace
