#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Tweeners.h"
#include "engine/ui/UIWidgets.h"

namespace game {

/// The promotion button of the menu screens: shows the title picture of one of the maker's
/// other apps (fetching the wall configuration first), in loop mode sliding out and in again
/// with a new choice every 5.6 s, and opens the promotion wall when tapped. Without network it
/// takes itself away.
class AdButton : public engine::Behaviour {
 public:
  static constexpr float kShowTime = 5.6f;
  /// Game seconds before a tapped button takes taps again.
  static constexpr float kRearm = 0.3f;

  engine::Ref<engine::UITexture> m_Button;
  engine::Ref<engine::Object> m_Ad;
  engine::Ref<engine::TweenPosition> m_Tween;
  bool m_LoopShow = true;

  void Fields(engine::FieldVisitor& v) {
    v("_Button", m_Button);
    v("_Ad", m_Ad);
    v("_Tween", m_Tween);
    v("_LoopShow", m_LoopShow);
  }
  void Start() override;
  void Update() override;

  void OnButtonTap();
  void HideButton();
  void ShowButton() { isShow_ = true; }
  /// The wall this button opened has closed.
  void WallClosed();

  bool isShow() const { return isShow_; }
  /// The app whose title picture the button shows (0: none).
  int shownApp() const { return shownApp_; }

 private:
  engine::Routine RefreshButton();
  /// The app the button shows, chosen from the shared configuration (building the random
  /// lists in random mode).
  int ChooseApp();

  bool isShow_ = false;
  bool fetchNeeded_ = true;
  bool armed_ = true;
  float cycleTimer_ = 0;
  int shownApp_ = 0;
};

}  // namespace game
