/*
 * Exercises the on-screen log console and the analytics log against a simulated engine. A
 * TestConsole component listens to the sim's log, filters lines by type and passes the wanted ones
 * to the MyDebug overlay it adds to the same object, so the tests write to the log and read back
 * the overlay's parallel names and messages lists. The analytics test writes events to a temporary
 * file and reads them once the writer is gone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GameSim.h"
#include "src/info/AnalyticsLog.h"
#include "src/info/FireBaseAnalytic.h"
#include "src/info/TestConsole.h"

namespace {

using engine::testing::Sim;
using game::MyDebug;
using game::TestConsole;

TEST(Console, ScaleFollowsTheScreenWidthInWholeSteps) {
  // The widths sit on both sides of each step: 719 still gives 0 and 720 gives 1, 1439 gives 1 and
  // 1440 gives 2. Below 720 the scale is zero, and so is the button size.
  const std::pair<int, float> table[] = {{600, 0}, {719, 0}, {720, 1}, {1439, 1}, {1440, 2}};
  for (auto [width, scale] : table) {
    EXPECT_EQ(MyDebug::ScaleFor(width), scale) << width;
    EXPECT_EQ(50 * MyDebug::ScaleFor(width), 50 * scale) << "button size at " << width;
  }
}

TEST(Console, ListsWantedTypesWithTheirColours) {
  Sim sim;
  auto* console = sim.CreateObject("Console")->AddComponent<TestConsole>();
  MyDebug* overlay = console->overlay();
  ASSERT_NE(overlay, nullptr);
  ASSERT_EQ(overlay->names.size(), 1u);
  EXPECT_EQ(overlay->names[0], "调试测试程序");
  EXPECT_EQ(overlay->messages[0],
            "已启动！isLog : True; isWarning : True; isError : True; isException : True");

  // Changed after the start entry was listed, so that entry still says True. Of the four lines
  // written next only the error and the exception are listed, which with the start entry makes
  // three.
  console->isWarning = false;
  sim.log().Warning("a warning");
  sim.log().Error("an error");
  sim.log().Exception("boom", "in Update");
  sim.log().Write(engine::LogType::Assert, "an assertion");
  ASSERT_EQ(overlay->names.size(), 3u);
  EXPECT_EQ(overlay->names[1], "<color=#A90404FF>an error</color>");
  EXPECT_EQ(overlay->names[2], "<color=#A90404FF>boom</color>");
  EXPECT_EQ(overlay->messages[2], "<color=#A90404FF>in Update</color>");
  EXPECT_EQ(console->output, "an assertion") << "every message is kept as the last one";

  overlay->Clear();
  EXPECT_TRUE(overlay->names.empty()) << "Clear also removes the start entry";
  overlay->Toggle();
  EXPECT_TRUE(overlay->visible);
  EXPECT_EQ(overlay->toggleLabel, "Hide");
  overlay->Toggle();
  EXPECT_EQ(overlay->toggleLabel, "Show");
}

TEST(Console, KeepsOnlyTheNewestEntries) {
  Sim sim;
  auto* console = sim.CreateObject("Console")->AddComponent<TestConsole>();
  for (int i = 0; i < 450; ++i) sim.log().Info("line " + std::to_string(i));
  MyDebug* overlay = console->overlay();
  ASSERT_EQ(overlay->names.size(), MyDebug::kMaxEntries);
  EXPECT_EQ(overlay->names.back(), "<color=#000000FF>line 449</color>");
  EXPECT_EQ(overlay->names.front(), "<color=#000000FF>line 250</color>");
  EXPECT_EQ(overlay->messages.size(), overlay->names.size());
}

TEST(Console, StopsListeningWhenDestroyed) {
  Sim sim;
  engine::Object* holder = sim.CreateObject("Console");
  auto* console = holder->AddComponent<TestConsole>();
  MyDebug* overlay = console->overlay();
  sim.log().Info("before");
  // The start entry and the line just written; the count must stay at two once the console is
  // gone.
  ASSERT_EQ(overlay->names.size(), 2u);

  // Only the console goes; the overlay it added stays on the object, so a line that still
  // reached the console would be listed there.
  sim.world().Destroy(console);
  sim.Step(1);
  ASSERT_EQ(holder->GetComponent<TestConsole>(), nullptr);
  ASSERT_EQ(holder->GetComponent<MyDebug>(), overlay);
  sim.log().Info("after the console");
  sim.log().Error("an error after the console");
  EXPECT_EQ(overlay->names.size(), 2u);
  EXPECT_EQ(overlay->names.back(), "<color=#000000FF>before</color>");

  // With the object gone too, the log has nothing left of it to write to (ASan would tell).
  sim.world().Destroy(holder);
  sim.Step(1);
  sim.log().Info("after the object");
  EXPECT_EQ(sim.world().Find("Console"), nullptr);
}

// ---- analytics ---------------------------------------------------------------------------

TEST(Analytics, EventsGoToTheLocalLogOnlyWhenOneIsOpen) {
  gametest::TempDir dir("analytics");
  const std::string path = (dir.path / "events.jsonl").string();
  {
    // Declared before the analytics log, which is given its runtime, so it is destroyed after it.
    // The closing brace ends both before the file is read.
    gametest::GameSim game;
    game::FireBaseAnalytic::LogEvent("nothing open");  // goes nowhere, no crash
    game::AnalyticsLog analytics(game.sim().runtime());
    ASSERT_TRUE(analytics.Open(path));
    engine::Object* holder = game.sim().CreateObject("Tracker");
    // Adding the component logs Enter_ and destroying its object logs Exit_. With e_01 between
    // them the file holds three lines, and the event sent before Open is not among them.
    holder->AddComponent<game::FireBaseLog>();
    game::FireBaseAnalytic::LogEvent("e_01");
    game.sim().world().Destroy(holder);
    game.sim().Step(1);
  }
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("\"event\":\"Enter_\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"event\":\"e_01\""), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\"event\":\"Exit_\""), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("\"scene\":\"\""), std::string::npos) << lines[2];
}

}  // namespace
