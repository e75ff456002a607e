/*
 * Checks which links the application agrees to open and what becomes of them afterwards. One table
 * of links drives both the bare check and a recording run, so the two must agree on each entry.
 * The spawning tests replace the opener command with a fixture script that writes to a file, then
 * look at that file and at the count of running openers. A refused link or an opener that cannot
 * start must leave nothing in the list of opened links. The last test covers quitting, which sets
 * a request on the runtime.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/testing/Sim.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Application;
using engine::LinkMode;
using engine::testing::Sim;
using rextest::TempDir;

struct LinkCase {
  const char* url;
  bool allowed;
};

const LinkCase kLinks[] = {
    {"http://example.com/", true},
    {"https://example.com/privacy?lang=zh", true},
    {"HTTPS://Example.com", true},
    {"market://details?id=com.example.game", true},
    {"itms-apps://itunes.apple.com/app/id123456", true},
    {"amzn://apps/android?p=com.example.game", true},
    {"appmarket://details?id=com.example.game", true},
    {"http://example.com/a b\"c'd", true},
    {"javascript:alert(1)", false},
    {"file:///etc/passwd", false},
    {"; rm -rf /", false},
    {"$(reboot)", false},
    {"", false},
    {"ftp://example.com/", false},
    {"intent://scan/#Intent;end", false},
    {"http:example.com", false},
    {"http:///etc/passwd", false},
    {"https://", false},
    {"market:", false},
    {"-https://example.com", false},
    {"http://example.com/\nsecond line", false},
    {"http://example.com/\x1b[2J", false},
    {"data:text/html,<b>x</b>", false},
};

TEST(OpenUrl, SchemeTable) {
  for (const auto& c : kLinks) EXPECT_EQ(engine::IsOpenableUrl(c.url), c.allowed) << c.url;
}

TEST(OpenUrl, RecordsAcceptedLinksAndTracesThem) {
  TempDir dir("open-url-trace");
  Sim sim;
  ASSERT_TRUE(sim.runtime().trace.Open((dir / "trace.jsonl").string()));
  Application app(sim.runtime(), LinkMode::Record);
  EXPECT_EQ(sim.runtime().Get<Application>(), &app);

  std::vector<std::string> accepted;
  std::size_t refused = 0;
  for (const auto& c : kLinks) {
    EXPECT_EQ(app.OpenURL(c.url), c.allowed) << c.url;
    if (c.allowed) {
      accepted.emplace_back(c.url);
    } else {
      ++refused;
    }
  }
  // Closed before the file is read back below, so that the read sees the finished trace.
  sim.runtime().trace.Close();

  EXPECT_EQ(app.openedUrls(), accepted);
  // One warning per refused link and none for the accepted ones: the table has 8 accepted and 15
  // refused, so exactly 15.
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), refused);
  std::vector<std::string> traced;
  std::istringstream lines(rextest::ReadFile(dir / "trace.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    const auto event = nlohmann::json::parse(line);
    // Other kinds of event may share the trace, so lines are picked by name before the url is
    // read.
    if (event["event"] == "open_url") traced.push_back(event["url"]);
  }
  EXPECT_EQ(traced, accepted);
}

// The opener gets the link as one argument, exactly as given, with no shell in between.
TEST(OpenUrl, SpawnsTheOpenerWithTheLinkAsOneArgument) {
  TempDir dir("open-url-spawn");
  Sim sim;
  Application app(sim.runtime(), LinkMode::Spawn);
  const auto out = dir / "args.txt";
  app.SetOpener(
      {"/bin/sh", REX_SOURCE_DIR "/tests/platform/fixtures/record-args.sh", out.string()});

  // A shell would split this at the space and the semicolon, run $(x) and `y`, and go to the
  // background at the ampersand. Any such handling would change the recorded text.
  const std::string link = "https://example.com/a b;\"c'd $(x) `y`&z=1";
  ASSERT_TRUE(app.OpenURL(link));
  EXPECT_EQ(app.runningOpeners(), 1u);
  // Both conditions matter: the file can exist before the script has finished writing it, and the
  // count drops to zero only once the child is gone. The short sleep gives that real process time
  // to run between simulated frames.
  ASSERT_TRUE(sim.RunUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return std::filesystem::exists(out) && app.runningOpeners() == 0;
      },
      30));
  EXPECT_EQ(rextest::ReadFile(out), "1\n" + link);
  EXPECT_EQ(app.openedUrls(), std::vector<std::string>{link});
}

TEST(OpenUrl, RefusedLinksStartNothing) {
  TempDir dir("open-url-refused");
  Sim sim;
  Application app(sim.runtime(), LinkMode::Spawn);
  const auto out = dir / "args.txt";
  app.SetOpener(
      {"/bin/sh", REX_SOURCE_DIR "/tests/platform/fixtures/record-args.sh", out.string()});
  EXPECT_FALSE(app.OpenURL("javascript:alert(1)"));
  EXPECT_FALSE(app.OpenURL("; rm -rf /"));
  EXPECT_EQ(app.runningOpeners(), 0u);
  EXPECT_TRUE(app.openedUrls().empty());
  // A child process would make the file some time after OpenURL returned, so a few frames pass
  // before its absence is checked.
  sim.Step(2);
  EXPECT_FALSE(std::filesystem::exists(out));
}

// The link itself is acceptable, so only the start can fail. That failure is already known when
// OpenURL returns: it gives false, logs one error and leaves the link out of the opened list.
TEST(OpenUrl, MissingOpenerIsOneErrorAndNoTrace) {
  Sim sim;
  Application app(sim.runtime(), LinkMode::Spawn);
  app.SetOpener({"/nonexistent/opener"});
  EXPECT_FALSE(app.OpenURL("https://example.com/"));
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 1u);
  EXPECT_TRUE(app.openedUrls().empty());
}

TEST(Application, QuitEndsTheRun) {
  Sim sim;
  Application app(sim.runtime(), LinkMode::Record);
  EXPECT_FALSE(sim.runtime().quitRequested());
  app.Quit();
  EXPECT_TRUE(sim.runtime().quitRequested());
}

}  // namespace
