/*
 * Runs a two-button question over the paused game. Start picks the picture for the language, stops
 * game time and hooks up both buttons. A click gives its feedback at once and leaves the real work
 * to a delayed call, which restores game time and destroys the view, asking for the target scene
 * in between when the player leaves.
 */
#include "src/core/ConfirmView.h"

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/level/MgrLevel.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrLanguage.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void ConfirmView::Start() {
  MgrLanguage* language = App::Language();
  // Without a language manager, or in any language but Chinese, the English picture shows.
  const bool chinese = language && language->Current() == LanguageType::Chinese;
  if (m_Chinese) m_Chinese->SetActive(chinese);
  if (m_English) m_English->SetActive(!chinese);
  runtime().time.timeScale = 0;  // the episode stands still while the question is open

  // The handlers test this Ref on each click, so one that outlives the view does nothing.
  engine::Ref<ConfirmView> self(this);
  if (m_closeButton)
    engine::UIEventListener::Get(*m_closeButton)->onClick += [self](engine::Object*) {
      if (self) self->OnCloseClick();
    };
  if (m_trueButton)
    engine::UIEventListener::Get(*m_trueButton)->onClick += [self](engine::Object*) {
      if (self) self->OnTrueClick();
    };
}

void ConfirmView::Press(engine::Object& button) {
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kButtonPress, 1, 1);
  if (MgrTool* tool = App::Tool()) tool->ShakeNormal(&button, 0, true);
  engine::UIEventListener::ClearClick(button);
}

void ConfirmView::OnCloseClick() {
  if (!m_closeButton) return;
  Press(*m_closeButton);
  engine::Ref<engine::Object> view(&object());
  engine::Runtime* rt = &runtime();
  // The delay counts real time, as game time stands still here. The call captures no `this`, so
  // game time resumes even if the view is already gone.
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(
        kActDelay,
        [view, rt] {
          rt->time.timeScale = 1;
          if (view) rt->world().Destroy(view.get());
        },
        true);
}

void ConfirmView::OnTrueClick() {
  if (!m_trueButton) return;
  Press(*m_trueButton);
  engine::Ref<engine::Object> view(&object());
  engine::Runtime* rt = &runtime();
  // Copied now, because the view may be destroyed before the delayed call needs it.
  const std::string target = m_BackLevelName;
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(
        kActDelay,
        [view, rt, target] {
          rt->time.timeScale = 1;
          if (MgrLevel* level = App::Level())
            level->LoadScene(target, 0, SceneLoadMode::LoadingCacheStreamFadeAsync);
          if (view) rt->world().Destroy(view.get());
        },
        true);
}

}  // namespace game
