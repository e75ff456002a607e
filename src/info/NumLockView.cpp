/*
 * Runs an arithmetic question as a gate and calls one of two stored actions, depending on how it
 * ends. Start checks the layout, draws a question and attaches the press handlers. From then on
 * the state decides what a press may do: a right answer or a close press moves it out of Open,
 * detaches the handlers and leaves the rest to delayed actions. SetGateActions has to come before
 * Start if a broken layout is to reach the cancel action.
 */
#include "src/info/NumLockView.h"

#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Tweeners.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrLanguage.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

namespace {

// Shorter than kPopSeconds, so the way back begins while the button is still growing: 0.1 s into a
// 0.2 s pop.
constexpr float kPopReturnDelay = 0.1f;

// Both parameters are taken by value because the coroutine outlives the call that starts it; a
// reference to the caller's action would dangle after the wait.
engine::Routine AfterRoutine(float seconds, std::function<void()> action) {
  co_await engine::WaitRealtime(seconds);
  if (action) action();
}

}  // namespace

void NumLockView::SetGateActions(std::function<void()> pass, std::function<void()> cancel) {
  pass_ = std::move(pass);
  cancel_ = std::move(cancel);
}

// Checks for null as well as for the counts, since Start later dereferences each answer button
// without a test of its own.
bool NumLockView::WellFormed() const {
  if (m_Anses.size() != kAnswers || m_AnsNums.size() != kAnswers) return false;
  for (const auto& button : m_Anses)
    if (!button) return false;
  for (const auto& label : m_AnsNums)
    if (!label) return false;
  return true;
}

void NumLockView::Start() {
  // The slot rules place the sum and two other numbers on three buttons: any other layout
  // would leave a label stale or read outside the list, so such a gate never opens.
  if (!WellFormed()) {
    log().Error(engine::Format(
        "NumLockView: the gate needs exactly {0} answer buttons and {0} labels (it has {1} and "
        "{2}); it closes without passing",
        kAnswers, m_Anses.size(), m_AnsNums.size()));
    // The state changes before the cancel action runs, so code called from there already sees
    // open() as false.
    state_ = State::Broken;
    if (cancel_) cancel_();
    world().Destroy(&object());
    return;
  }
  animator_ = object().GetComponentInChildren<engine::Animator>(true);
  MakeQuestion();

  MgrLanguage* language = App::Language();
  const bool chinese = language && language->Current() == LanguageType::Chinese;
  if (m_HiCn) m_HiCn->SetActive(chinese);
  if (m_HiEn) m_HiEn->SetActive(!chinese);

  engine::Ref<NumLockView> self(this);
  if (m_Close)
    engine::UIEventListener::Get(*m_Close)->onPress += [self](engine::Object* o, bool pressed) {
      if (self) self->OnClosePress(o, pressed);
    };
  for (const auto& button : m_Anses)
    engine::UIEventListener::Get(*button)->onPress += [self](engine::Object* o, bool pressed) {
      if (self) self->OnAnswerPress(o, pressed);
    };
}

void NumLockView::MakeQuestion() {
  engine::Random& random = runtime().random;
  // The upper bound is excluded, so the addends are 1..5 and 1..4 and the sum is 2..9. That keeps
  // the sum inside the 1..9 the other numbers are drawn from, and its size alone does not give it
  // away.
  a_ = random.RangeHalfOpen(1, 6);
  b_ = random.RangeHalfOpen(1, 5);
  const int sum = a_ + b_;
  int c = sum;
  while (c == sum) c = random.RangeHalfOpen(1, 10);
  int d = sum;
  while (d == sum || d == c) d = random.RangeHalfOpen(1, 10);
  // Example: addends 3 and 4 make 7, the others are 2 and 9, right_ is 2 and second is 0. The
  // third slot is then 3 - 2 - 0 = 1, and the buttons read 2, 9, 7.
  right_ = random.RangeHalfOpen(0, kAnswers);
  int second = right_;
  while (second == right_) second = random.RangeHalfOpen(0, kAnswers);
  const int third = kAnswers - right_ - second;  // 0 + 1 + 2 = 3

  answers_.assign(kAnswers, 0);
  answers_[right_] = sum;
  answers_[second] = c;
  answers_[third] = d;
  // A press made on the previous question is forgotten, so its release cannot pass the new one.
  armed_ = {};
  if (m_AddNum1) m_AddNum1->text = std::to_string(a_);
  if (m_AddNum2) m_AddNum2->text = std::to_string(b_);
  for (int i = 0; i < kAnswers && i < static_cast<int>(m_AnsNums.size()); ++i)
    if (m_AnsNums[i]) m_AnsNums[i]->text = std::to_string(answers_[i]);
}

void NumLockView::NewQuestion() {
  // Another sum or another slot, so the child sees the question change; a few draws settle it.
  const int a = a_, b = b_, right = right_;
  // One draw repeats both addends and the slot about once in 60 (5 * 4 * 3). The limit keeps the
  // loop finite, and sixteen repeats in a row are practically out of the question.
  for (int tries = 0; tries < 16; ++tries) {
    MakeQuestion();
    if (a_ != a || b_ != b || right_ != right) return;
  }
}

int NumLockView::SlotOf(const engine::Object* button) const {
  for (int i = 0; i < static_cast<int>(m_Anses.size()); ++i)
    if (m_Anses[i].get() == button) return i;
  return -1;
}

void NumLockView::Shake() {
  if (!animator_) return;
  animator_->unscaledTime = true;  // it shakes over a paused game too
  animator_->Play("Shake");
}

void NumLockView::OnAnswerPress(engine::Object* button, bool pressed) {
  if (state_ != State::Open || !button) return;
  const int slot = SlotOf(button);
  if (slot < 0) return;
  if (pressed) {
    PressPop(button, kPopSeconds, kPopFactor);
    // The press only arms the button; the gate passes on the release. The slot is compared before
    // NewQuestion can move the sum elsewhere.
    if (slot == right_) {
      armed_ = button;
      return;
    }
    // A wrong answer costs a new question: trying every button in turn is no way through.
    Shake();
    NewQuestion();
    return;
  }
  // A release counts only on the armed button. After a wrong press armed_ is empty, so that
  // release ends here even if the new question has put the sum under the same finger.
  if (!armed_ || armed_.get() != button) return;

  // The first right release ends the gate: nothing pressed after it passes again.
  state_ = State::Passing;
  DetachHandlers();
  if (m_QuePos) {
    engine::TweenPosition* fly =
        engine::TweenPosition::Begin(*button, kFlySeconds, m_QuePos->transform().localPosition());
    if (fly) fly->ignoreTimeScale = true;
  }
  engine::Ref<NumLockView> self(this);
  // The steps are spaced on purpose: the flight ends at 0.3 s, the pass action runs at 0.5 s and
  // the view is destroyed at 0.6 s, so the view still exists when the action is called.
  After(kPassDelay, [self] {
    if (self) self->PassGate();
  });
  After(kEndDelay, [self] {
    if (self) self->world().Destroy(&self->object());
  });
}

void NumLockView::OnClosePress(engine::Object* button, bool pressed) {
  // Closing works on the press, not on the release. As both endings require State::Open, whichever
  // starts first shuts out the other.
  if (!pressed || state_ != State::Open) return;
  state_ = State::Closing;
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kButtonPress, 1, 1);
  // Real time: a gate opened over a paused screen must still close.
  if (MgrTool* tool = App::Tool()) tool->ShakeNormal(button, 0, true);
  DetachHandlers();
  engine::Ref<NumLockView> self(this);
  After(kCloseDelay, [self] {
    if (self) self->CancelGate();
  });
}

void NumLockView::PressPop(engine::Object* button, float duration, float factor) {
  if (!button) return;
  // Zero means not measured yet. The rest scale is read once, before the first pop, because a
  // press during a running pop would read an enlarged scale and the button would grow with each
  // tap. From a scale of 1 and a factor of 1.2 it goes towards 1.2 and back to 1.
  if (baseScale_ == engine::Vec3{0, 0, 0}) baseScale_ = button->transform().localScale();
  const engine::Vec3 base = baseScale_;
  if (engine::TweenScale* up = engine::TweenScale::Begin(*button, duration, base * factor))
    up->ignoreTimeScale = true;
  engine::Ref<engine::Object> target(button);
  After(kPopReturnDelay, [target, duration, base] {
    if (!target) return;
    if (engine::TweenScale* back = engine::TweenScale::Begin(*target.get(), duration, base))
      back->ignoreTimeScale = true;
  });
}

// Leaves the view alone, since OnAnswerPress has scheduled its end separately; CancelGate, in
// contrast, destroys the view itself.
void NumLockView::PassGate() {
  if (pass_) pass_();
}

void NumLockView::CancelGate() {
  if (cancel_) cancel_();
  DetachHandlers();
  world().Destroy(&object());
}

// Clear empties the whole onPress list of each button, so a handler that other code added there
// goes too.
void NumLockView::DetachHandlers() {
  armed_ = {};
  if (m_Close)
    if (auto* l = m_Close->GetComponent<engine::UIEventListener>()) l->onPress.Clear();
  for (const auto& button : m_Anses)
    if (button)
      if (auto* l = button->GetComponent<engine::UIEventListener>()) l->onPress.Clear();
}

void NumLockView::After(float seconds, std::function<void()> action) {
  StartRoutine(AfterRoutine(seconds, std::move(action)));
}

}  // namespace game
