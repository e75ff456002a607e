/*
 * Connects a panel's closers and its optional link button to their actions. Closing goes through
 * MgrPrefab, which destroys the panel's object, and the link goes through the shared gate helper.
 */
#include "src/info/PrivacyPolicy.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/info/InfoScreen.h"
#include "src/services/MgrPrefab.h"

namespace game {

void PrivacyPolicy::Start() {
  engine::Ref<PrivacyPolicy> self(this);
  for (engine::Object* closer : {m_CloseButton.get(), m_Mask.get()})
    if (closer)
      engine::UIEventListener::Get(*closer)->onClick += [self](engine::Object*) {
        if (self) self->Close();
      };
  if (m_UrlButton)
    engine::UIEventListener::Get(*m_UrlButton)->onPress += [self](engine::Object*, bool down) {
      if (self && down) self->OnUrlPress();
    };
}

void PrivacyPolicy::Close() {
  if (MgrPrefab* prefab = App::Prefab()) prefab->DestroyAndUnload(&object(), 0);
}

void PrivacyPolicy::OnUrlPress() {
  engine::Runtime* rt = &runtime();
  // The address is copied and the component is not captured, so the link can still open if the
  // panel closes before the gate is passed.
  const std::string url = m_Url;
  info::BehindGate(*rt, [rt, url] { info::OpenUrl(*rt, url); });
}

}  // namespace game
