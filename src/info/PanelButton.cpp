/*
 * Sets up a menu button for the current language and opens the matching panel on a tap. Subclasses
 * supply the position, the panel names and the object that takes the tap; the shared code does the
 * rest. A ready flag drops taps until a delayed call sets it again.
 */
#include "src/info/PanelButton.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/info/InfoScreen.h"
#include "src/relays/Detection.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void PanelButton::Start() {
  const Layout l = layout();
  engine::Ref<engine::Object> ok = m_OK;
  Detection::IfWideScreen(runtime(), [ok, l] {
    if (ok) ok->transform().SetLocalPosition(l.wide);
  });
  const bool chinese = info::IsChinese();
  if (m_Chinese) m_Chinese->SetActive(chinese);
  if (m_English) m_English->SetActive(!chinese);
  // The tap target is chosen once, here, whereas OnTap asks for the language again; a later
  // language change therefore affects the panel but not the variant shown.
  engine::Object* target = tapTarget(chinese);
  if (!target) {
    log().Warning(object().name() + ": no button to tap");
    return;
  }
  engine::Ref<PanelButton> self(this);
  engine::UIEventListener::Get(*target)->onClick += [self](engine::Object*) {
    if (self) self->OnTap();
  };
}

void PanelButton::OnTap() {
  if (!ready_) return;
  ready_ = false;
  MgrTool* tool = App::Tool();
  if (tool) tool->ShakeNormal(m_Center.get(), 0, false);
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kButtonPress, 1, 1);
  engine::Ref<PanelButton> self(this);
  if (tool)
    tool->DelayCall(kReadyDelay, [self] {
      if (self) self->ready_ = true;
    });
  const Layout l = layout();
  info::OpenPanel(runtime(), info::IsChinese() ? l.panelChinese : l.panelEnglish);
}

}  // namespace game
