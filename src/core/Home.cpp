/*
 * Opens the padlock and asks for the next scene once, on the first click taken. `busy_` gates both
 * handlers: it starts set, a delayed call clears it after one second, and each accepted click sets
 * it again for half a second. `locked_` goes from true to false once and decides which picture
 * reacts to presses.
 */
#include "src/core/Home.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Tweeners.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/level/MgrLevel.h"
#include "src/relays/Detection.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

namespace {
/// Clears the busy flag later, if the button is still there.
void ClearBusyAfter(Home& home, float seconds, void (*clear)(Home&)) {
  // `busy_` is private, so the caller passes a lambda written inside a member function, which may
  // touch it. The Ref covers a button destroyed during the delay.
  engine::Ref<Home> self(&home);
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(seconds, [self, clear] {
      if (Home* h = self.get()) clear(*h);
    });
}
}  // namespace

void Home::Start() {
  // Shrunk to nothing, so that OnClick can grow it to full size.
  if (m_UnlockSprite) m_UnlockSprite->transform().SetLocalScale({0, 0, 0});
  Detection::PlaceForWideScreen(object(), WideScreenSlot::Home);
  ClearBusyAfter(*this, 1, [](Home& h) { h.busy_ = false; });
  engine::Ref<Home> self(this);
  auto* listener = engine::UIEventListener::Get(object());
  listener->onPress.Add([self](engine::Object*, bool down) {
    if (Home* h = self.get()) h->OnPress(down);
  });
  listener->onClick.Add([self](engine::Object*) {
    if (Home* h = self.get()) h->OnClick();
  });
}

void Home::OnPress(bool down) {
  if (busy_) return;
  engine::Object* shown = locked_ ? m_LockSprite.get() : m_UnlockSprite.get();
  if (!shown) return;
  const float s = down ? 1.2f : 1.0f;
  engine::TweenScale::Begin(*shown, 0.2f, {s, s, s});
}

void Home::OnClick() {
  if (busy_) return;
  busy_ = true;
  ClearBusyAfter(*this, 0.5f, [](Home& h) { h.busy_ = false; });
  // Clicks after the unlocking one end here: they only renew the busy time and do not ask for the
  // scene again.
  if (!locked_) return;
  locked_ = false;
  if (m_UnlockSprite) {
    m_UnlockSprite->SetActive(true);
    engine::TweenScale::Begin(*m_UnlockSprite, 0.3f, {1, 1, 1});
    engine::TweenAlpha::Begin(*m_UnlockSprite, 0.3f, 1);
  }
  if (m_LockSprite) {
    engine::TweenScale::Begin(*m_LockSprite, 0.3f, {0, 0, 0});
    engine::TweenAlpha::Begin(*m_LockSprite, 0.3f, 0);
  }
  if (MgrTool* tool = App::Tool()) tool->ShakeStrong(m_UnlockSprite.get(), 0.3f, false);
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kButtonPress, false, 1, 1);
  if (MgrLevel* level = App::Level())
    level->LoadScene(m_NextLevel, 0.5f, SceneLoadMode::LoadingCacheStreamFadeAsync);
}

}  // namespace game
