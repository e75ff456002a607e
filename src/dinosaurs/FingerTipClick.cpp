/*
 * Shows a tap hint that grows from nothing and later fades away. Awake shrinks it to zero scale,
 * so it stays unseen until the routine begun in Start plays the root's scale tween, and then the
 * tweens of its parts. Dismiss cancels that routine, fades the sprites and destroys the object.
 */
#include "src/dinosaurs/FingerTipClick.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Tweeners.h"

namespace game {

namespace {

template <class T>
void PlayForward(engine::Object* o) {
  if (!o) return;
  if (T* tween = o->GetComponent<T>()) tween->PlayForward();
}

}  // namespace

void FingerTipClick::Awake() { transform().SetLocalScale({0, 0, 0}); }

void FingerTipClick::Start() { StartRoutine(Appear(0)); }

engine::Routine FingerTipClick::Appear(float delay) {
  co_await engine::Wait(delay);
  PlayForward<engine::TweenScale>(&object());
  co_await engine::Wait(0.5f);
  // These wait half a second after the root starts growing; a part that is unset or lacks the
  // tween is skipped.
  for (engine::Object* o : {finger.get(), fingerPoint.get(), circular1.get(), circular2.get()})
    PlayForward<engine::TweenScale>(o);
  for (engine::Object* o : {fingerPoint.get(), circular1.get(), circular2.get()})
    PlayForward<engine::TweenAlpha>(o);
}

void FingerTipClick::Dismiss() {
  if (dismissed_) return;
  dismissed_ = true;
  // A routine still waiting would otherwise start the alpha tweens again during the fade.
  StopAllRoutines();
  sprites_.clear();
  for (engine::SpriteRenderer* s : object().GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprites_.emplace_back(s);
  for (const auto& s : sprites_) {
    engine::Object& o = s->object();
    // The pulsing alpha tweens would fight the fade.
    if (auto* pulse = o.GetComponent<engine::TweenAlpha>()) pulse->SetEnabled(false);
    engine::TweenAlpha::Begin(o, kFadeSeconds, 0);
  }
  // The delay equals the fade time, so the object lasts until the fade has run.
  world().Destroy(&object(), kFadeSeconds);
}

}  // namespace game
