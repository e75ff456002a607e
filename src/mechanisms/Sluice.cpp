/*
 * Opens a gate in two stages joined by the T-Rex. A press on the switch sends the T-Rex walking to
 * the stand point, and LeverRoutine, run on the T-Rex's side, then clears the way and raises the
 * gate. The switch's collider is off from the accepted press on, and only a walk that gives up
 * turns it back on.
 */
#include "src/mechanisms/Sluice.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Tweeners.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/CageStage.h"
#include "src/relays/ContactHelpers.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void Sluice::ListSounds(std::vector<std::string>& names) const {
  for (const char* name : {Sound::kClickTouchCartoon, Sound::kSluicesClose})
    names.emplace_back(name);
}

void Sluice::Fields(engine::FieldVisitor& v) {
  v("m_Switch", m_Switch);
  v("m_SwitchBar", m_SwitchBar);
  v("standPoint", standPoint);
  v("barDoor", barDoor);
  v("m_Collder", m_Collder);
}

void Sluice::Start() {
  // With no tagged player, or one without a T_RexControl, rex_ stays empty and OnSwitchPress
  // ignores every press.
  if (engine::Object* player = world().FindWithTag(Tag::kPlayer))
    rex_ = engine::Ref<T_RexControl>(player->GetComponent<T_RexControl>());
  engine::Object* sw = m_Switch.get();
  if (!sw) {
    log().Warning("Sluice: \"" + object().name() + "\" has no switch (m_Switch); it stays shut");
    return;
  }
  const engine::Vec3 p = sw->transform().position();
  // Overwrites any loaded stand point: a switch at (10, 2) gives (3.7, 1).
  standPoint = {p.x + kStandOffset.x, p.y + kStandOffset.y};
  engine::UIEventListener::Get(*sw)->onPress.Add(
      [self = engine::Ref<Sluice>(this)](engine::Object*, bool pressed) {
        if (Sluice* s = self.get()) s->OnSwitchPress(pressed);
      });
}

void Sluice::OnSwitchPress(bool pressed) {
  T_RexControl* rex = rex_.get();
  // Releases are dropped, and so are presses while the player is not in control, which keeps a
  // walk from starting in the middle of another action.
  if (!pressed || !rex || rex->ControlMode() != RexControlMode::PlayerControl) return;
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kClickTouchCartoon);
  if (MgrTool* tool = App::Tool()) {
    tool->PopScale(m_Switch.get(), 0.2f, 1.2f);
    if (engine::Object* bar = m_SwitchBar.get()) tool->PopScale(bar, 0.2f, 1.2f);
  }
  contact::SetColliderOn(m_Switch.get(), false);
  ShowTapMarks(m_Switch.get(), false);
  // A walk that cannot reach the lever gives up: the switch must work again, or the gate that
  // bars the way could never open.
  rex->WalkToSwitch(&object(), kLeverId, m_SwitchBar.get(), standPoint,
                    [self = engine::Ref<Sluice>(this)] {
                      if (Sluice* s = self.get()) {
                        contact::SetColliderOn(s->m_Switch.get(), true);
                        ShowTapMarks(s->m_Switch.get(), true);
                      }
                    });
}

engine::Routine Sluice::LeverRoutine(std::optional<engine::Vec3>) {
  // Runs on the T-Rex's runner; the T-Rex gets control back even if the sluice is gone by then.
  const engine::Ref<T_RexControl> rex = rex_;
  if (engine::Object* blocker = m_Collder.get()) blocker->SetActive(false);
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kSluicesClose);
  if (engine::Object* gate = barDoor.get())
    engine::TweenPosition::Begin(*gate, 0.9f, kOpenGate)->ignoreTimeScale = false;
  // A little shorter than the 0.9-second gate tween, so control returns about 0.1 seconds before
  // the gate stops.
  co_await engine::Wait(0.8f);
  if (T_RexControl* r = rex.get()) {
    r->SetControlMode(RexControlMode::PlayerControl);
    r->GoIdle();
  }
}

}  // namespace game
