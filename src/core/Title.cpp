/*
 * Runs the title screen from Start: the lettering, the music and the opening move begin at once,
 * while the loop of moves waits for a delayed call. The button's handler leads to OnPress, which
 * uses pressed_ to let one press through and then loads the select map. The delayed call and the
 * handler reach the title through a Ref, as it may be gone by then.
 */
#include "src/core/Title.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/SceneNames.h"
#include "src/level/MgrLevel.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrLanguage.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void Title::Start() {
  ShowLettering();
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kFunnyStoryLoop12, true, 1, 1);
  if (_sA) _sA->SetAnimation(0, kOpening, false);
  engine::Ref<Title> self(this);
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(kLoopDelay, [self] {
      // After 3.3 s the title may also be switched off; the loop then does not start.
      if (Title* title = self.get(); title && title->isActiveAndEnabled())
        title->StartRoutine(title->Loop());
    });
  if (m_Button)
    engine::UIEventListener::Get(*m_Button)->onPress.Add([self](engine::Object*, bool down) {
      if (Title* title = self.get()) title->OnPress(down);
    });
}

void Title::ShowLettering() {
  MgrLanguage* language = App::Language();
  // Without a language service the English lettering is shown.
  const bool chinese = language && language->Current() == LanguageType::Chinese;
  engine::SkeletonAnimation* lettering = chinese ? m_ChineseTitle.get() : m_EnglishTitle.get();
  if (!lettering) return;
  lettering->transform().SetLocalPosition({0, 0, 0});
  lettering->object().SetActive(true);
  const auto& names = chinese ? kChineseLettering : kEnglishLettering;
  lettering->SetAnimation(0, names[0], false);
  // Queued on the same track, so the still pose follows the entrance instead of replacing it.
  lettering->AddAnimation(0, names[1], false);
}

engine::Routine Title::Loop() {
  for (;;) {
    for (const char* move : kLoop) {
      // Set to repeat, so a move shorter than stepTime fills its turn. At 3.33 s each, the six
      // moves take 19.98 s a round.
      if (_sA) _sA->SetAnimation(0, move, true);
      co_await engine::Wait(stepTime);
    }
  }
}

void Title::OnPress(bool down) {
  // A press and its release both come here; only the press counts, and only the first.
  if (!down || pressed_ || !m_Button) return;
  pressed_ = true;
  for (engine::Collider2D* collider : m_Button->GetComponents<engine::Collider2D>())
    collider->SetEnabled(false);
  if (MgrTool* tool = App::Tool()) tool->ShakeStrong(m_Button.get(), 0, false);
  if (MgrLevel* level = App::Level())
    level->LoadScene(SceneName::kSelectMap, 1.1f, SceneLoadMode::LoadingCacheStreamFadeAsync);
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kIndexPlay, false, 1, 1);
}

}  // namespace game
