/*
 * Runs the rate button from layout to tap, plus a small component that samples network
 * reachability. Start picks the language art and hooks the tap handler; a tap gives feedback,
 * passes the cooldown held in ready_, then goes through the parental gate to the URL. Both
 * components keep a counter in the engine's settings, which reads 0 when there are no settings.
 */
#include "src/info/Rate.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/net/Http.h"
#include "engine/platform/Settings.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/info/InfoScreen.h"
#include "src/relays/Detection.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void Rate::Start() {
  engine::Ref<engine::Object> ok = m_OK;
  Detection::IfWideScreen(runtime(), [ok] {
    if (ok) ok->transform().SetLocalPosition({-325, -49, 0});
  });
  const bool chinese = info::IsChinese();
  if (m_Chinese) m_Chinese->SetActive(chinese);
  if (m_English) m_English->SetActive(!chinese);
  if (!m_OK) return;
  // The listener sits on another object and may outlive this component, so it checks a Ref before
  // the call.
  engine::Ref<Rate> self(this);
  engine::UIEventListener::Get(*m_OK)->onClick += [self](engine::Object*) {
    if (self) self->OnTap();
  };
}

void Rate::OnTap() {
  MgrTool* tool = App::Tool();
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kButtonPress, 1, 1);
  if (tool) tool->ShakeStrong(m_OK.get(), 0, false);
  if (!ready_) return;
  ready_ = false;
  engine::Ref<Rate> self(this);
  // A tap accepted at 10.0 s blocks opening until 10.5 s; blocked taps return above and do not
  // extend the wait.
  if (tool)
    tool->DelayCall(kReadyDelay, [self] {
      if (self) self->ready_ = true;
    });
  App* app = App::Instance();
  if (!app) return;
  // The callback captures copies and not this, so it does not depend on the component still being
  // there.
  engine::Runtime* rt = &runtime();
  const std::string url = app->RateUrl();
  info::BehindGate(*rt, [rt, url] { info::OpenUrl(*rt, url); });
}

int Rate::interval() const {
  const auto* settings = runtime().Get<engine::Settings>();
  return settings ? info::ReadCounter(*settings, kIntervalKey) : 0;
}

void Rate::SetInterval(int value) {
  if (auto* settings = runtime().Get<engine::Settings>()) settings->SetInt(kIntervalKey, value);
}

void AppleRateInApp::Start() {
  const auto* http = runtime().Get<engine::HttpClient>();
  reachable_ = http && http->IsReachable();
}

int AppleRateInApp::count() const {
  const auto* settings = runtime().Get<engine::Settings>();
  return settings ? info::ReadCounter(*settings, kKey) : 0;
}

void AppleRateInApp::SetCount(int value) {
  if (auto* settings = runtime().Get<engine::Settings>()) settings->SetInt(kKey, value);
}

}  // namespace game
