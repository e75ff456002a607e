/*
 * Answers a press on an object with a sound and one of five motions. Start records the object's
 * resting position, rotation and sprite; OnTouch limits how often it answers, and AnswerRoutine
 * returns the object to that rest before it plays the chosen motion. Motion targets are computed
 * from the recorded rest, not from where the object is now, so repeated answers do not make it
 * drift.
 */
#include "src/mechanisms/TouchAnswer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Tweeners.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"

namespace game {

using engine::Wait;

void TouchAnswer::Fields(engine::FieldVisitor& v) {
  v("motion", motion);
  v("sound", sound);
  v("volume", volume);
  v("answerSprite", answerSprite);
}

void TouchAnswer::ListSounds(std::vector<std::string>& names) const {
  if (!sound.empty()) names.push_back(sound);
}

void TouchAnswer::Start() {
  home_ = object().transform().localPosition();
  homeRotation_ = object().transform().localRotation();
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) homeSprite_ = sprite->spriteName();
  if (MgrAudio* audio = App::Audio()) audio->Preload(*this);
  // The listener holds a Ref and tests it on every press, so a press after this component is gone
  // does nothing.
  engine::UIEventListener::Get(object())->onPress.Add(
      [self = engine::Ref<TouchAnswer>(this)](engine::Object*, bool pressed) {
        if (TouchAnswer* t = self.get(); t && pressed) t->OnTouch();
      });
}

void TouchAnswer::OnTouch() {
  // Unscaled: a touch under a paused game is not an answer, but its guard still counts.
  const double now = time().unscaledTime;
  // Refused touches leave lastAnswer_ alone, so tapping on does not prolong the quiet: of touches
  // at 0, 0.6 and 1.1 seconds, the first and third are answered.
  if (now - lastAnswer_ < kQuietFor) return;
  lastAnswer_ = now;
  ++answers_;
  if (!sound.empty())
    if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(sound, std::min(volume, kMaxVolume));
  // The earlier routine must end first, or it would wake from its wait and move the object in the
  // middle of the new answer.
  StopAllRoutines();
  StartRoutine(AnswerRoutine());
}

engine::Routine TouchAnswer::AnswerRoutine() {
  engine::Ref<TouchAnswer> self(this);
  engine::Object& o = object();
  o.transform().SetLocalPosition(home_);
  o.transform().SetLocalRotation(homeRotation_);
  // An answer cut short by the next one starts from the object's own looks.
  if (auto* sprite = o.GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(homeSprite_);
  switch (motion) {
    case TouchMotion::Bob:
      engine::TweenPosition::Begin(o, 0.2f, home_ + engine::Vec3{0, 0.3f, 0});
      co_await Wait(0.2f);
      if (!self) co_return;
      engine::TweenPosition::Begin(o, 0.25f, home_);
      break;
    case TouchMotion::Puff:
      if (MgrTool* tool = App::Tool()) tool->PopScale(&o, 0.15f, 1.15f);
      break;
    case TouchMotion::Smile: {
      auto* sprite = o.GetComponent<engine::SpriteRenderer>();
      // Remembered across the wait so that the sprite is put back only if it was changed; without
      // an answerSprite only the pop remains.
      const bool swapped = sprite && !answerSprite.empty();
      if (swapped) sprite->SetSprite(answerSprite);
      if (MgrTool* tool = App::Tool()) tool->PopScale(&o, 0.15f, 1.08f);
      co_await Wait(1);
      if (!self) co_return;
      if (swapped) sprite->SetSprite(homeSprite_);
      break;
    }
    case TouchMotion::FlyUp:
      engine::TweenPosition::Begin(o, 0.9f, home_ + engine::Vec3{2.5f, 3.5f, 0});
      engine::TweenAlpha::Begin(o, 0.9f, 0);
      // Counted from take-off: the object fades out over 0.9 seconds and stays away for about 1.6
      // more, then is put back home while still transparent and fades in.
      co_await Wait(2.5f);
      if (!self) co_return;
      o.transform().SetLocalPosition(home_);
      engine::TweenAlpha::Begin(o, 0.6f, 1);
      break;
    case TouchMotion::Wiggle:
      // Each angle is an offset from the resting rotation: from 90 degrees it swings to 98, 82 and
      // 95, then back to 90, in about 0.4 seconds.
      for (float angle : {8.0f, -8.0f, 5.0f}) {
        engine::TweenRotation::Begin(o, 0.1f, homeRotation_ + angle);
        co_await Wait(0.1f);
        if (!self) co_return;
      }
      engine::TweenRotation::Begin(o, 0.1f, homeRotation_);
      break;
  }
}

}  // namespace game
