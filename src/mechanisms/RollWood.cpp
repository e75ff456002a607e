/*
 * Turns two trigger contacts with the player into a jump and then a kick that breaks the log.
 * OnJump remembers the T-Rex in rex_; OnKick uses that one or looks it up from its own contact,
 * then starts BreakRoutine, which throws three pieces and later fades the whole list away. Each
 * handler switches its trigger's collider off once it has found a T-Rex, so neither step repeats.
 */
#include "src/mechanisms/RollWood.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Tweeners.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/ContactHelpers.h"
#include "src/services/MgrAudio.h"
#include "src/services/SoundNames.h"

namespace game {

void RollWood::Start() {
  if (engine::Object* jump = jumpTrigger.get())
    Collider2DEvent::Get(*jump)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& other) { OnJump(other); });
  if (engine::Object* kick = kickTrigger.get())
    Collider2DEvent::Get(*kick)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& other) { OnKick(other); });
}

void RollWood::OnJump(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer)) return;
  T_RexControl* rex = other.object().GetComponentInParent<T_RexControl>();
  // Leaving before the collider is switched off keeps the trigger armed for a later contact that
  // does have a T-Rex.
  if (!rex) return;
  rex_ = engine::Ref<T_RexControl>(rex);
  contact::SetColliderOn(jumpTrigger.get(), false);
  // On the T-Rex's own runner: a log gone mid-jump must not keep its control.
  rex->StartJump({10, 13}, 0.65f);
}

void RollWood::OnKick(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer)) return;
  // A kick trigger reached first (the T-Rex came from the other side) still knows its T-Rex.
  if (!rex_) rex_ = engine::Ref<T_RexControl>(other.object().GetComponentInParent<T_RexControl>());
  T_RexControl* rex = rex_.get();
  if (!rex) return;
  contact::SetColliderOn(kickTrigger.get(), false);
  rex->StartKick();
  StartRoutine(BreakRoutine());
}

engine::Routine RollWood::BreakRoutine() {
  // Checked after each wait, since the log may be destroyed while the routine is suspended and its
  // members must not be touched then.
  engine::Ref<RollWood> self(this);
  co_await engine::Wait(0.8f);
  if (!self) co_return;
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kWoodCrash3);
  const auto piece = [this](std::size_t i) { return i < wood.size() ? wood[i].get() : nullptr; };
  contact::MakeDynamic(piece(0));
  // Drawn into a local first: C++ leaves the evaluation order of call arguments open, and this
  // fixes it as torque, then sideways push.
  const float torque0 = static_cast<float>(random().Range(3, 7));
  contact::Push(piece(0), {static_cast<float>(random().Range(-50, -41)), 10}, torque0);
  const float torque1 = static_cast<float>(random().Range(3, 7));
  contact::Push(piece(1), {static_cast<float>(random().Range(-30, -21)), 40}, torque1);
  const float torque2 = static_cast<float>(random().Range(3, 7));
  contact::Push(piece(2), {static_cast<float>(random().Range(-20, -11)), 10}, torque2);
  co_await engine::Wait(2);
  if (!self) co_return;
  for (const engine::Ref<engine::Object>& ref : wood) {
    engine::Object* w = ref.get();
    if (!w) continue;
    engine::TweenAlpha::Begin(*w, 1, 0)->ignoreTimeScale = false;
    // The one-second delay matches the fade above, so a piece goes just as it turns invisible.
    world().Destroy(w, 1);
  }
}

}  // namespace game
