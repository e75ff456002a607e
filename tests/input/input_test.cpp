// Fingers, the back key, the gesture recogniser and record / replay.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Digest.h"
#include "engine/core/Format.h"
#include "engine/input/GestureInput.h"
#include "engine/input/InputRecording.h"
#include "tests/input/Fingers.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/TestSupport.h"

namespace physics_test {
namespace {

// Reads the whole file into one string, so that two traces can be compared byte for byte. A file
// that cannot be opened gives an empty string and no error, so a caller comparing two results must
// also look for text it knows should be there.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Input, FingersHaveIdsPhasesAndDeltas) {
  engine::testing::Sim sim;
  Input& input = sim.services().input();
  Fingers f{sim, input};
  f.Down({10, 20}, 0);
  // Pushed without a step of its own: the event waits until the Step inside the next Move, so
  // finger 1 goes down in the same frame in which finger 0 moves.
  input.Push({1, {100, 200}, FingerPhase::Down});
  f.Move({15, 20}, 0);
  ASSERT_EQ(input.fingers().size(), 2u);
  const Finger* mouse = input.finger(0);
  ASSERT_NE(mouse, nullptr);
  EXPECT_EQ(mouse->phase, FingerPhase::Moved);
  // The delta is the step from the last position, 15 - 10 = 5 in x and 0 in y, while downPosition
  // stays where the finger first touched.
  EXPECT_EQ(mouse->delta, Vec2(5, 0));
  EXPECT_EQ(mouse->downPosition, Vec2(10, 20));
  f.Up({15, 20}, 0);
  // Up has already stepped the frame that carries the lift. One more frame has to pass before the
  // finger is expected to be gone; finger 1 was never lifted and stays.
  sim.Step();
  EXPECT_EQ(input.finger(0), nullptr);
  EXPECT_NE(input.finger(1), nullptr);
}

TEST(Input, BackKeyIsDownForOneFrame) {
  engine::testing::Sim sim;
  Input& input = sim.services().input();
  input.PushKey({Key::Back, true});
  // PushKey only queues the key, so it is read after a step. The second step must clear it even
  // though no release was pushed.
  sim.Step();
  EXPECT_TRUE(input.GetBackKeyDown());
  sim.Step();
  EXPECT_FALSE(input.GetBackKeyDown());
}

TEST(Input, GestureInputReportsDownAndUpUnlessDisabled) {
  engine::testing::Sim sim;
  Input& input = sim.services().input();
  auto* gestures = sim.CreateObject("Gestures")->AddComponent<GestureInput>();
  std::vector<std::string> heard;
  gestures->onFingerDown += [&](const Gesture& g) {
    heard.push_back(Format("down {0} {1}", g.fingerId, g.screenPosition.x));
  };
  gestures->onFingerUp += [&](const Gesture& g) { heard.push_back(Format("up {0}", g.fingerId)); };
  Fingers f{sim, input};
  f.Down({30, 40});
  f.Move({35, 40});
  f.Up({35, 40});
  // The move in between adds no entry, and the down reports x 30, where the finger landed, not 35,
  // where it was lifted.
  EXPECT_EQ(heard, (std::vector<std::string>{"down 0 30", "up 0"}));
  EXPECT_EQ(sim.world().FindObjectOfType<GestureInput>(), gestures);

  // While disabled, both events of the tap go unheard and the count stays at 2. Once enabled
  // again, the tap of finger 3 adds a down and an up, which makes 4.
  gestures->SetEnabled(false);
  f.Tap({50, 50});
  EXPECT_EQ(heard.size(), 2u);
  gestures->SetEnabled(true);
  f.Tap({50, 50}, 3);
  EXPECT_EQ(heard.size(), 4u);
}

TEST(Input, RemovingAListenerWhileHearingIsSafe) {
  engine::testing::Sim sim;
  Input& input = sim.services().input();
  int first = 0, second = 0;
  // Declared before the listener because the lambda captures it by reference: Add fills it in only
  // after the lambda exists, and by the first event it holds the listener's id.
  EventList<const FingerEvent&>::Id a = 0;
  a = input.onFinger.Add([&](const FingerEvent&) {
    ++first;
    // The listener removes itself and adds another from inside its own call, so the list changes
    // while an event is being handed out. The lambda still uses its captures after Remove, so the
    // list has to keep a running callback alive until it returns.
    input.onFinger.Remove(a);
    input.onFinger.Add([&](const FingerEvent&) { ++second; });
  });
  Fingers f{sim, input};
  f.Tap({1, 1});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);  // added during the down, heard from the up on
}

/// Drops a box where a finger goes down, and logs it (warnings reach the trace).
class Dropper : public Behaviour {
 public:
  // Subscribes to the run's input. The listener captures this, so the component must exist for as
  // long as events can arrive; RunDropper keeps it until its Sim goes.
  void Start() override {
    Input::Of(runtime())->onFinger += [this](const FingerEvent& e) {
      if (e.phase != FingerPhase::Down) return;
      Object* box = world().CreateObject("Box");
      // Pixels become world units at 100 to one: a finger at (100, 300) drops its box at x 1 and y
      // between 3 and 4. The random part ties the result to the run's random draws, so a replay
      // must repeat those as well as the touches.
      box->transform().SetPosition(
          {e.position.x / 100, e.position.y / 100 + random().Range(0.0f, 1.0f)});
      box->AddComponent<Rigidbody2D>();
      box->AddComponent<BoxCollider2D>();
      // The frame number is in the text, so an event replayed even one frame early or late changes
      // the trace.
      log().Warning(Format("drop {0} at frame {1}", e.id, time().frameCount));
    };
  }
};

/// `wire` hooks the run's input up; `unwire` undoes it before the run's Input goes.
std::string RunDropper(
    std::uint64_t seed, const std::string& tracePath,
    const std::function<void(Input&, engine::testing::Sim&)>& wire,
    const std::function<void()>& unwire = [] {}) {
  engine::testing::Sim sim(SimAt(60, seed));
  Input& input = sim.services().input();
  // Opened before any object is created or any input wired, so that what those steps log is in the
  // trace too.
  EXPECT_TRUE(sim.runtime().trace.Open(tracePath));
  Object* ground = sim.CreateObject("Ground");
  ground->transform().SetPosition({0, -1});
  // Wide enough to lie under both scripted drops, at x 1 and x 5.
  ground->AddComponent<BoxCollider2D>()->SetSize({50, 1});
  sim.CreateObject("Dropper")->AddComponent<Dropper>();
  // Wired before the first step, so that a source or a replay is in place from the first frame.
  wire(input, sim);
  // The last scripted event comes at frame 40, which leaves the boxes some 80 frames of physics
  // before the state is taken.
  sim.Step(120);
  // The digest of the final state goes into the trace as text, before the trace is closed.
  // Comparing two traces then also compares where the worlds ended up, not just what was logged on
  // the way.
  sim.log().Warning("digest " + DigestText(sim.Digest()));
  sim.runtime().trace.Close();
  // Runs while sim and its Input still exist; both are destroyed when this function returns, so a
  // recording or replay that outlives the run must let go here.
  unwire();
  return ReadAll(tracePath);
}

TEST(Input, ReplayedRunWritesTheSameTrace) {
  const testsupport::TempDir dir("input");
  const std::string recordPath = (dir / "run.input").string();
  InputRecording recording;
  const std::string recorded = RunDropper(
      7, (dir / "a.trace").string(),
      [&](Input& in, auto& sim) {
        // The seed given here must be the one given to RunDropper, since the second run takes its
        // seed from this file. A failed ASSERT_TRUE leaves only this lambda, and the run goes on
        // without the script.
        ASSERT_TRUE(recording.Open(recordPath, 7, 1280, 720));
        in.SetRecording(&recording);
        // A script pushing at chosen frames, through the same path as the window's events.
        in.AddSource([&sim](Input& i) {
          // Each condition below holds for one frame, so each event is pushed once. The back key
          // at frame 31 falls between the down and the up of finger 2, which puts a key among the
          // finger entries.
          const auto frame = sim.time().frameCount;
          if (frame == 5) i.Push({0, {100, 300}, FingerPhase::Down});
          if (frame == 9) i.Push({0, {120, 300}, FingerPhase::Moved});
          if (frame == 12) i.Push({0, {120, 300}, FingerPhase::Up});
          if (frame == 30) i.Push({2, {500, 400}, FingerPhase::Down});
          if (frame == 31) i.PushKey({Key::Back, true});
          if (frame == 40) i.Push({2, {500, 400}, FingerPhase::Up});
        });
      },
      [&] { recording.Close(); });

  InputReplay replay;
  std::string error;
  ASSERT_TRUE(replay.Load(recordPath, &error)) << error;
  EXPECT_EQ(replay.seed(), 7u);
  EXPECT_EQ(replay.width(), 1280);
  // Five finger events and one key press.
  EXPECT_EQ(replay.entries().size(), 6u);
  // The second run has no script: its seed and its events come from the file alone. The replay is
  // given the run's clock because its entries are tied to frames.
  const std::string replayed = RunDropper(
      replay.seed(), (dir / "b.trace").string(),
      [&](Input& in, auto& sim) { replay.Attach(in, sim.time()); }, [&] { replay.Detach(); });

  // Two empty traces would also be equal, so one known drop is looked for first. It also shows
  // that an event pushed by a source at frame 30 is heard in frame 30.
  EXPECT_NE(recorded.find("drop 2 at frame 30"), std::string::npos);
  EXPECT_EQ(recorded, replayed);
}

TEST(Input, BrokenRecordingIsRefused) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const std::string header = "{\"seed\":1,\"width\":1280,\"height\":720}\n";
  // x and y as written in the file.
  auto finger = [](const char* x, const char* y, const char* phase = "down") {
    // The coordinates are pasted in as text, so a case decides exactly how a number is written.
    return "{\"frame\":3,\"finger\":0,\"phase\":\"" + std::string(phase) + "\",\"x\":" + x +
           ",\"y\":" + y + "}\n";
  };
  // Each reason is a part of the expected message, looked up as a substring; what only names the
  // case when a check fails.
  const std::vector<Case> cases = {
      {"an unknown phase",
       "{\"seed\":1,\"width\":16,\"height\":16}\n{\"frame\":3,\"finger\":0,\"phase\":"
       "\"sideways\",\"x\":1,\"y\":1}\n",
       "line 2 has an unknown phase"},
      {"no screen size", "{\"seed\":1}\n", "line 1 lacks a field"},
      {"a screen of no width", "{\"seed\":1,\"width\":0,\"height\":720}\n" + finger("0", "0"),
       "line 1: the screen 0x720 is not a size in pixels"},
      // Points are pixels from the bottom-left: each side of the screen in turn.
      {"left of the screen", header + finger("-1", "10"),
       "line 2: (-1, 10) is off the 1280x720 screen"},
      {"right of the screen", header + finger("1280.5", "10"),
       "line 2: (1280.5, 10) is off the 1280x720 screen"},
      {"below the bottom", header + finger("10", "-0.25"),
       "line 2: (10, -0.25) is off the 1280x720 screen"},
      {"above the top", header + finger("10", "721"),
       "line 2: (10, 721) is off the 1280x720 screen"},
      {"a later line off a small screen",
       "{\"seed\":1,\"width\":320,\"height\":200}\n" + finger("10", "10") +
           finger("400", "10", "up"),
       "line 3: (400, 10) is off the 320x200 screen"},
      // Numbers past their integers' range are refused, never converted.
      {"a seed of 1e30", "{\"seed\":1e30,\"width\":1280,\"height\":720}\n",
       "line 1: the seed 1e+30 is not a whole number of 0 or more"},
      {"a negative seed", "{\"seed\":-1,\"width\":1280,\"height\":720}\n",
       "line 1: the seed -1 is not a whole number of 0 or more"},
      {"a fractional seed", "{\"seed\":1.5,\"width\":1280,\"height\":720}\n",
       "line 1: the seed 1.5 is not"},
      // The screen sides --size takes: 16 to 16384 whole pixels.
      {"a screen of 1e30", "{\"seed\":1,\"width\":1e30,\"height\":720}\n",
       "line 1: the screen 1e+30x720 is not a size in pixels (from 16 to 16384 pixels each way)"},
      {"a screen of 0x0", "{\"seed\":1,\"width\":0,\"height\":0}\n",
       "line 1: the screen 0x0 is not a size in pixels"},
      {"a negative screen", "{\"seed\":1,\"width\":-1280,\"height\":-720}\n",
       "line 1: the screen -1280x-720 is not a size in pixels"},
      {"a screen of 2^31-1", "{\"seed\":1,\"width\":2147483647,\"height\":720}\n",
       "line 1: the screen 2147483647x720 is not a size in pixels"},
      {"a screen just too small", "{\"seed\":1,\"width\":1280,\"height\":15}\n",
       "line 1: the screen 1280x15 is not a size in pixels"},
      {"a screen just too large", "{\"seed\":1,\"width\":16385,\"height\":720}\n",
       "line 1: the screen 16385x720 is not a size in pixels"},
      {"a frame of 1e30",
       header + "{\"frame\":1e30,\"finger\":0,\"phase\":\"down\",\"x\":1,\"y\":1}\n",
       "line 2: the frame 1e+30 is not a frame number from 0 to 1000000000"},
      {"a negative frame", header + "{\"frame\":-1,\"key\":\"back\",\"down\":true}\n",
       "line 2: the frame -1 is not a frame number"},
      {"a frame past the last", header + "{\"frame\":1000000001,\"key\":\"back\",\"down\":true}\n",
       "line 2: the frame 1000000001 is not a frame number"},
      {"a finger of 1e30",
       header + "{\"frame\":3,\"finger\":1e30,\"phase\":\"down\",\"x\":1,\"y\":1}\n",
       "line 2: the finger 1e+30 is not a finger number from 0 to 1000"},
      {"a finger past the last",
       header + "{\"frame\":3,\"finger\":1001,\"phase\":\"down\",\"x\":1,\"y\":1}\n",
       "line 2: the finger 1001 is not a finger number"},
      {"a point as text",
       header + "{\"frame\":3,\"finger\":0,\"phase\":\"down\",\"x\":\"1\",\"y\":1}\n",
       "line 2: \"x\" and \"y\" are not numbers"},
      {"a key without its state", header + "{\"frame\":3,\"key\":\"back\"}\n",
       "line 2 lacks a field"},
      // Lines are read under a cap: no line of a recording comes near it.
      {"a line over the cap", header + "{\"frame\":3,\"pad\":\"" + std::string(5000, 'x') + "\"}\n",
       "line 2 is longer than 4096 bytes"},
      {"only blank lines", "\n\n", "is empty"},
  };
  const testsupport::TempDir dir("input");
  const auto path = dir / "broken.input";
  for (const Case& c : cases) {
    {
      // The inner block closes the stream, so the text is on disk before Load reads it. Opening
      // the file again empties it, so nothing of the last case remains.
      std::ofstream out(path);
      out << c.text;
    }
    InputReplay replay;
    std::string error;
    EXPECT_FALSE(replay.Load(path.string(), &error)) << c.what;
    // rfind from position 0 finds the text only at the very start, so the message must begin with
    // the path.
    EXPECT_EQ(error.rfind(path.string() + ": ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(replay.entries().empty()) << c.what;
  }
  InputReplay replay;
  std::string error;
  EXPECT_FALSE(replay.Load((dir / "missing").string(), &error));
}

// A device, a pipe or a folder is refused before a byte is read (/dev/zero never ends), and so
// is a file over the cap; the header reader the executable uses says the same.
TEST(Input, UnreadableRecordingIsRefusedBeforeReading) {
  const testsupport::TempDir dir("input-unreadable");
  const auto big = dir / "big.input";
  // The header is valid, so the size is left as the only ground for refusal.
  testsupport::WriteFile(big, "{\"seed\":1,\"width\":1280,\"height\":720}\n");
  // 64 << 20 is 67108864, the cap named in the message; one byte more is the smallest size over
  // it.
  std::filesystem::resize_file(big, (64u << 20) + 1);  // sparse: nothing is written
  struct Case {
    const char* what;
    std::string path;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a device that never ends", "/dev/zero", "cannot be read (not a regular file)"},
      {"a folder", dir.path.string(), "cannot be read (not a regular file)"},
      {"over the cap", big.string(), "cannot be read (larger than 67108864 bytes)"},
      {"missing", (dir / "missing").string(), "cannot be read (no such file)"},
  };
  for (const Case& c : cases) {
    InputReplay replay;
    std::string error;
    EXPECT_FALSE(replay.Load(c.path, &error)) << c.what;
    // The whole message is compared here, not a part of it.
    EXPECT_EQ(error, c.path + ": " + c.reason) << c.what;
    std::uint64_t seed = 0;
    int width = 0, height = 0;
    std::string headerError;
    // The header reader must refuse the same paths with the very same text as Load.
    EXPECT_FALSE(engine::ReadReplayHeader(c.path, seed, width, height, headerError)) << c.what;
    EXPECT_EQ(headerError, error) << c.what;
  }
}

// The limits themselves are in range: the smallest and largest screens, the largest seed, the
// last frame and finger.
TEST(Input, RecordingLimitsAreInclusive) {
  const testsupport::TempDir dir("input-limits");
  const auto path = dir / "limits.input";
  for (const char* size : {"\"width\":16,\"height\":16", "\"width\":16384,\"height\":16384"}) {
    // The seed is 2^64 - 1, which a double would round to 2^64, so the exact match below shows
    // that no digit is lost. The point (16, 16) is the far corner of the smaller screen, so it
    // fits both sizes.
    testsupport::WriteFile(path, std::string("{\"seed\":18446744073709551615,") + size +
                                     "}\n"
                                     "{\"frame\":1000000000,\"finger\":1000,\"phase\":"
                                     "\"down\",\"x\":16,\"y\":16}\n");
    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Load(path.string(), &error)) << size << ": " << error;
    EXPECT_EQ(replay.seed(), 18446744073709551615u);
    EXPECT_EQ(replay.lastFrame(), 1000000000);
    ASSERT_EQ(replay.entries().size(), 1u);
    EXPECT_EQ(replay.entries()[0].finger.id, 1000);
  }
}

// The screen runs from 0 to its width and height, edges included: the corners replay as they
// were recorded.
TEST(Input, RecordedPointsOnTheEdgesOfTheScreenAreKept) {
  const testsupport::TempDir dir("input");
  const auto path = dir / "edges.input";
  {
    std::ofstream out(path);
    out << "{\"seed\":1,\"width\":1280,\"height\":720}\n"
           "{\"frame\":1,\"finger\":0,\"phase\":\"down\",\"x\":0,\"y\":0}\n"
           "{\"frame\":2,\"finger\":0,\"phase\":\"moved\",\"x\":1280,\"y\":0}\n"
           "{\"frame\":3,\"finger\":0,\"phase\":\"moved\",\"x\":0,\"y\":720}\n"
           "{\"frame\":4,\"finger\":0,\"phase\":\"up\",\"x\":1280,\"y\":720}\n";
  }
  InputReplay replay;
  std::string error;
  ASSERT_TRUE(replay.Load(path.string(), &error)) << error;
  std::vector<Vec2> points;
  // Positions are compared exactly and in file order, so a corner that was clamped, flipped or
  // dropped would show.
  for (const auto& e : replay.entries()) points.push_back(e.finger.position);
  EXPECT_EQ(points, (std::vector<Vec2>{{0, 0}, {1280, 0}, {0, 720}, {1280, 720}}));
}

}  // namespace
}  // namespace physics_test
