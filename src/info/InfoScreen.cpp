/*
 * Holds the helpers that the information screens call to open a panel, leave by a link or read a
 * counter. A guarded link takes two steps: BehindGate decides whether the action runs now or is
 * handed to the parental gate, and the action itself calls OpenUrl. The functions keep no state
 * and look up the services they need on each call.
 */
#include "src/info/InfoScreen.h"

#include <charconv>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UIRoot.h"
#include "src/core/App.h"
#include "src/core/QuitApp.h"
#include "src/info/ParentalGate.h"
#include "src/services/MgrLanguage.h"

namespace game::info {

bool IsChinese() {
  MgrLanguage* language = App::Language();
  return language && language->Current() == LanguageType::Chinese;
}

engine::Object* OpenPanel(engine::Runtime& runtime, const std::string& name) {
  auto* scenes = runtime.Get<engine::Scenes>();
  engine::UIRoot* ui = engine::UIRoot::Find(runtime);
  engine::Object* panel =
      scenes ? scenes->Instantiate(name, ui ? &ui->object() : nullptr) : nullptr;
  if (!panel) {
    runtime.log.Error("The built-in resource \"" + name + "\" could not be made");
    return nullptr;
  }
  // A scene without a QuitApp still gets its panel; it is just not registered with a back key.
  if (auto* back = runtime.world().FindObjectOfType<QuitApp>()) back->RegisterView(panel);
  return panel;
}

void BehindGate(engine::Runtime& runtime, std::function<void()> open) {
  App* app = App::Instance();
  // Without an App there is no setting to ask for the gate, so the action runs directly.
  if (app && app->m_UseKidLock) {
    OpenParentalGate(runtime, std::move(open));
    return;
  }
  if (open) open();
}

bool OpenUrl(engine::Runtime& runtime, const std::string& url) {
  auto* application = runtime.Get<engine::Application>();
  if (!application) {
    runtime.log.Warning("No application service to open " + url);
    return false;
  }
  return application->OpenURL(url);
}

int ReadCounter(const engine::Settings& settings, std::string_view key) {
  if (!settings.HasKey(key)) return 0;
  // A sentinel no stored int can be told from: the value is an int exactly when both reads agree.
  const int a = settings.GetInt(key, INT_MIN), b = settings.GetInt(key, INT_MAX);
  if (a == b) return a;
  // Stored as text (by hand, or by an older build): a whole decimal number still counts.
  const std::string text = settings.GetString(key);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12" gives 12, while "12a" stops early, " 12" fails on the
  // space and "99999999999" is out of range, so these three give 0.
  if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
  return 0;
}

}  // namespace game::info
