/*
 * Starts tweens on a mechanism's part, either those already attached to it or a new scale tween,
 * and does nothing for a null part.
 */
#include "src/mechanisms/MechanismParts.h"

#include "engine/core/Object.h"
#include "engine/ui/Tweeners.h"

namespace game {

void PlayContentTweens(engine::Object* part, bool forward) {
  if (!part) return;
  // Each kind is optional; a part may carry just one of them.
  if (auto* t = part->GetComponent<engine::TweenPosition>()) t->Play(forward);
  if (auto* t = part->GetComponent<engine::TweenRotation>()) t->Play(forward);
  if (auto* t = part->GetComponent<engine::TweenScale>()) t->Play(forward);
}

void TweenLocalScaleEased(engine::Object* part, float seconds, engine::Vec3 to, engine::Ease ease) {
  if (!part) return;
  auto* t = engine::TweenScale::Begin(*part, seconds, to);
  t->ignoreTimeScale = false;
  t->method = ease;
}

}  // namespace game
