/*
 * Gives the T-Rex a short squash and stretch, with a quiet happy sound, when a finger lands on it
 * while it stands idle. Start subscribes to the scene's gesture input; LateUpdate notes at the end
 * of a frame whether the T-Rex was idle under player control; the finger handler trusts that note,
 * since the same touch may already have set the T-Rex running.
 */
#include "src/dinosaurs/RexWiggle.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Tweeners.h"
#include "engine/ui/UIInput.h"
#include "src/core/App.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void RexWiggle::Start() {
  rex_ = engine::Ref<T_RexControl>(GetComponent<T_RexControl>());
  auto* gestures = world().FindObjectOfType<engine::GestureInput>();
  if (!gestures)
    gestures = world().CreateObject("FingerGesture")->AddComponent<engine::GestureInput>();
  gestures_ = engine::Ref<engine::GestureInput>(gestures);
  // The callback holds a Ref and tests it, so a touch that comes after this component has gone
  // does nothing.
  gestures->onFingerDown.Add([self = engine::Ref<RexWiggle>(this)](const engine::Gesture& g) {
    if (RexWiggle* w = self.get()) w->OnFingerDown(g);
  });
}

void RexWiggle::LateUpdate() {
  // Read at the end of the frame: the controller hears the same finger and starts running
  // before (or after) this does, so "idle" is what it was before the touch.
  const T_RexControl* rex = rex_.get();
  wasIdle_ = rex && rex->ControlMode() == RexControlMode::PlayerControl &&
             rex->ActionState() == RexAction::Idle;
}

bool RexWiggle::OnTheRex(engine::Object* hit) const {
  for (engine::Object* o = hit; o; o = o->parent())
    if (o == &object()) return true;
  return false;
}

void RexWiggle::OnFingerDown(const engine::Gesture& gesture) {
  if (!wasIdle_) return;
  engine::UIInput* ui = engine::UIInput::Of(runtime());
  if (!ui || !OnTheRex(ui->RaycastWorld(gesture.screenPosition))) return;
  const double now = time().unscaledTime;
  // With kQuietFor at 1, a touch 0.4 s after the last wiggle is dropped; the -1e9 start value lets
  // the first one through.
  if (now - lastWiggle_ < kQuietFor) return;
  lastWiggle_ = now;
  ++wiggles_;
  if (engine::Transform* skeleton = object().transform().Find("Skeleton")) {
    StopAllRoutines();
    StartRoutine(WiggleRoutine(engine::Ref<engine::Object>(&skeleton->object())));
  }
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kRexHappy, kVolume);
}

engine::Routine RexWiggle::WiggleRoutine(engine::Ref<engine::Object> skeleton) {
  // Squash and stretch about the rig's own scale (the rig is drawn smaller than 1).
  if (!homeScaleKnown_) {
    // Read once: a wiggle cut short leaves the rig off its own scale, and reading that again would
    // make the distortion permanent.
    homeScale_ = skeleton->transform().localScale();
    homeScaleKnown_ = true;
  }
  const engine::Vec3 home = homeScale_;
  static constexpr float kSteps[][2] = {{1.08f, 0.92f}, {0.94f, 1.06f}, {1.04f, 0.97f}, {1, 1}};
  for (const auto& step : kSteps) {
    // Looked up again after each wait, as the skeleton may have gone meanwhile.
    engine::Object* s = skeleton.get();
    if (!s) co_return;
    engine::TweenScale::Begin(*s, 0.08f, {home.x * step[0], home.y * step[1], home.z})
        ->ignoreTimeScale = false;
    co_await engine::Wait(0.08f);
  }
  if (engine::Object* s = skeleton.get()) s->transform().SetLocalScale(home);
}

}  // namespace game
