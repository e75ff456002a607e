// The grown-up's gate with the game's built template: its sums, its answers, its close button
// over a paused screen, one pass however often the right answer is released, a new question
// after a wrong one, the back key, and a broken template that never lets anything through.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ChainGame.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/QuitApp.h"
#include "src/info/NumLockView.h"
#include "src/services/MgrPrefab.h"

namespace {

using game::NumLockView;
using gametest::Chain;

// The macro expands to a bare if around GTEST_SKIP, which returns from the function it stands in.
// It therefore belongs directly in a test body, before anything that needs the content; inside a
// helper it would end only the helper. The caller supplies the closing semicolon.
#define REQUIRE_BUILT_CONTENT()                             \
  if (!gametest::BuiltContent())                            \
  GTEST_SKIP() << "the game's content is not built (ninja " \
                  "rex_data)"

// Searches the world afresh on each call, so null means that no gate is left. Tests ask this after
// a gate should have ended, because the pointer from Open must not be used by then.
NumLockView* Gate(Chain& c) { return c.sim().world().FindObjectOfType<NumLockView>(true); }

// Opens the gate over an empty screen and lets it start; `passes` counts the pass action.
NumLockView* Open(Chain& c, int* passes) {
  game::MgrPrefab* prefab = game::App::Prefab();
  if (!prefab) return nullptr;
  // The action holds only the counter's address, so the counter must stay alive for as long as the
  // gate may still call it.
  engine::Object* view = prefab->OpenNumLock([passes] { ++*passes; });
  if (!view) return nullptr;
  // One step lets the gate start. A test that has to change the gate before its start cannot use
  // this helper and opens the gate itself.
  c.sim().Step();
  return view->GetComponent<NumLockView>();
}

// Invokes the button's press event directly, true for the finger going down and false for its
// release. No touch position is involved, so these tests do not depend on the layout.
void Press(engine::Object* button, bool down) {
  engine::UIEventListener::Get(*button)->onPress.Invoke(button, down);
}
// Press and release happen with no simulation step between them.
void Tap(engine::Object* button) {
  Press(button, true);
  Press(button, false);
}

// The slot is read at the moment of the call. After a new question the same call may give another
// button, so a test that follows one button keeps the object.
engine::Object* RightButton(NumLockView& gate) { return gate.m_Anses[gate.rightSlot()].get(); }
// Takes the slot after the right one, wrapping at the end: with three answers, slot 2 gives (2 +
// 1) % 3 = 0. An offset of one can never land on the right slot again.
engine::Object* WrongButton(NumLockView& gate) {
  return gate.m_Anses[(gate.rightSlot() + 1) % NumLockView::kAnswers].get();
}

TEST(NumLock, EveryQuestionIsASmallSumWithThreeDifferentAnswers) {
  REQUIRE_BUILT_CONTENT();
  Chain c;
  int passes = 0;
  NumLockView* gate = Open(c, &passes);
  ASSERT_NE(gate, nullptr);
  std::set<int> sums;
  for (int i = 0; i < 2000; ++i) {
    gate->MakeQuestion();
    const int sum = gate->addend1() + gate->addend2();
    ASSERT_GE(gate->addend1(), 1);
    ASSERT_LE(gate->addend1(), 5);
    ASSERT_GE(gate->addend2(), 1);
    ASSERT_LE(gate->addend2(), 4);
    sums.insert(sum);
    const std::vector<int> shown = gate->answers();
    ASSERT_EQ(shown.size(), 3u);
    // A set drops duplicates, so a size of 3 means that no two answers are equal.
    ASSERT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 3u) << "three different numbers";
    ASSERT_EQ(std::count(shown.begin(), shown.end(), sum), 1) << "the sum on exactly one";
    ASSERT_EQ(shown[gate->rightSlot()], sum);
    for (int n : shown) {
      ASSERT_GE(n, 1);
      ASSERT_LE(n, 9);
    }
    // What the labels show is what the gate checks.
    for (int k = 0; k < 3; ++k) ASSERT_EQ(gate->m_AnsNums[k]->text, std::to_string(shown[k]));
    ASSERT_EQ(gate->m_AddNum1->text, std::to_string(gate->addend1()));
  }
  // Only 1 + 1 makes 2 and only 5 + 4 makes 9, so seeing both sums shows that each addend reached
  // both ends of its range.
  EXPECT_EQ(*sums.begin(), 2);
  EXPECT_EQ(*sums.rbegin(), 9);
  EXPECT_EQ(passes, 0);
}

TEST(NumLock, TheQuestionsComeFromTheRunsSeededRandomSource) {
  REQUIRE_BUILT_CONTENT();
  // Each call builds its own Chain, so the random source begins again from the same state. Reusing
  // one Chain would continue the sequence instead of repeating it.
  auto questions = [] {
    Chain c;
    int passes = 0;
    NumLockView* gate = Open(c, &passes);
    std::vector<int> seen;
    // A fatal assertion cannot be used in a lambda that returns a value, so a missing gate just
    // leaves the list empty and the size check below fails.
    for (int i = 0; gate && i < 20; ++i) {
      gate->MakeQuestion();
      // Packs a question into one number: 3 + 4 with the right answer in slot 2 becomes 342. Every
      // part is below 10, so two different questions cannot give the same number.
      seen.push_back(gate->addend1() * 100 + gate->addend2() * 10 + gate->rightSlot());
    }
    return seen;
  };
  const std::vector<int> first = questions();
  ASSERT_EQ(first.size(), 20u);
  EXPECT_EQ(first, questions());
}

TEST(NumLock, TheRightAnswerPassesOnceHalfASecondAfterItsReleaseWhilePaused) {
  REQUIRE_BUILT_CONTENT();
  Chain c;
  int passes = 0;
  NumLockView* gate = Open(c, &passes);
  ASSERT_NE(gate, nullptr);
  c.sim().time().timeScale = 0;  // the gate often opens over a paused screen
  engine::Object* right = RightButton(*gate);
  Tap(right);
  // 0.4 s here and 0.15 s below make 0.55 s, which lies between the pass at 0.5 s and the gate's
  // end at 0.6 s.
  c.sim().RunFor(0.4);
  EXPECT_EQ(passes, 0) << "not before 0.5 s";
  // A second release of the same button, and a press of the close, inside the 0.6 s.
  Tap(right);
  Press(gate->m_Close.get(), true);
  c.sim().RunFor(0.15);
  EXPECT_EQ(passes, 1);
  // Runs well past 0.9 s, when a pass counted from the second release at 0.4 s would have come.
  c.sim().RunFor(1);
  EXPECT_EQ(passes, 1) << "two releases, one store page";
  EXPECT_EQ(Gate(c), nullptr) << "the gate ends 0.6 s after the release";
}

TEST(NumLock, AWrongAnswerShakesAndBringsANewQuestion) {
  REQUIRE_BUILT_CONTENT();
  Chain c;
  int passes = 0;
  NumLockView* gate = Open(c, &passes);
  ASSERT_NE(gate, nullptr);
  for (int round = 0; round < 50; ++round) {
    const std::vector<int> before = gate->answers();
    const int a = gate->addend1(), b = gate->addend2(), slot = gate->rightSlot();
    // The button is picked before the press, because the press changes the question. The release
    // below must go to this same object, whichever answer it shows by then.
    engine::Object* wrong = WrongButton(*gate);
    Press(wrong, true);
    EXPECT_TRUE(a != gate->addend1() || b != gate->addend2() || slot != gate->rightSlot())
        << "round " << round;
    // Its release never passes, even when the new question put the sum under the finger.
    Press(wrong, false);
    // Longer than the 0.6 s a passed gate takes to end, so a pass started by mistake would show in
    // this round.
    c.sim().RunFor(0.7);
    ASSERT_EQ(passes, 0) << "round " << round;
    ASSERT_NE(Gate(c), nullptr);
  }
}

TEST(NumLock, TappingEveryButtonInTurnIsNoWayThrough) {
  REQUIRE_BUILT_CONTENT();
  int passedAtOnce = 0;
  // The limit below is 30 * 2 / 3 = 20, so at most 19 of the 30 gates may pass.
  constexpr int kTries = 30;
  for (int seed = 1; seed <= kTries; ++seed) {
    Chain c;
    // A seed for each try gives different questions from try to try and the same result on every
    // run of the test.
    c.sim().runtime().random.Seed(seed);
    int passes = 0;
    NumLockView* gate = Open(c, &passes);
    ASSERT_NE(gate, nullptr);
    // A wrong tap brings a new question, so the next button is tried against that one. The loop
    // stops as soon as the gate is no longer open.
    for (int k = 0; k < 3 && gate->open(); ++k) Tap(gate->m_Anses[k].get());
    c.sim().RunFor(0.7);
    passedAtOnce += passes;
  }
  // With a question that stayed, all 30 would pass.
  EXPECT_LT(passedAtOnce, kTries * 2 / 3) << passedAtOnce << " of " << kTries;
}

TEST(NumLock, TheCloseButtonEndsTheGateOverAPausedScreenWithoutPassing) {
  REQUIRE_BUILT_CONTENT();
  Chain c;
  int passes = 0;
  NumLockView* gate = Open(c, &passes);
  ASSERT_NE(gate, nullptr);
  c.sim().time().timeScale = 0;
  Press(gate->m_Close.get(), true);
  Tap(RightButton(*gate));  // too late: the gate is closing
  c.sim().RunFor(1);
  EXPECT_EQ(Gate(c), nullptr) << "the close waits on real time";
  EXPECT_EQ(passes, 0);
}

TEST(NumLock, RealTouchesThroughTheTemplateReachItsButtons) {
  REQUIRE_BUILT_CONTENT();
  Chain c;
  int passes = 0;
  NumLockView* gate = Open(c, &passes);
  ASSERT_NE(gate, nullptr);
  c.sim().Step(2);
  // The name is copied into a string of its own, so it does not depend on the button, which is
  // gone once the gate ends.
  const std::string right = RightButton(*gate)->name();
  c.TapObject(right, 1);
  c.sim().RunFor(1);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(Gate(c), nullptr);
  EXPECT_EQ(c.sim().CountLogged(engine::LogType::Error), 0u);
}

TEST(NumLock, TheBackKeyClosesTheGateFirst) {
  REQUIRE_BUILT_CONTENT();
  Chain c;
  // The back key needs a QuitApp in the world, so the test adds one on a plain object.
  engine::Object* holder = c.sim().CreateObject("Back");
  holder->AddComponent<game::QuitApp>();
  int passes = 0;
  NumLockView* gate = Open(c, &passes);
  ASSERT_NE(gate, nullptr);
  c.Back();
  c.sim().Step();
  EXPECT_EQ(Gate(c), nullptr);
  EXPECT_EQ(passes, 0);
  EXPECT_FALSE(c.level().loading()) << "the press closed the gate and left the scene alone";
}

TEST(NumLock, AGateWithoutExactlyThreeAnswersNeverOpens) {
  REQUIRE_BUILT_CONTENT();
  Chain c;
  game::MgrPrefab* prefab = game::App::Prefab();
  ASSERT_NE(prefab, nullptr);
  int passes = 0;
  // Opened without the helper above, whose step would start the gate before its answers could be
  // cut down.
  engine::Object* view = prefab->OpenNumLock([&] { ++passes; });
  ASSERT_NE(view, nullptr);
  auto* gate = view->GetComponent<NumLockView>();
  // Keeps hold of the button that is about to leave the list, so that it can still be tapped. It
  // is checked before the tap because the refused gate may have taken it along.
  engine::Ref<engine::Object> kept = gate->m_Anses[0];
  gate->m_Anses.pop_back();  // before it starts: a template with two buttons
  c.sim().Step();
  if (kept) Tap(kept.get());
  c.sim().RunFor(1);
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(Gate(c), nullptr);
  // Exactly one error: the broken template is reported, and not again on later frames.
  EXPECT_EQ(c.sim().CountLogged(engine::LogType::Error), 1u);
}

}  // namespace
