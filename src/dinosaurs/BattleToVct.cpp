/*
 * Runs the raptor encounter as one timed routine. OnEnter locks the T-Rex's control and starts
 * BattleRoutine, which takes the camera off its follower, pans it to the meat and the raptor and
 * back, then returns control. The routine checks after each wait that this component still exists,
 * and looks up the meat, raptor, camera and T-Rex through Refs at each use, since they may go in
 * the meantime.
 */
#include "src/dinosaurs/BattleToVct.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Tweeners.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/FollowTarget.h"
#include "src/dinosaurs/Meat.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/dinosaurs/Velociraptor.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/ContactHelpers.h"

namespace game {

void BattleToVct::Fields(engine::FieldVisitor& v) {
  v("_velociraptor", _velociraptor);
  v("_meat", _meat);
}

using engine::Wait;

void BattleToVct::Start() {
  if (engine::Camera* camera = engine::Camera::main(runtime()))
    cameraObject_ = engine::Ref<engine::Object>(&camera->object());
  Collider2DEvent::Get(object())->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnEnter(other); });
}

void BattleToVct::OnEnter(engine::Collider2D& other) {
  if (running_ || !other.object().CompareTag(Tag::kPlayer)) return;
  T_RexControl* rex = other.object().GetComponentInParent<T_RexControl>();
  // Comes before running_ is set, so a player object without a T_RexControl above it does not use
  // up the encounter.
  if (!rex) return;
  running_ = true;
  contact::SetColliderOn(&object(), false);
  rex_ = engine::Ref<T_RexControl>(rex);
  rex->LockControl();
  StartRoutine(BattleRoutine());
}

void BattleToVct::PanCamera(engine::Vec3 to, float seconds) {
  if (engine::Object* camera = cameraObject_.get()) {
    engine::TweenPosition* tween = engine::TweenPosition::Begin(*camera, seconds, to);
    tween->ignoreTimeScale = false;
  }
}

void BattleToVct::SetFollow(bool on) {
  if (engine::Object* camera = cameraObject_.get())
    if (auto* follow = camera->GetComponent<FollowTarget>()) follow->isFollow = on;
}

engine::Routine BattleToVct::BattleRoutine() {
  engine::Ref<BattleToVct> self(this);
  co_await Wait(0.5f);
  if (!self) co_return;
  // Read after the first wait, while following is still on, so home is where the camera stands
  // now, not where it stood at the contact. The pans are offsets from it: with home at x 10 they
  // go to 23.5, 14.5 and back to 10.
  if (engine::Object* camera = cameraObject_.get()) cameraHome_ = camera->transform().position();
  // Off before the first pan, so the follower and the tween do not both steer the camera.
  SetFollow(false);
  PanCamera(cameraHome_ + engine::Vec3{kMeatPan, 0, 0}, 1.5f);
  co_await Wait(1.5f);
  if (!self) co_return;
  // Started but not awaited: the next wait counts from the start of the drop, not from its end.
  if (Meat* meat = _meat.get()) StartRoutine(meat->DropIn(false));
  co_await Wait(1);
  if (!self) co_return;
  if (Velociraptor* raptor = _velociraptor.get()) {
    raptor->object().SetActive(true);
    raptor->SetState(RaptorState::Come);
  }
  co_await Wait(4);
  if (!self) co_return;
  PanCamera(cameraHome_ + engine::Vec3{kRaptorPan, 0, 0}, 1.5f);
  // Covers the 1.5 s pan and 6.5 s of standing still. All the waits together make 0.5 + 1.5 + 1 +
  // 4 + 8 + 1 = 16 s.
  co_await Wait(8);
  if (!self) co_return;
  PanCamera(cameraHome_, 1);
  co_await Wait(1);
  if (!self) co_return;
  if (Velociraptor* raptor = _velociraptor.get()) raptor->object().SetActive(false);
  // Only after the pan home has had its full second.
  SetFollow(true);
  if (T_RexControl* rex = rex_.get()) {
    // The roar runs on the raptor's runner: a raptor gone before it ended leaves the T-Rex's
    // skeleton slowed down.
    if (engine::SkeletonAnimation* sa = rex->_sA.get()) sa->timeScale = 1;
    rex->SetControlMode(RexControlMode::PlayerControl);
    rex->GoIdle();
  }
  if (Meat* meat = _meat.get()) meat->MakeTappable();
  object().SetActive(false);
}

}  // namespace game
