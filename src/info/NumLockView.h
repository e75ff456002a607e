#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UIWidgets.h"

namespace engine {
class Animator;
}

namespace game {

/// The grown-up's gate in front of everything that leaves the game: a sum of two small numbers
/// and three answer buttons. The right answer flies into the question's slot and the pass
/// action runs once; a wrong one shakes the card and brings a new question, so tapping every
/// button in turn is no way through. Everything runs on real time: the gate often opens over
/// a paused screen.
class NumLockView : public engine::Behaviour {
 public:
  /// The gate's layout: the answer slot's rules hold for exactly this many buttons.
  static constexpr int kAnswers = 3;
  /// Real seconds from the right answer's release to the pass, and to the view's end.
  static constexpr float kPassDelay = 0.5f;
  static constexpr float kEndDelay = 0.6f;
  /// Real seconds from the close press to the gate's end (the button's shake shows first).
  static constexpr float kCloseDelay = 0.6f;
  static constexpr float kFlySeconds = 0.3f;
  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kPopFactor = 1.2f;

  void Fields(engine::FieldVisitor& v) {
    v("_Close", m_Close);
    v("_AddNum1", m_AddNum1);
    v("_AddNum2", m_AddNum2);
    v("_QuePos", m_QuePos);
    v("_HiEn", m_HiEn);
    v("_HiCn", m_HiCn);
    v("_HiCnTr", m_HiCnTr);
    v("_HiKo", m_HiKo);
    v("_HiJa", m_HiJa);
    v("_HiRussian", m_HiRussian);
    v("_HiSpanish", m_HiSpanish);
    v("_HiFrench", m_HiFrench);
    v("_HiGerman", m_HiGerman);
    v("_Hidanish", m_Hidanish);
    v("_Anses", m_Anses);
    v("_AnsNums", m_AnsNums);
  }
  void Start() override;

  /// Stores the actions of a pass and of a close; either may be empty.
  void SetGateActions(std::function<void()> pass, std::function<void()> cancel);
  /// A new sum on the labels: addends 1..5 and 1..4, two other numbers 1..9, all three apart.
  void MakeQuestion();
  void OnAnswerPress(engine::Object* button, bool pressed);
  void OnClosePress(engine::Object* button, bool pressed);
  /// Scales `button` up by `factor` over `duration` and 0.1 s later back to its rest scale.
  void PressPop(engine::Object* button, float duration, float factor);
  void PassGate();
  void CancelGate();

  int rightSlot() const { return right_; }
  int addend1() const { return a_; }
  int addend2() const { return b_; }
  /// The number shown on each answer button, in button order.
  std::vector<int> answers() const { return answers_; }
  /// Whether the gate still takes answers (not passing, closing or broken).
  bool open() const { return state_ == State::Open; }

  engine::Ref<engine::Object> m_Close;
  engine::Ref<engine::UILabel> m_AddNum1, m_AddNum2;
  engine::Ref<engine::Object> m_QuePos;
  engine::Ref<engine::Object> m_HiEn, m_HiCn;
  /// Present on the template, never switched by the gate.
  engine::Ref<engine::Object> m_HiCnTr, m_HiKo, m_HiJa, m_HiRussian, m_HiSpanish, m_HiFrench,
      m_HiGerman, m_Hidanish;
  std::vector<engine::Ref<engine::Object>> m_Anses;
  std::vector<engine::Ref<engine::UILabel>> m_AnsNums;

 private:
  enum class State { Open, Passing, Closing, Broken };

  bool WellFormed() const;
  /// A question other than the one shown.
  void NewQuestion();
  int SlotOf(const engine::Object* button) const;
  void Shake();
  void DetachHandlers();
  void After(float seconds, std::function<void()> action);

  std::function<void()> pass_, cancel_;
  State state_ = State::Open;
  int a_ = 0, b_ = 0, right_ = 0;
  std::vector<int> answers_;
  /// The button pressed while it held the sum: only its release passes, so a question that
  /// changes under a finger never lets a wrong press through.
  engine::Ref<engine::Object> armed_;
  engine::Vec3 baseScale_{0, 0, 0};
  engine::Ref<engine::Animator> animator_;
};

}  // namespace game
