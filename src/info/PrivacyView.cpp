/*
 * Asks for consent to the privacy policy in one edition and starts the promotion syncs once that
 * is settled. Start filters by edition and language, and Ask shows the view unless an answer is
 * already stored. While the question is up, game time stands still; agreeing stores the answer,
 * restores time and starts the syncs, and refusing quits.
 */
#include "src/info/PrivacyView.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/BuildSettings.h"
#include "src/info/InfoScreen.h"
#include "src/info/PromotionStart.h"
#include "src/services/MgrLanguage.h"
#include "src/services/MgrTool.h"

namespace game {

void PrivacyView::Start() {
  if (m_View) m_View->SetActive(false);
  App* app = App::Instance();
  if (!app || app->m_ExportType != ExportType::HuaWeiFree) return;
  MgrLanguage* language = App::Language();
  const LanguageType current = language ? language->Current() : LanguageType::English;
  MgrTool* tool = App::Tool();
  if (!tool) return;
  engine::Ref<PrivacyView> self(this);
  // Only the two Chinese variants lead to the question; any other language goes straight to the
  // syncs after its own delay.
  if (current != LanguageType::Chinese && current != LanguageType::ChineseTraditional) {
    tool->DelayCall(kOtherLanguageDelay, [self] {
      if (!self) return;
      self->log().Info("其他语言");
      info::StartPromotionSyncs(self->runtime());
    });
    return;
  }
  tool->DelayCall(kAskDelay, [self] {
    if (self) self->Ask();
  });
}

void PrivacyView::Ask() {
  auto* settings = runtime().Get<engine::Settings>();
  // The presence of the key is what counts, not its value, so whatever is stored there keeps the
  // question from coming up again.
  if ((settings && settings->HasKey(kKey)) || !m_View) {
    info::StartPromotionSyncs(runtime());
    return;
  }
  m_View->SetActive(true);
  // Stops everything that runs on scaled time behind the question. From here on, only OnAgree sets
  // it back.
  runtime().time.timeScale = 0;
  engine::Ref<PrivacyView> self(this);
  if (m_Agree)
    engine::UIEventListener::Get(*m_Agree)->onClick += [self](engine::Object*) {
      if (self) self->OnAgree();
    };
  if (m_Refuse)
    engine::UIEventListener::Get(*m_Refuse)->onClick += [self](engine::Object*) {
      if (self) self->OnRefuse();
    };
  if (m_Url)
    engine::UIEventListener::Get(*m_Url)->onClick += [self](engine::Object*) {
      if (self) self->OnLink();
    };
}

void PrivacyView::OnAgree() {
  log().Info("同意");
  // Both buttons are disconnected first, so that a tap during the closing delay can neither agree
  // twice nor quit after the consent is stored.
  if (m_Refuse) engine::UIEventListener::ClearClick(*m_Refuse);
  if (m_Agree) engine::UIEventListener::ClearClick(*m_Agree);
  if (auto* settings = runtime().Get<engine::Settings>()) settings->SetString(kKey, "true");
  MgrTool* tool = App::Tool();
  if (!tool) return;
  tool->ShakeNormal(m_Agree.get(), 0, true);
  engine::Ref<PrivacyView> self(this);
  // The time scale is still 0 at this point, and a delay counted in game time would never end;
  // hence the final argument true.
  tool->DelayCall(
      kAgreeDelay,
      [self] {
        if (!self) return;
        self->runtime().time.timeScale = 1;
        info::StartPromotionSyncs(self->runtime());
        self->world().Destroy(&self->object());
      },
      true);
}

void PrivacyView::OnRefuse() {
  log().Info("拒绝");
  // Nothing is stored on a refusal, so the question comes up again at the next start.
  if (auto* app = runtime().Get<engine::Application>()) app->Quit();
}

void PrivacyView::OnLink() {
  log().Info("跳转");
  // The one link that leaves without the gate: the policy is read before anything is agreed.
  info::OpenUrl(runtime(), m_url);
}

}  // namespace game
