/*
 * Checks how the engine delivers and writes text: log messages, rich text, placeholders and the
 * trace file. A Log passes messages to subscribers, which its switch can silence, and to taps,
 * which still hear everything. The trace tests open a file through a Sim's runtime, send events
 * and read the file back after an inner scope has destroyed the Sim. Their paths contain the
 * process id, so test processes running at the same time do not write to the same file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/testing/Sim.h"

namespace {

using engine::LogType;
using engine::testing::Sim;

TEST(Log, TheSwitchSilencesSubscribersButNotTaps) {
  engine::Log log;
  log.SetTerminalOutput(false);
  std::vector<std::string> subscribed, tapped;
  log.Subscribe(
      [&](const std::string& m, const std::string&, LogType) { subscribed.push_back(m); });
  log.Tap([&](const std::string& m, const std::string&, LogType) { tapped.push_back(m); });
  log.Info("start");
  log.SetEnabled(false);
  log.Error("while off");
  log.SetEnabled(true);
  log.Warning("日志已恢复");
  EXPECT_EQ(subscribed, (std::vector<std::string>{"start", "日志已恢复"}));
  EXPECT_EQ(tapped, (std::vector<std::string>{"start", "while off", "日志已恢复"}));
}

TEST(Log, SubscribersGetTypeAndStackTraceAndMayUnsubscribeThemselves) {
  engine::Log log;
  log.SetTerminalOutput(false);
  std::vector<std::tuple<std::string, std::string, LogType>> got;
  // Declared before the call because the handler captures it by reference. It is read only when a
  // message arrives, by which time Subscribe has returned the real id.
  engine::Log::HandlerId id = 0;
  id = log.Subscribe([&](const std::string& m, const std::string& s, LogType t) {
    got.emplace_back(m, s, t);
    // Removes the handler while it is being called; the second message then finds no subscriber,
    // so got keeps one entry.
    log.Unsubscribe(id);
  });
  log.Exception("boom", "in Update of \"A\"");
  log.Info("not seen");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], std::make_tuple(std::string("boom"), std::string("in Update of \"A\""),
                                    LogType::Exception));
}

// Known tags are removed even when left unclosed, while unknown tags and lone angle brackets stay
// as ordinary text.
TEST(Log, RichTextIsStrippedOrTurnedIntoColours) {
  struct Case {
    const char* in;
    const char* plain;
  } cases[] = {
      {"<color=#ff0000>red</color> text", "red text"},
      {"<color=#A90404FF>错误</color>", "错误"},
      {"<b>bold</b> and <i>it</i> <size=20>big</size>", "bold and it big"},
      {"a < b and c > d", "a < b and c > d"},
      {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
      {"<color=#00ff00>unclosed", "unclosed"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::StripRichText(c.in), c.plain) << c.in;
  EXPECT_EQ(engine::RichTextToAnsi("<color=#ff0000>x</color>"), "\x1b[38;2;255;0;0mx\x1b[0m");
  // Closing the inner colour resets the terminal, which would also drop the outer one, so red has
  // to be sent again before "c".
  EXPECT_EQ(engine::RichTextToAnsi("<color=#ff0000>a<color=#0000ff>b</color>c</color>"),
            "\x1b[38;2;255;0;0ma\x1b[38;2;0;0;255mb\x1b[0m\x1b[38;2;255;0;0mc\x1b[0m");
}

TEST(Format, FillsIndexedPlaceholders) {
  EXPECT_EQ(engine::Format("<color=#ff0000>{0}</color>", "bundle"),
            "<color=#ff0000>bundle</color>");
  EXPECT_EQ(engine::Format("{1} then {0} then {1}", 1, "two"), "two then 1 then two");
  EXPECT_EQ(engine::Format("isLog : {0}; x = {1}", true, 0.5f), "isLog : True; x = 0.5");
  // Doubled braces come out as single ones. {2} has no argument and {x} is not an index, so both
  // stay as written.
  EXPECT_EQ(engine::Format("{{0}} {2} {x}", 1), "{0} {2} {x}") << "escapes and strays stay";
}

TEST(Trace, WritesOneJsonObjectPerEventEvenWithTheLogOff) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("rex-trace-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto path = (dir / "trace.jsonl").string();
  {
    Sim sim({.fps = 4});
    ASSERT_TRUE(sim.runtime().trace.Open(path));
    // Two frames of 0.25 s explain the frame 2 and t 0.5 expected for the first event.
    sim.Step(2);
    sim.runtime().trace.SceneRequested("selectmap");
    sim.runtime().trace.Sound("dinosaur_push_1", 1.0, 0.9, false);
    sim.log().SetEnabled(false);
    sim.log().Warning("没有找到声音");
    // This is the one call that leaves no line, so the five calls give four lines.
    sim.log().Info("infos are not traced");
    sim.Step(1);
    sim.runtime().trace.Http("http://127.0.0.1/ad2/AdConfig.json", 404, "not found");
  }
  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  // Parsing line by line proves the format as well: parse throws if a line is not one complete
  // JSON value.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "scene_requested");
  EXPECT_EQ(lines[0]["scene"], "selectmap");
  EXPECT_EQ(lines[0]["frame"], 2);
  EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), 0.5);
  EXPECT_EQ(lines[1]["event"], "sound");
  EXPECT_DOUBLE_EQ(lines[1]["pitch"].get<double>(), 0.9);
  EXPECT_EQ(lines[1]["loop"], false);
  EXPECT_EQ(lines[2]["event"], "log");
  EXPECT_EQ(lines[2]["type"], "warning");
  EXPECT_EQ(lines[2]["message"], "没有找到声音");
  EXPECT_EQ(lines[3]["event"], "http");
  EXPECT_EQ(lines[3]["status"], 404);
  EXPECT_EQ(lines[3]["frame"], 3);
  std::filesystem::remove_all(dir);
}

TEST(Trace, BrokenUtf8IsReplacedNotLost) {
  const auto path = (std::filesystem::temp_directory_path() /
                     ("rex-trace-utf8-" + std::to_string(getpid()) + ".jsonl"))
                        .string();
  {
    Sim sim;
    ASSERT_TRUE(sim.runtime().trace.Open(path));
    // The bytes ff and fe never occur in valid UTF-8, and the JSON parser rejects such text. That
    // the line parses below shows they were replaced.
    sim.runtime().trace.OpenUrl("http://example.invalid/\xff\xfe");
  }
  std::ifstream in(path);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(nlohmann::json::parse(line)["event"], "open_url");
  std::filesystem::remove(path);
}

}  // namespace
