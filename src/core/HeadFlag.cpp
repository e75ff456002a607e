/*
 * Drives a flag and its head through timed animations. Start loops the wave; Show waits, then
 * ShowNow reveals the head and starts the repeat that calls Variation. Each variation plays once
 * on track 0 and falls back to the idle loop.
 */
#include "src/core/HeadFlag.h"

#include <span>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "src/core/App.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"

namespace game {

void HeadFlag::Start() {
  if (buttonAnim) buttonAnim->SetAnimation(0, kWave, true);
}

engine::Routine HeadFlag::Show(engine::Ref<HeadFlag> flag) {
  if (!flag) co_return;
  // The flag may be destroyed during the wait, so the Ref is read again afterwards.
  co_await engine::Wait(flag->showDelayTime);
  if (HeadFlag* f = flag.get()) f->ShowNow();
}

void HeadFlag::ShowNow() {
  if (headAnim) {
    headAnim->object().SetActive(true);
    if (!idleName.empty()) headAnim->SetAnimation(0, idleName[0], true);
  }
  if (showTween) showTween->SetEnabled(true);
  const float first = random().Range(kFirstVariationMin, kFirstVariationMax);
  InvokeRepeating(kVariation, first, kVariationInterval, [this] { Variation(); });
}

void HeadFlag::Variation() {
  // Without a variation there is nothing to draw from: the head just keeps idling.
  if (idleName.size() < 2 || !headAnim) return;
  // Index 0, the idle loop, stays out of the draw: with four names `last` is 3, and drawing 3 also
  // howls.
  const int last = static_cast<int>(idleName.size()) - 1;
  const int i = random().Range(1, last);
  headAnim->SetAnimation(0, idleName[static_cast<std::size_t>(i)], false);
  if (i == last && !howlVoice.empty()) {
    engine::Ref<HeadFlag> self(this);
    if (MgrTool* tool = App::Tool())
      tool->DelayCall(howlDelay, [self] {
        HeadFlag* f = self.get();
        MgrAudio* audio = App::Audio();
        if (f && audio) audio->PlayRandom(std::span<const std::string>(f->howlVoice), false);
      });
  }
  // Queued behind the one-shot variation, so idling resumes when that ends.
  headAnim->AddAnimation(0, idleName[0], true);
}

void HeadFlag::Selected() {
  if (!buttonAnim) return;
  buttonAnim->timeScale = kChosenSpeed;
  buttonAnim->SetAnimation(0, kChosen, false);
}

}  // namespace game
