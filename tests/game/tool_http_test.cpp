/*
 * Runs the tool's HTTP calls against a loopback server and checks where the answers end up. A
 * request starts either through PostForm, whose routine belongs to the tool, or as a static
 * routine started on a test's own Runner. RunUntil then steps the simulated game until a callback
 * has changed a local counter or optional. An error status must arrive as error text, while an
 * empty 200 body is a success. ResetTools tells the two ways of starting apart: it cancels the
 * first and leaves the second running.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "GameSim.h"
#include "engine/net/Http.h"
#include "src/services/MgrTool.h"
#include "tests/support/LoopbackServer.h"

namespace {

using engine::LogType;
using game::App;
using game::MgrTool;
using gametest::GameSim;

// A real server on 127.0.0.1 with the answers the tool's requests meet: a form echo, an empty
// body, an error status, the raw query, and one that never answers in time.
class ToolServer : public testsupport::LoopbackServer {
 public:
  // The routes are all in place before Start(), so no request can meet a half-filled table.
  ToolServer() {
    httplib::Server& routes = server();
    // httplib has already decoded the form body into req.params, so the reply shows the fields as
    // the server understood them: {"egg", "blue"} comes back as "egg=blue;".
    routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string out;
      for (const auto& [name, value] : req.params) out += name + "=" + value + ";";
      res.set_content(out, "text/plain");
    });
    routes.Post("/empty", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("", "text/plain");
    });
    routes.Post("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    routes.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    // req.target is the path and query as they came over the wire, still percent-encoded, so a
    // test can compare the exact URL the tool built.
    routes.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.target, "text/plain");
    });
    // Registered for GET alone and names the method in its reply, which lets a test prove that a
    // form without fields was not posted.
    routes.Get("/plain", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(req.method) + " plain", "text/plain");
    });
    // The hit is counted before the wait, so a test can see that the request has arrived while its
    // answer is still outstanding.
    routes.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++slowHits_;
      Linger(2);
      res.set_content("late", "text/plain");
    });
    Start();
  }
  int slowHits() const { return slowHits_; }

 private:
  // Atomic because the handler adds to it on a server thread while the test reads it on its own.
  std::atomic<int> slowHits_{0};
};

// Steps the game until `done` holds, giving the server thread time to answer.
bool RunUntil(GameSim& game, const std::function<bool()>& done) {
  // Simulated frames pass much faster than real time, whereas the server answers in real time.
  // Without the one-millisecond sleep per check, the limit of 30 could run out before a reply had
  // come.
  return game.sim().RunUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
      },
      30);
}

// Looks for a part of the message, at error level only, since the tests know just a fragment such
// as "500" or the text handed to the callback.
bool WroteError(const engine::testing::Sim& sim, const std::string& part) {
  for (const auto& l : sim.logLines())
    if (l.type == LogType::Error && l.message.find(part) != std::string::npos) return true;
  return false;
}

engine::HttpForm Form(engine::HttpFields fields) { return {std::move(fields)}; }

// What a routine's callback received. The count exposes a second call, and the optionals keep a
// missing text apart from an empty one.
struct Outcome {
  int calls = 0;
  std::optional<std::string> error, text;
};

// Has no behaviour of its own; it is a component outside the tool for routines to run on.
struct Runner : engine::Behaviour {};

TEST(ToolHttp, PostFormRoutesEachOutcomeToOneAction) {
  ToolServer server;
  struct Row {
    const char* path;
    bool succeeds;
    std::string body;  // success text, or a part of the error
  };
  // For a success the body must match exactly. For a failure it is only a fragment to find in the
  // error, whose full wording is left open.
  const Row rows[] = {
      {"/echo", true, "egg=blue;"},
      {"/empty", true, ""},
      {"/broken", false, "500"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    GameSim game;
    MgrTool* tool = App::Tool();
    int successes = 0, failures = 0;
    std::string got;
    tool->PostForm(
        server.Url(row.path), Form({{"egg", "blue"}}),
        [&](const std::string& text) {
          ++successes;
          got = text;
        },
        [&](const std::string& error) {
          ++failures;
          got = error;
        });
    ASSERT_TRUE(RunUntil(game, [&] { return successes + failures > 0; }));
    // The wait above ends at the first callback; three more frames give a wrong second one the
    // chance to show up in the counts.
    game.sim().Step(3);
    EXPECT_EQ(successes, row.succeeds ? 1 : 0);
    EXPECT_EQ(failures, row.succeeds ? 0 : 1);
    if (row.succeeds) {
      EXPECT_EQ(got, row.body);
    } else {
      EXPECT_NE(got.find(row.body), std::string::npos) << got;
      EXPECT_TRUE(WroteError(game.sim(), got)) << "the error text goes to the log";
    }
  }
}

TEST(ToolHttp, RefusedConnectionReachesTheFailureAction) {
  // The server lives only inside the inner block, so the URL outlives it and nothing answers
  // there. The same path on a live server would succeed, which leaves the connection as the cause
  // of the failure.
  std::string url;
  {
    ToolServer closed;
    url = closed.Url("/echo");
  }
  GameSim game;
  std::optional<std::string> failure;
  bool success = false;
  App::Tool()->PostForm(
      url, Form({{"a", "1"}}), [&](const std::string&) { success = true; },
      [&](const std::string& e) { failure = e; });
  ASSERT_TRUE(RunUntil(game, [&] { return failure.has_value() || success; }));
  EXPECT_FALSE(success);
  EXPECT_FALSE(failure->empty());
  // A transport failure must bring its own text, not the one kept for a reply without data.
  EXPECT_NE(*failure, MgrTool::kEmptyResponse);
}

TEST(ToolHttp, RoutinesOnTheCallersComponentReportExactlyOneSide) {
  ToolServer server;
  GameSim game;
  auto& runtime = game.sim().runtime();
  auto* runner = game.sim().CreateObject("Caller")->AddComponent<Runner>();
  Outcome ok, bad, emptyForm;
  // Builds a callback that writes into the given Outcome by reference, so that Outcome has to
  // outlive the routine using it.
  auto record = [](Outcome& o) {
    return [&o](const std::optional<std::string>& e, const std::optional<std::string>& t) {
      ++o.calls;
      o.error = e;
      o.text = t;
    };
  };
  runner->StartRoutine(
      MgrTool::PostFormRoutine(runtime, server.Url("/echo"), Form({{"k", "v"}}), record(ok)));
  runner->StartRoutine(
      MgrTool::PostFormRoutine(runtime, server.Url("/broken"), Form({{"k", "v"}}), record(bad)));
  // No fields: the request goes as a GET.
  runner->StartRoutine(
      MgrTool::PostFormRoutine(runtime, server.Url("/plain"), Form({}), record(emptyForm)));
  ASSERT_TRUE(RunUntil(game, [&] { return ok.calls && bad.calls && emptyForm.calls; }));
  EXPECT_EQ(ok.error, std::nullopt);
  EXPECT_EQ(ok.text, "k=v;");
  ASSERT_TRUE(bad.error.has_value());
  EXPECT_EQ(bad.text, std::nullopt);
  EXPECT_EQ(emptyForm.text, "GET plain");
  // ResetTools leaves routines that callers run on their own components alone.
  Outcome survivor;
  runner->StartRoutine(
      MgrTool::PostFormRoutine(runtime, server.Url("/echo"), Form({{"z", "1"}}), record(survivor)));
  // Called straight after the routine is started, with its answer still to come, so a reset that
  // reached into other components would lose this reply.
  App::Tool()->ResetTools();
  ASSERT_TRUE(RunUntil(game, [&] { return survivor.calls > 0; }));
  EXPECT_EQ(survivor.text, "z=1;");
}

TEST(ToolHttp, QuietPostLogsFailuresAndCallsNothing) {
  ToolServer server;
  GameSim game;
  auto& runtime = game.sim().runtime();
  auto* runner = game.sim().CreateObject("Caller")->AddComponent<Runner>();
  int calls = 0;
  std::string text = "-";
  auto handle = runner->StartRoutine(MgrTool::PostFormQuietRoutine(
      runtime, server.Url("/broken"), Form({{"k", "v"}}), [&](const std::string&) { ++calls; }));
  // A failed quiet post calls nothing back, so the end of the routine itself is the only thing to
  // wait for.
  ASSERT_TRUE(RunUntil(game, [&] { return !game.sim().runtime().routines().IsRunning(handle); }));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(WroteError(game.sim(), "500"));
  runner->StartRoutine(MgrTool::PostFormQuietRoutine(runtime, server.Url("/empty"),
                                                     Form({{"k", "v"}}), [&](const std::string& t) {
                                                       ++calls;
                                                       text = t;
                                                     }));
  ASSERT_TRUE(RunUntil(game, [&] { return calls > 0; }));
  EXPECT_EQ(text, "");
}

TEST(ToolHttp, GetWithQuerySendsTheBuiltUrl) {
  ToolServer server;
  struct Row {
    std::optional<engine::HttpFields> query;
    std::string target;
  };
  // No query leaves the path bare, and each pair is followed by "&", the last one too. In the
  // third row the space becomes %20 and the "&" inside the value %26, so it cannot be read as a
  // separator.
  const Row rows[] = {
      {std::nullopt, "/query"},
      {engine::HttpFields{{"a", "1"}, {"b", "2"}}, "/query?a=1&b=2&"},
      {engine::HttpFields{{"app", "T Rex&co"}}, "/query?app=T%20Rex%26co&"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.target);
    GameSim game;
    auto* runner = game.sim().CreateObject("Caller")->AddComponent<Runner>();
    Outcome got;
    runner->StartRoutine(MgrTool::GetWithQueryRoutine(
        game.sim().runtime(), server.Url("/query"), row.query,
        [&](const std::optional<std::string>& e, const std::optional<std::string>& t) {
          ++got.calls;
          got.error = e;
          got.text = t;
        }));
    ASSERT_TRUE(RunUntil(game, [&] { return got.calls > 0; }));
    EXPECT_EQ(got.error, std::nullopt);
    EXPECT_EQ(got.text, row.target);
  }
  GameSim game;
  auto* runner = game.sim().CreateObject("Caller")->AddComponent<Runner>();
  Outcome broken;
  runner->StartRoutine(MgrTool::GetWithQueryRoutine(
      game.sim().runtime(), server.Url("/broken"), engine::HttpFields{{"a", "1"}},
      [&](const std::optional<std::string>& e, const std::optional<std::string>& t) {
        ++broken.calls;
        broken.error = e;
        broken.text = t;
      }));
  ASSERT_TRUE(RunUntil(game, [&] { return broken.calls > 0; }));
  ASSERT_TRUE(broken.error.has_value());
  EXPECT_EQ(broken.text, std::nullopt);
  EXPECT_TRUE(WroteError(game.sim(), *broken.error));
}

TEST(ToolHttp, ResetToolsCancelsAPendingPostForm) {
  ToolServer server;
  GameSim game;
  engine::HttpClient& http = game.services().http();
  MgrTool* tool = App::Tool();
  int calls = 0;
  tool->PostForm(
      server.Url("/slow"), Form({{"a", "1"}}), [&](const std::string&) { ++calls; },
      [&](const std::string&) { ++calls; });
  // Waiting for the server's hit makes sure the transfer is really under way when the reset comes,
  // not merely queued.
  ASSERT_TRUE(RunUntil(game, [&] { return server.slowHits() > 0; }));
  EXPECT_EQ(http.pendingCount(), 1u);
  tool->ResetTools();
  // Checked before another frame is stepped: the reset itself must drop the transfer.
  EXPECT_EQ(http.pendingCount(), 0u) << "the transfer goes with its routine";
  game.sim().Step(5);
  EXPECT_EQ(calls, 0);
}

TEST(ToolHttp, NoClientIsAnErrorNotACrash) {
  GameSim game;
  // Takes the client away from the runtime, so the failure has to come from the tool without any
  // traffic. That is why two plain frames are enough here, with no wait for a server.
  game.sim().runtime().Provide<engine::HttpClient>(nullptr);
  std::optional<std::string> failure;
  App::Tool()->PostForm("http://127.0.0.1:9/x", Form({{"a", "1"}}), nullptr,
                        [&](const std::string& e) { failure = e; });
  game.sim().Step(2);
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("no HTTP client"), std::string::npos);
}

}  // namespace
