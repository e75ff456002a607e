/*
 * Lets a tap on the meat's picture send the T-Rex to eat it. Begin works out where the T-Rex may
 * stand, finds it by tag and hooks the tap; Start and DropIn both call it, and whichever comes
 * first does the work. DropIn plays the fall and can then open the meat for tapping through
 * MakeTappable, while OnPress closes it again and hands the walk to T_RexControl.
 */
#include "src/dinosaurs/Meat.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Tweeners.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/relays/ContactHelpers.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void Meat::ListSounds(std::vector<std::string>& names) const {
  for (const char* name : {Sound::kItemClick3, Sound::kItemJump}) names.emplace_back(name);
}

void Meat::Start() { Begin(); }

void Meat::Begin() {
  // The battle may drop the meat in before the meat's own Start has run.
  if (begun_) return;
  begun_ = true;
  // The range is fixed here from the position at this moment and does not follow later moves: a
  // meat at x 10 gives 4.3 to 15.6.
  const float x = object().transform().position().x;
  eatMinX_ = x - kEatLeft;
  eatMaxX_ = x + kEatRight;
  if (engine::Object* player = world().FindWithTag(Tag::kPlayer))
    rex_ = engine::Ref<T_RexControl>(player->GetComponent<T_RexControl>());
  if (engine::Object* meat = m_Meat.get())
    engine::UIEventListener::Get(*meat)->onPress.Add(
        [self = engine::Ref<Meat>(this)](engine::Object*, bool pressed) {
          if (Meat* m = self.get()) m->OnPress(pressed);
        });
  else
    log().Warning("Meat: \"" + object().name() + "\" has no picture (m_Meat); nothing to tap");
}

void Meat::OnPress(bool pressed) {
  T_RexControl* rex = rex_.get();
  engine::Object* meat = m_Meat.get();
  // Releases are ignored, and so are taps while something other than the player controls the
  // T-Rex.
  if (!pressed || !rex || !meat || rex->ControlMode() != RexControlMode::PlayerControl) return;
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kItemClick3);
  if (MgrTool* tool = App::Tool()) tool->PopScale(meat, 0.2f, 1.2f);
  // With the collider off, the picture takes no second tap during the walk.
  contact::SetColliderOn(meat, false);
  rex->WalkToEat(&object(), eatMinX_, eatMaxX_);
}

engine::Routine Meat::DropIn(bool makeTappable) {
  Begin();
  // The meat may be destroyed during a wait, so the handle is checked after each one before any
  // member is touched. The sorting order changes half a second in, and tapping opens after one
  // second.
  engine::Ref<Meat> self(this);
  if (engine::Object* meat = m_Meat.get())
    if (auto* fall = meat->GetComponent<engine::TweenPosition>()) fall->PlayForward();
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kItemJump);
  co_await engine::Wait(0.5f);
  if (!self) co_return;
  contact::SetSortingOrder(m_Meat.get(), kDroppedOrder);
  co_await engine::Wait(0.5f);
  if (!self) co_return;
  if (makeTappable) MakeTappable();
}

void Meat::MakeTappable() {
  engine::Object* meat = m_Meat.get();
  if (!meat) return;
  contact::SetColliderOn(meat, true);
  if (auto* pulse = meat->GetComponent<engine::TweenScale>()) pulse->PlayForward();
}

}  // namespace game
