// Touch scripts: what a broken one is refused for, the order touches are kept in, and the frame
// each touch reaches the input on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/TouchScript.h"
#include "engine/testing/Sim.h"

namespace {

using engine::FingerEvent;
using engine::FingerPhase;
using engine::Input;
using engine::TouchScript;
using engine::Vec2;

/// A script around these touches (JSON text of the list's entries).
std::string Script(const std::string& touches, const std::string& extra = "") {
  // `extra` goes in just before "touches", so it must end with a comma of its own. One that holds
  // a "screen" gives the object that key twice, and the tests that pass one rely on the later
  // value winning over the 1280x720 written first.
  return R"({ "scene": "e_01", "screen": [1280, 720], "timeLimit": 120, )" + extra +
         R"("touches": [ )" + touches + " ] }";
}

// One entry of the list. std::to_string writes six decimals, so 0.26 goes in as 0.260000 and
// anything finer is rounded away. The default point is the middle of a 1280x720 screen. The phase
// is put in unchecked, which lets a case pass an unknown one.
std::string Touch(double at, int finger, const char* phase, double x = 640, double y = 360) {
  return R"({ "at": )" + std::to_string(at) + R"(, "finger": )" + std::to_string(finger) +
         R"(, "phase": ")" + phase + R"(", "x": )" + std::to_string(x) + R"(, "y": )" +
         std::to_string(y) + " }";
}

/// What reached the input, with the frame it came on.
struct Heard {
  std::int64_t frame;
  FingerEvent event;
};

// A simulated game whose input notes down the finger events it passes on. Members are built in the
// order they stand: `input` is a reference taken from `sim`, so it must come after it. The
// listener keeps `this`, so a run has to stay where it was built.
struct ScriptRun {
  engine::testing::Sim sim;
  Input& input;
  std::vector<Heard> heard;

  explicit ScriptRun(int fps = 60, Vec2 screen = {1280, 720})
      : sim({.fps = fps,
             .screenWidth = static_cast<int>(screen.x),
             .screenHeight = static_cast<int>(screen.y)}),
        input(sim.services().input()) {
    // The frame number is read inside the callback, so it is the frame being run while the event
    // is delivered, not the one a test looks at afterwards.
    input.onFinger.Add([this](const FingerEvent& e) {
      heard.push_back({sim.time().frameCount, e});
    });
  }
};

TEST(TouchScript, BrokenScriptsAreRefusedWithTheReason) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  // The cases go from the outside in: the JSON itself, the header fields, the single touch, its
  // point against the screen, then the order of a finger's phases. A new case should have one
  // fault only, or another check may answer first.
  const std::vector<Case> cases = {
      {"empty text", "", "is not JSON"},
      {"cut short", R"({ "scene": "e_01", "touches": [)", "is not JSON"},
      {"nested far too deep",
       R"({ "scene": "e_01", "timeLimit": 10, "touches": )" + std::string(100000, '[') +
           std::string(100000, ']') + "}",
       "is not JSON: JSON nested deeper than 1024 levels"},
      {"a list at the top", "[]", "is an object"},
      {"no scene", R"({ "timeLimit": 10, "touches": [] })", "\"scene\""},
      {"scene not a string", R"({ "scene": 3, "timeLimit": 10, "touches": [] })", "\"scene\""},
      {"no time limit", R"({ "scene": "e_01", "touches": [] })", "\"timeLimit\""},
      {"zero time limit", R"({ "scene": "e_01", "timeLimit": 0, "touches": [] })", "\"timeLimit\""},
      {"no touches", R"({ "scene": "e_01", "timeLimit": 10 })", "\"touches\" is not a list"},
      {"touches not a list", R"({ "scene": "e_01", "timeLimit": 10, "touches": {} })",
       "\"touches\" is not a list"},
      {"screen of one number", Script("", R"("screen": [1280], )"), "\"screen\""},
      // The same screen sides as --size and recordings: 16 to 16384 whole pixels.
      {"screen too wide for a float", Script("", R"("screen": [1e300, 720], )"),
       "\"screen\" is not [width, height] in pixels (from 16 to 16384 pixels each way)"},
      {"screen of no height", Script("", R"("screen": [1280, 0], )"), "\"screen\""},
      {"screen under the smallest", Script("", R"("screen": [15, 720], )"), "\"screen\""},
      {"screen over the largest", Script("", R"("screen": [1280, 16385], )"), "\"screen\""},
      {"screen of a fraction", Script("", R"("screen": [1280.5, 720], )"), "\"screen\""},
      {"touch not an object", Script("3"), "touch 1: is not an object"},
      {"touch without at", Script(R"({ "finger": 0, "phase": "down", "x": 1, "y": 1 })"),
       "touch 1: has no \"at\""},
      {"touch without y", Script(R"({ "at": 1, "finger": 0, "phase": "down", "x": 1 })"),
       "touch 1: has no \"y\""},
      {"at as text", Script(R"({ "at": "1", "finger": 0, "phase": "down", "x": 1, "y": 1 })"),
       "touch 1: \"at\""},
      {"negative at", Script(Touch(-0.5, 0, "down")), "touch 1: \"at\""},
      {"at past the limit", Script(Touch(121, 0, "down")), "after the time limit of 120 s"},
      {"finger as a fraction",
       Script(R"({ "at": 1, "finger": 0.5, "phase": "down", "x": 1, "y": 1 })"),
       "touch 1: \"finger\""},
      {"negative finger", Script(Touch(1, -1, "down")), "touch 1: \"finger\""},
      {"finger past the last", Script(Touch(1, 1001, "down")), "touch 1: \"finger\""},
      {"finger of 1e30", Script(R"({ "at": 1, "finger": 1e30, "phase": "down", "x": 1, "y": 1 })"),
       "touch 1: \"finger\""},
      {"unknown phase", Script(Touch(0, 0, "down") + "," + Touch(1, 0, "sideways")),
       "touch 2: \"phase\""},
      {"x as text", Script(R"({ "at": 1, "finger": 0, "phase": "down", "x": "left", "y": 1 })"),
       "touch 1: \"x\" and \"y\""},
      {"off the right edge", Script(Touch(1, 0, "down", 1281, 10)), "off the 1280x720 screen"},
      // y is measured from the bottom: below the bottom is y < 0, above the top y > height.
      {"below the bottom", Script(Touch(1, 0, "down", 10, -1)), "off the 1280x720 screen"},
      {"off the left edge", Script(Touch(1, 0, "down", -0.5, 10)),
       "touch 1: (-0.5, 10) is off the 1280x720 screen"},
      {"above the top", Script(Touch(1, 0, "down", 10, 721)),
       "touch 1: (10, 721) is off the 1280x720 screen"},
      {"a later touch off the screen",
       Script(Touch(1, 0, "down") + "," + Touch(2, 0, "up", 1300, 900)),
       "touch 2: (1300, 900) is off the 1280x720 screen"},
      // The screen the script declares is the one its points are checked against.
      {"off a declared smaller screen",
       R"({ "scene": "e_01", "screen": [800, 600], "timeLimit": 10, "touches": [ )" +
           Touch(1, 0, "down", 801, 10) + " ] }",
       "touch 1: (801, 10) is off the 800x600 screen"},
      {"off the default screen",
       R"({ "scene": "e_01", "timeLimit": 10, "touches": [ )" + Touch(1, 0, "down", 10, 720.5) +
           " ] }",
       "touch 1: (10, 720.5) is off the 1280x720 screen"},
      {"up before down", Script(Touch(1, 0, "up")), "finger 0 at 1 s goes up while it is not down"},
      {"moved before down", Script(Touch(1, 2, "moved")),
       "finger 2 at 1 s moves while it is not down"},
      {"down twice", Script(Touch(1, 0, "down") + "," + Touch(2, 0, "down")),
       "finger 0 at 2 s goes down while it is already down"},
      // Sorted by time, the up written first comes before its down.
      {"up listed first but earlier", Script(Touch(3, 0, "down") + "," + Touch(2, 0, "up")),
       "finger 0 at 2 s goes up while it is not down"},
  };
  for (const Case& c : cases) {
    TouchScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(c.text, "broken.json", &error)) << c.what;
    // rfind with start 0 can match only at the very beginning, so this asks that the message
    // starts with the name given to Parse.
    EXPECT_EQ(error.rfind("broken.json: ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    // Nothing is kept of a refused script, not even the good touches before the bad one: in
    // "unknown phase" touch 1 is valid and the list must still be empty.
    EXPECT_TRUE(script.touches().empty()) << c.what;
  }
}

TEST(TouchScript, MissingFileIsAnErrorNamingIt) {
  TouchScript script;
  std::string error;
  EXPECT_FALSE(script.Load("/nonexistent/autoplay/e_99.json", &error));
  EXPECT_NE(error.find("/nonexistent/autoplay/e_99.json: cannot be read"), std::string::npos)
      << error;
}

TEST(TouchScript, ReadsAFileAndKeepsTouchesInTimeOrder) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("rex_touch_script_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "e_01.json";
  {
    // The inner block ends the stream's life, which flushes and closes the file before Load opens
    // it.
    std::ofstream out(path);
    // Written out of order; the two touches at 2 s keep their file order.
    out << Script(Touch(5, 0, "up", 100, 50) + "," + Touch(2, 1, "down", 900, 10) + "," +
                      Touch(1, 0, "down", 100, 50) + "," + Touch(2, 0, "moved", 120, 60) + "," +
                      Touch(3, 1, "up", 900, 10),
                  "");
  }
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load(path.string(), &error)) << error;
  EXPECT_EQ(script.scene(), "e_01");
  EXPECT_EQ(script.screen(), Vec2(1280, 720));
  EXPECT_DOUBLE_EQ(script.timeLimit(), 120);
  std::vector<std::pair<double, int>> order;
  for (const auto& t : script.touches()) order.emplace_back(t.at, t.finger.id);
  // The file has 5/0, 2/1, 1/0, 2/0, 3/1 as time/finger. Finger 1 must stay before finger 0 at 2
  // s, so the sort has to be stable and look at the time alone; ordering by finger id as well
  // would swap them.
  EXPECT_EQ(order, (std::vector<std::pair<double, int>>{{1, 0}, {2, 1}, {2, 0}, {3, 1}, {5, 0}}));
  EXPECT_EQ(script.touches()[2].finger.phase, FingerPhase::Moved);
  EXPECT_EQ(script.touches()[2].finger.position, Vec2(120, 60));
  std::filesystem::remove_all(dir);
}

// The screen runs from 0 to its width and height, edges included: the corners are on it.
TEST(TouchScript, PointsOnTheEdgesOfTheScreenAreKept) {
  TouchScript script;
  std::string error;
  ASSERT_TRUE(
      script.Parse(Script(Touch(1, 0, "down", 0, 0) + "," + Touch(2, 0, "moved", 1280, 0) + "," +
                          Touch(3, 0, "moved", 0, 720) + "," + Touch(4, 0, "up", 1280, 720)),
                   "edges.json", &error))
      << error;
  std::vector<Vec2> points;
  for (const auto& t : script.touches()) points.push_back(t.finger.position);
  EXPECT_EQ(points, (std::vector<Vec2>{{0, 0}, {1280, 0}, {0, 720}, {1280, 720}}));
}

// The smallest and largest screens and the last finger are in range, like --size's.
TEST(TouchScript, LimitsAreInclusive) {
  // The point (16, 16) is the far corner of the smallest screen and lies inside the largest, so
  // one touch serves both. Finger 1000 is the last one allowed, as 1001 is refused above. It is
  // never lifted: a script may end with a finger still down.
  for (const char* screen : {R"("screen": [16, 16], )", R"("screen": [16384, 16384], )"}) {
    TouchScript script;
    std::string error;
    EXPECT_TRUE(script.Parse(Script(Touch(1, 1000, "down", 16, 16), screen), "x", &error))
        << screen << ": " << error;
  }
}

TEST(TouchScript, ScreenDefaultsAndAnEmptyScriptIsFine) {
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(R"({ "scene": "e_02", "timeLimit": 5, "touches": [] })", "x", &error))
      << error;
  EXPECT_EQ(script.screen(), Vec2(1280, 720));
  EXPECT_TRUE(script.touches().empty());
  // With no touches there is nothing left to feed, so the script counts as done without being
  // attached.
  EXPECT_TRUE(script.done());
}

// At 4 frames a second each frame's time is exact: a touch arrives on the first frame whose
// time has reached its `at`, never a frame early.
TEST(TouchScript, EachTouchArrivesOnTheFrameWhoseTimeReachesIt) {
  struct Case {
    double at;
    // `at` rounded up to the next quarter second gives the frame: 0.26 s is 1.04 frames, so frame
    // 2; 0.74 s is 2.96, so frame 3; 1.01 s is 4.04, so frame 5. The first frame stepped after
    // Attach is the earliest possible, which is why 0.0 lands on frame 1 as well.
    std::int64_t frame;
  };
  for (const Case c : {Case{0.0, 1}, Case{0.1, 1}, Case{0.25, 1}, Case{0.26, 2}, Case{0.5, 2},
                       Case{0.74, 3}, Case{1.0, 4}, Case{1.01, 5}}) {
    ScriptRun run(4);
    TouchScript script;
    ASSERT_TRUE(script.Parse(Script(Touch(c.at, 0, "down", 300, 200)), "t"));
    script.Attach(run.input, run.sim.time());
    // Six frames are 1.5 s, enough for the latest touch at 1.01 s and for a wrongly repeated one
    // to show up.
    run.sim.Step(6);
    ASSERT_EQ(run.heard.size(), 1u) << c.at;
    EXPECT_EQ(run.heard[0].frame, c.frame) << "at " << c.at;
    EXPECT_EQ(run.heard[0].event.phase, FingerPhase::Down);
    EXPECT_EQ(run.heard[0].event.position, Vec2(300, 200));
    EXPECT_TRUE(script.done());
  }
}

TEST(TouchScript, ClockStartsAtAttachAndAFrameCarriesEveryTouchItPassed) {
  ScriptRun run(4);
  run.sim.Step(10);  // 2.5 s before the script starts
  TouchScript script;
  ASSERT_TRUE(script.Parse(Script(Touch(0.3, 0, "down") + "," + Touch(0.4, 0, "moved", 700, 360) +
                                  "," + Touch(0.5, 0, "up", 700, 360) + "," + Touch(2, 1, "down")),
                           "t"));
  // Times count from here, at frame 10, and not from the start of the run; otherwise all four
  // touches would be overdue and arrive on frame 11.
  script.Attach(run.input, run.sim.time());
  run.sim.Step(2);
  ASSERT_EQ(run.heard.size(), 3u);
  // Frame 11 is 0.25 s after Attach, too early for 0.3 s. Frame 12 is at 0.5 s and has reached
  // 0.3, 0.4 and 0.5, so all three come on it, in script order.
  for (const Heard& h : run.heard) EXPECT_EQ(h.frame, 12);
  EXPECT_EQ(run.heard[0].event.phase, FingerPhase::Down);
  EXPECT_EQ(run.heard[1].event.phase, FingerPhase::Moved);
  EXPECT_EQ(run.heard[2].event.phase, FingerPhase::Up);
  EXPECT_FALSE(script.done());
  EXPECT_DOUBLE_EQ(script.elapsed(), 0.5);
  // The last touch is at 2 s, eight frames after Attach: two are done, six more reach frame 18.
  run.sim.Step(6);
  ASSERT_EQ(run.heard.size(), 4u);
  EXPECT_EQ(run.heard[3].frame, 18);
  EXPECT_EQ(run.heard[3].event.id, 1);
  EXPECT_TRUE(script.done());
}

TEST(TouchScript, PointsAreScaledToTheRunsScreenAndDetachStopsTheFeed) {
  // Half the script's 1280x720 each way, so (1280, 720) has to reach the input as (640, 360),
  // still the far corner.
  ScriptRun run(60, {640, 360});
  TouchScript script;
  ASSERT_TRUE(
      script.Parse(Script(Touch(0, 0, "down", 1280, 720) + "," + Touch(1, 0, "up", 100, 0)), "t"));
  script.Attach(run.input, run.sim.time());
  run.sim.Step();
  ASSERT_EQ(run.heard.size(), 1u);
  EXPECT_EQ(run.heard[0].event.position, Vec2(640, 360));
  ASSERT_NE(run.input.finger(0), nullptr);
  script.Detach();
  EXPECT_FALSE(script.attached());
  // Two seconds take the run past the up at 1 s. Still one event heard afterwards means that
  // neither that up nor one made up by Detach was sent.
  run.sim.RunFor(2);
  EXPECT_EQ(run.heard.size(), 1u);
}

}  // namespace
