// Seeded random touches: the same seed plays the same touches, every kind of gesture comes,
// each finger goes down and up in order and stays on the screen, back presses pair, and a
// finger still down when the touches stop is lifted.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/RandomTouches.h"
#include "engine/testing/Sim.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::FingerEvent;
using engine::FingerPhase;
using engine::Input;
using engine::KeyEvent;
using engine::RandomTouches;

/// What reached the input, frame by frame.
struct Heard {
  // Finger events take the count while the step is running, keys just after it.
  std::int64_t frame;
  // Tells which kind of entry this is. For a key, the finger and key parts stay at their defaults:
  // the entry itself stands for the press.
  bool isKey;
  FingerEvent finger;
  KeyEvent key;
};

// A simulation with random touches attached and a log of what came through. The order of members
// matters: input refers into sim, so sim must be built first, and touches goes before sim does.
// The listener holds this, so a run must stay where it was built.
struct TouchRun {
  engine::testing::Sim sim;
  Input& input;
  RandomTouches touches;
  std::vector<Heard> heard;

  explicit TouchRun(std::uint64_t seed, int width = 1280, int height = 720)
      : sim({.screenWidth = width, .screenHeight = height}),
        input(sim.services().input()),
        touches(seed) {
    // Added before the touches are attached, so that the first one is heard as well.
    input.onFinger.Add([this](const FingerEvent& e) {
      heard.push_back({sim.time().frameCount, false, e, {}});
    });
    touches.Attach(input, sim.time());
  }
  /// Keys have no listener list: the back key is read after each frame.
  void Run(double seconds) {
    // Adds up simulated time, not real time, so two runs with the same frame time and length take
    // the same number of steps.
    for (double t = 0; t < seconds; t += sim.frameTime()) {
      sim.Step();
      // Read straight after each step because the key shows as down for one frame only.
      if (input.GetBackKeyDown()) heard.push_back({sim.time().frameCount, true, {}, {}});
    }
  }
};

// Compares length first, so that one index fits both lists. Keys are compared by frame alone,
// fingers also by id, phase and exact position.
bool SameTouches(const std::vector<Heard>& a, const std::vector<Heard>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].frame != b[i].frame || a[i].isKey != b[i].isKey) return false;
    if (!a[i].isKey &&
        (a[i].finger.id != b[i].finger.id || a[i].finger.position != b[i].finger.position ||
         a[i].finger.phase != b[i].finger.phase))
      return false;
  }
  return true;
}

TEST(RandomTouches, TheSameSeedPlaysTheSameTouchesAnotherSeedOthers) {
  TouchRun a(7), b(7), c(8);
  a.Run(60);
  b.Run(60);
  c.Run(60);
  // Two empty lists would count as the same, so there must be plenty of touches before the
  // comparison means anything.
  ASSERT_GT(a.heard.size(), 100u);
  EXPECT_TRUE(SameTouches(a.heard, b.heard));
  EXPECT_FALSE(SameTouches(a.heard, c.heard));
  EXPECT_EQ(a.touches.counts(), b.touches.counts());
}

TEST(RandomTouches, EveryKindOfGestureComesInAFewMinutes) {
  TouchRun run(3);
  run.Run(300);
  const auto& counts = run.touches.counts();
  // In the order of the Gesture values, since one index reads both this list and the counts.
  const char* names[] = {"tap", "hold", "swipe", "two fingers", "back", "pause"};
  for (std::size_t i = 0; i < RandomTouches::kGestureCount; ++i)
    EXPECT_GT(counts[i], 0u) << names[i];
  EXPECT_GT(counts[static_cast<int>(RandomTouches::Gesture::Tap)],
            counts[static_cast<int>(RandomTouches::Gesture::Back)]);
  std::uint32_t sum = 0;
  for (auto n : counts) sum += n;
  EXPECT_EQ(run.touches.total(), sum);
  // Two fingers are down together at times: the second touch goes down while the first is.
  std::map<int, bool> down;
  bool together = false;
  for (const Heard& h : run.heard) {
    if (h.isKey) continue;
    // Reading down[1] for a finger not yet seen inserts false, so it counts as up.
    if (h.finger.phase == FingerPhase::Down && h.finger.id == 2 && down[1]) together = true;
    down[h.finger.id] = h.finger.phase != FingerPhase::Up;
  }
  EXPECT_TRUE(together);
}

struct ScreenCase {
  std::string name;
  int width, height;
};
// Found by GoogleTest through the namespace of ScreenCase, so a failing case is printed by its
// name.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class RandomTouchesOnScreens : public ::testing::TestWithParam<ScreenCase> {};

// Replays the log against one flag per finger: a down needs the flag clear, a move or an up needs
// it set. A finger still down when the run ends is allowed.
TEST_P(RandomTouchesOnScreens, FingersGoDownAndUpInOrderOnTheScreen) {
  const ScreenCase& screen = GetParam();
  TouchRun run(11, screen.width, screen.height);
  run.Run(240);
  std::map<int, bool> down;
  std::size_t corners = 0, downs = 0;
  for (const Heard& h : run.heard) {
    if (h.isKey) continue;
    const FingerEvent& e = h.finger;
    ASSERT_GE(e.position.x, 0);
    ASSERT_LE(e.position.x, screen.width);
    ASSERT_GE(e.position.y, 0);
    ASSERT_LE(e.position.y, screen.height);
    ASSERT_TRUE(e.id >= 0 && e.id <= 2) << e.id;
    if (e.phase == FingerPhase::Down) {
      ASSERT_FALSE(down[e.id]) << "finger " << e.id << " down twice at frame " << h.frame;
      down[e.id] = true;
      ++downs;
      // On 1280x720 a corner means x below 192 or above 1088 together with y below 144 or above
      // 576. The four corners cover 0.3 * 0.4 = 12% of the screen, less than the sixth asked for
      // below, so evenly spread touches would fall short on average.
      const bool nearX = e.position.x < 0.15f * screen.width || e.position.x > 0.85f * screen.width;
      const bool nearY = e.position.y < 0.2f * screen.height || e.position.y > 0.8f * screen.height;
      corners += nearX && nearY ? 1 : 0;
    } else {
      ASSERT_TRUE(down[e.id]) << "finger " << e.id << " moved or lifted while up at frame "
                              << h.frame;
      if (e.phase == FingerPhase::Up) down[e.id] = false;
    }
  }
  ASSERT_GT(downs, 50u);
  // A quarter aim at the corners (where the buttons are), besides those that land there anyway.
  EXPECT_GT(corners * 6, downs);
}

INSTANTIATE_TEST_SUITE_P(Screens, RandomTouchesOnScreens,
                         ::testing::Values(ScreenCase{"16 by 9", 1280, 720},
                                           ScreenCase{"4 by 3", 1024, 768},
                                           ScreenCase{"small", 320, 200}),
                         testsupport::ByName{});

TEST(RandomTouches, BackPressesComeAsKeyDownsAndTheFilterTurnsThemIntoTaps) {
  TouchRun free(5);
  free.Run(300);
  const auto back = static_cast<int>(RandomTouches::Gesture::Back);
  std::size_t keyDowns = 0;
  for (const Heard& h : free.heard) keyDowns += h.isKey ? 1 : 0;
  EXPECT_GT(free.touches.counts()[back], 0u);
  // Run logs at most one press per frame, so the counts agree only if each press has a frame to
  // itself.
  EXPECT_EQ(keyDowns, free.touches.counts()[back]);

  TouchRun kept(5);
  int asked = 0;
  // Refuses every back press; asked proves that the question was put at all, as otherwise the zero
  // count below would prove nothing.
  kept.touches.SetBackAllowed([&asked] {
    ++asked;
    return false;
  });
  kept.Run(300);
  EXPECT_GT(asked, 0);
  EXPECT_EQ(kept.touches.counts()[back], 0u);
  for (const Heard& h : kept.heard) EXPECT_FALSE(h.isKey) << "back pressed at frame " << h.frame;
}

TEST(RandomTouches, AFingerStillDownWhenTheTouchesStopIsLifted) {
  // Stopped at every frame of the first seconds in turn, one of them lands inside a gesture.
  bool liftedOne = false;
  // Tries 1, 8, 15 and so on up to 176 frames, and ends at the first stop that caught a finger
  // down. The seed is the same each time, so each try cuts the same touches a little later.
  for (int frames = 1; frames < 180 && !liftedOne; frames += 7) {
    TouchRun run(21);
    run.sim.Step(frames);
    const bool wasDown =
        !run.input.fingers().empty() && run.input.fingers().back().phase != FingerPhase::Up;
    run.touches.Detach();
    EXPECT_FALSE(run.touches.attached());
    // One step delivers the lift, the next takes the lifted finger off the list.
    run.sim.Step(2);
    EXPECT_TRUE(run.input.fingers().empty()) << "after " << frames << " frames";
    liftedOne = liftedOne || wasDown;
    // Counted after the lift has been heard, so that the closing up is not mistaken for a late
    // touch.
    const std::size_t heard = run.heard.size();
    run.sim.Step(120);
    EXPECT_EQ(run.heard.size(), heard) << "touches after Detach";
  }
  // Without this the test could pass with no stop ever landing inside a gesture.
  EXPECT_TRUE(liftedOne);
}

}  // namespace
