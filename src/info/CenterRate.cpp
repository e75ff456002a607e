/*
 * Decides at its screen's start whether to ask for a rating and spaces the prompts with a counter
 * kept in the settings. Start reads the counter, shows the prompt when the count is above the
 * threshold, and stores the count raised by one whether or not the prompt came up. The buttons get
 * their handlers only after a delay, and either answer ends in Answered, which overwrites the
 * counter and destroys the prompt.
 */
#include "src/info/CenterRate.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/BuildSettings.h"
#include "src/info/InfoScreen.h"
#include "src/services/MgrLanguage.h"
#include "src/services/MgrTool.h"

namespace game {

namespace {
void SetAllActive(const std::vector<engine::Ref<engine::Object>>& objects, bool active) {
  for (const auto& o : objects)
    if (o) o->SetActive(active);
}
}  // namespace

bool CenterRate::ShowsIn(ExportType edition) {
  return edition != ExportType::GoogleFree && edition != ExportType::GooglePaid &&
         edition != ExportType::ApplePay;
}

void CenterRate::Start() {
  if (m_All) m_All->SetActive(false);
  App* app = App::Instance();
  if (!app || !ShowsIn(app->m_ExportType)) return;
  const ExportType e = app->m_ExportType;
  // The badge is picked by its place in the list: entry 1 for both Amazon editions, entry 2
  // otherwise. The loop switches every other entry off, so the order of the list matters.
  const std::size_t badge =
      e == ExportType::AmazonFree || e == ExportType::AmazonPaid ? 1 : 2;  // HuaWei otherwise
  for (std::size_t i = 0; i < m_Platforms.size(); ++i)
    if (m_Platforms[i]) m_Platforms[i]->SetActive(i == badge);

  auto* settings = runtime().Get<engine::Settings>();
  const int count = settings ? info::ReadCounter(*settings, kKey) : 0;
  log().Info("CenterRateInterval : " + std::to_string(count));
  // The comparison is strict and uses the count before this start is added. With m_Num 2 and a
  // fresh counter, three starts read 0, 1 and 2 and stay quiet; the fourth reads 3 and prompts.
  // After an answer the reads run from -7 to 2, ten quiet starts, and the eleventh prompts.
  if (m_Num < count) {
    if (m_All) m_All->SetActive(true);
    MgrLanguage* language = App::Language();
    const LanguageType current = language ? language->Current() : LanguageType::English;
    SetAllActive(m_Chinese, current == LanguageType::Chinese);
    SetAllActive(m_ChineseTr, current == LanguageType::ChineseTraditional);
    SetAllActive(m_English,
                 current != LanguageType::Chinese && current != LanguageType::ChineseTraditional);
    engine::Ref<CenterRate> self(this);
    if (MgrTool* tool = App::Tool())
      tool->DelayCall(kArmDelay, [self] {
        if (!self) return;
        if (self->m_OK)
          engine::UIEventListener::Get(*self->m_OK)->onClick += [self](engine::Object*) {
            if (self) self->OnOkTap();
          };
        if (self->m_Late)
          engine::UIEventListener::Get(*self->m_Late)->onClick += [self](engine::Object*) {
            if (self) self->OnLateTap();
          };
      });
  }
  // Saturates: a counter left unanswered for ever must not wrap round to a large negative.
  StoreCount(count == INT_MAX ? count : count + 1);
}

void CenterRate::OnOkTap() {
  App* app = App::Instance();
  engine::Ref<CenterRate> self(this);
  engine::Runtime* rt = &runtime();
  // The address and the runtime are taken now because this component may be gone when the gate is
  // passed. The link then still opens, while the answer is recorded only if the component is left
  // to do it.
  const std::string url = app ? app->RateUrl() : std::string();
  info::BehindGate(*rt, [self, rt, url] {
    info::OpenUrl(*rt, url);
    if (self) self->Answered();
  });
}

void CenterRate::OnLateTap() { Answered(); }

void CenterRate::Answered() {
  StoreCount(kAnswered);
  // Both buttons lose their click handlers before the prompt is destroyed, so another tap cannot
  // answer a second time.
  if (m_OK) engine::UIEventListener::ClearClick(*m_OK);
  if (m_Late) engine::UIEventListener::ClearClick(*m_Late);
  if (m_All) world().Destroy(m_All.get());
}

void CenterRate::StoreCount(int value) {
  if (auto* settings = runtime().Get<engine::Settings>()) settings->SetInt(kKey, value);
}

}  // namespace game
