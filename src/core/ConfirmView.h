#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "src/core/SceneNames.h"

namespace game {

/// The leave-the-episode confirmation: pauses the game (time scale 0) while it is open. One
/// button goes on playing, the other leaves for `_BackLevelName`; each acts 0.6 s of real time
/// after its click and takes its handlers away at once, so a second click does nothing.
class ConfirmView : public engine::Behaviour {
 public:
  /// Real seconds between a click and its action: the button's shake shows first.
  static constexpr float kActDelay = 0.6f;

  void Fields(engine::FieldVisitor& v) {
    v("_Chinese", m_Chinese);
    v("_English", m_English);
    v("_Japanese", m_Japanese);
    v("_Korean", m_Korean);
    v("_ChineseTr", m_ChineseTr);
    v("_Russian", m_Russian);
    v("_Spanish", m_Spanish);
    v("_French", m_French);
    v("_German", m_German);
    v("_Danish", m_Danish);
    v("closeButton", m_closeButton);
    v("trueButton", m_trueButton);
    v("_BackLevelName", m_BackLevelName);
  }
  void Start() override;

  void OnCloseClick();
  void OnTrueClick();

  engine::Ref<engine::Object> m_Chinese, m_English;
  /// Present in the template, never switched by the view.
  engine::Ref<engine::Object> m_Japanese, m_Korean, m_ChineseTr, m_Russian, m_Spanish, m_French,
      m_German, m_Danish;
  engine::Ref<engine::Object> m_closeButton, m_trueButton;
  std::string m_BackLevelName = SceneName::kTitle;

 private:
  /// The click feedback, and the button's handlers gone.
  void Press(engine::Object& button);
};

}  // namespace game
