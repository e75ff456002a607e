#pragma once

#include <array>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// The title screen: the lettering in the player's language, the title music, the T-Rex's
/// loop of moves and the start button, which acts on its first press only.
class Title : public engine::Behaviour {
 public:
  /// The T-Rex's moves after its opening claw swipe, each held for the step time.
  static constexpr std::array<const char*, 6> kLoop = {"dong+zhuan5", "dong+zhuan2", "dong+zhuan5",
                                                       "dong+zhuan3", "dong+zhuan5", "dong+zhuan4"};
  static constexpr const char* kOpening = "dong+zhuazi";
  /// The lettering's entrance, then its still pose, in each language.
  static constexpr const char* kChineseLettering[] = {"zhongwenchuxian", "zhongwen"};
  static constexpr const char* kEnglishLettering[] = {"yinwenchuxian", "yinwen"};
  /// Seconds after the start when the loop begins.
  static constexpr float kLoopDelay = 3.3f;

  engine::Ref<engine::SkeletonAnimation> _sA;
  engine::Ref<engine::SkeletonAnimation> m_ChineseTitle;
  engine::Ref<engine::SkeletonAnimation> m_EnglishTitle;
  engine::Ref<engine::Object> m_Button;
  /// Seconds each move of the loop is held.
  float stepTime = 3.33f;

  void Fields(engine::FieldVisitor& v) {
    v("_sA", _sA);
    v("_ChineseTitle", m_ChineseTitle);
    v("_EnglishTitle", m_EnglishTitle);
    v("m_Button", m_Button);
  }
  void Start() override;

  bool pressed() const { return pressed_; }

 private:
  void ShowLettering();
  engine::Routine Loop();
  void OnPress(bool down);

  bool pressed_ = false;
};

}  // namespace game
