/*
 * Switches an object's animator on and off as its renderer comes into and out of view, and logs
 * layer flags at start.
 */
#include "src/mechanisms/SceneryMarks.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

void AutoAnimatorEnable::Start() { SetAnimator(false); }
void AutoAnimatorEnable::OnBecameVisible() { SetAnimator(true); }
void AutoAnimatorEnable::OnBecameInvisible() { SetAnimator(false); }

void AutoAnimatorEnable::SetAnimator(bool on) {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(on);
}

void MyWdsCompoment::Start() {
  // Flag numbers start at 1 and bits at 0: a layer of 5 logs True for Layer1 and Layer3.
  for (int k = 1; k <= 7; ++k)
    log().Info("Layer" + std::to_string(k) + (HasLayer(k - 1) ? " True" : " False"));
}

}  // namespace game
