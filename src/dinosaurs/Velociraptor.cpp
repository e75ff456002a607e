/*
 * Drives the raptor through its battle scene as a state machine stepped in FixedUpdate. Come and
 * Near run left until a set distance from the start position is passed, then hand over to a
 * coroutine that stops the raptor and sets the next state when it is done. Escape runs right with
 * no end of its own. Idle does nothing, so the scene begins only once SetState puts the raptor in
 * Come.
 */
#include "src/dinosaurs/Velociraptor.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void Velociraptor::Fields(engine::FieldVisitor& v) { v("_sA", _sA); }

void Velociraptor::ListSounds(std::vector<std::string>& names) const {
  for (const char* name : {Sound::kDinosaurSmell1, Sound::kRaptorRoar, Sound::kGrassDown})
    names.emplace_back(name);
}

void Velociraptor::Start() {
  // Both distances are measured from here: a start at x = 20 means sniffing below x = 5 and
  // bellowing below x = -1.5.
  startPos_ = object().transform().position();
  if (MgrAudio* audio = App::Audio()) audio->Preload(*this);
}

void Velociraptor::FixedUpdate() {
  const float x = object().transform().position().x;
  switch (state_) {
    case RaptorState::Come:
      if (x < startPos_.x - kSniffAt) {
        // The state changes first, so the next physics step no longer lands in Come and cannot
        // start a second routine.
        state_ = RaptorState::Smell;
        StartRoutine(SniffRoutine());
      } else {
        SetDirection(RaptorDirection::Left);
        Run();
      }
      break;
    case RaptorState::Near:
      if (x < startPos_.x - kBellowAt) {
        state_ = RaptorState::Bellow;
        StartRoutine(BellowRoutine());
      } else {
        SetDirection(RaptorDirection::Left);
        Run();
      }
      break;
    case RaptorState::Escape:
      SetDirection(RaptorDirection::Right);
      Flee();
      break;
    default: break;
  }
}

void Velociraptor::SetDirection(RaptorDirection direction) {
  // direction_ begins as Left, so a first call with Left leaves the scale from the scene
  // untouched.
  if (direction_ == direction) return;
  direction_ = direction;
  object().transform().SetLocalScale({direction == RaptorDirection::Left ? -1.0f : 1.0f, 1, 0});
}

void Velociraptor::Run() {
  SetVelocityX(kRunSpeed * static_cast<float>(static_cast<int>(direction_)));
  engine::SkeletonAnimation* sa = _sA.get();
  // Setting the animation again on each physics step would keep restarting it.
  if (sa && sa->CurrentAnimation(0) != RaptorAnim::kRun)
    sa->SetAnimation(0, RaptorAnim::kRun, true);
}

void Velociraptor::Flee() {
  SetVelocityX(kFleeSpeed);
  engine::SkeletonAnimation* sa = _sA.get();
  if (sa && sa->CurrentAnimation(0) != RaptorAnim::kRun) {
    sa->timeScale = 2;
    sa->SetAnimation(0, RaptorAnim::kRun, true);
  }
}

void Velociraptor::SetVelocityX(float vx) {
  // Keeps the vertical speed, so falling is not disturbed.
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({vx, rb->velocity().y});
}

void Velociraptor::PlaySoundLater(const std::string& name, float delay) {
  // The name is copied into the callback because the caller's string may be gone when the delay
  // ends.
  auto play = [name] {
    if (MgrAudio* audio = App::Audio()) audio->Play(name, false, 1, 1);
  };
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(delay, play);
  else
    Invoke("PlaySoundLater", delay, play);
}

engine::Routine Velociraptor::SniffRoutine() {
  engine::Ref<Velociraptor> self(this);
  if (engine::SkeletonAnimation* sa = _sA.get()) {
    sa->SetAnimation(0, RaptorAnim::kSniff, false);
    sa->AddAnimation(0, RaptorAnim::kBreathe, true, 0);
  }
  SetVelocityX(0);
  PlaySoundLater(Sound::kDinosaurSmell1, 0.6f);
  co_await engine::Wait(2.2f);
  if (!self) co_return;
  state_ = RaptorState::Near;
}

engine::Routine Velociraptor::BellowRoutine() {
  engine::Ref<Velociraptor> self(this);
  SetVelocityX(0);
  if (engine::SkeletonAnimation* sa = _sA.get()) sa->SetAnimation(0, RaptorAnim::kBellow, false);
  PlaySoundLater(Sound::kRaptorRoar, 0.5f);
  co_await engine::Wait(1.2f);
  if (!self) co_return;
  if (engine::SkeletonAnimation* sa = _sA.get()) sa->SetAnimation(0, RaptorAnim::kBreathe, true);
  co_await engine::Wait(1);
  if (!self) co_return;
  // The roar runs on the raptor's runner, and the 2.8 s wait below matches its length, so the
  // fright begins as the roar ends.
  if (engine::Object* player = world().FindWithTag(Tag::kPlayer))
    if (auto* rex = player->GetComponent<T_RexControl>()) StartRoutine(rex->BattleRoarRoutine());
  co_await engine::Wait(2.8f);
  if (!self) co_return;
  if (engine::SkeletonAnimation* sa = _sA.get()) sa->SetAnimation(0, RaptorAnim::kFright, true);
  co_await engine::Wait(0.4f);
  if (!self) co_return;
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kGrassDown);
  co_await engine::Wait(0.4f);
  if (!self) co_return;
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kGrassDown);
  co_await engine::Wait(0.4f);
  if (!self) co_return;
  state_ = RaptorState::Escape;
}

}  // namespace game
