/*
 * Takes a caged dinosaur from sleep to freedom. Wake switches its skeleton on and starts the
 * fidget timer, and the howl area swaps that timer for the howl timer while the player is inside.
 * Rejoice and RunOff set rejoiced_, which keeps those contacts from starting either timer again,
 * and cancel both. RunOff then sets runVelocity, which FixedUpdate applies for as long as
 * isRunning holds; a pterosaur goes on to Fly and its wing sound. All animations go through two
 * helpers that share track 0, so setting one replaces what plays and queueing one follows it.
 */
#include "src/dinosaurs/DinosaurAI.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/CageSounds.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"

namespace game {

void DinosaurAI::Fields(engine::FieldVisitor& v) {
  v("_sA", _sA);
  v("_dAnimation", _dAnimation);
  v("_dinosaurKind", _dinosaurKind);
  v("runVelocity", runVelocity);
  v("isRunning", isRunning);
  v("howlTrigger", howlTrigger);
  v("moveSpeed", moveSpeed);
  v("m_Particle", m_Particle);
  v("howlDelay", howlDelay);
  v("howlVoice", howlVoice);
  v("showSpineTrigger", showSpineTrigger);
}

void DinosaurAI::ListSounds(std::vector<std::string>& names) const {
  names.emplace_back(Sound::kMilestone1);
}

void DinosaurAI::Start() {
  // The cheer's jingle is read with the level (a copy made later reads it here), not in the
  // frame the companion is freed.
  if (MgrAudio* audio = App::Audio()) audio->Preload(*this);
  // May stay empty: a dinosaur without a body gets one in RunOff.
  body_ = engine::Ref<engine::Rigidbody2D>(object().GetComponent<engine::Rigidbody2D>());
  if (engine::Object* wake = showSpineTrigger.get())
    Collider2DEvent::Get(*wake)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& other) { Wake(other); });
  if (engine::Object* howl = howlTrigger.get()) {
    Collider2DEvent* relay = Collider2DEvent::Get(*howl);
    relay->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& other) { HowlAreaEnter(other); });
    relay->Event_TriggerExit2D.Add(
        this, [this](engine::Object&, engine::Collider2D& other) { HowlAreaExit(other); });
  }
}

void DinosaurAI::FixedUpdate() {
  if (!isRunning) return;
  // Written again in each physics step, so Fly can change the course just by assigning
  // runVelocity.
  if (engine::Rigidbody2D* b = body_.get()) b->SetVelocity(runVelocity);
}

void DinosaurAI::OnDestroy() {
  // A cage may remove a flying dinosaur before its wing sound is over; the loop goes with it.
  StopWingLoop();
}

// ---- waiting in the cage ---------------------------------------------------------------------

void DinosaurAI::Wake(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer) || woken_) return;
  woken_ = true;
  if (engine::Object* wake = showSpineTrigger.get()) wake->SetActive(false);
  if (engine::SkeletonAnimation* sa = _sA.get()) sa->SetEnabled(true);
  // A dinosaur freed before the player reached the wake trigger is already cheering or running,
  // and fidgets would break into that.
  if (!rejoiced_) StartFidgets(0);
}

void DinosaurAI::StartFidgets(float first) {
  // Cancelled first so that one fidget timer runs at a time, whichever caller starts it. Wake
  // passes 0 for an immediate first fidget, the howl area's exit a delay.
  CancelInvoke(kFidgetTimer);
  InvokeRepeating(kFidgetTimer, first, kFidgetEvery, [this] { Fidget(); });
}

void DinosaurAI::Fidget() {
  ++fidgets_;
  // A 3 or a 2 cuts in with its idle and then returns to idle_1; a 1 lands in the default, which
  // interrupts nothing and only queues idle_1.
  switch (random().Range(1, 3)) {
    case 3:
      SetAnimation(_dAnimation.idle_3, false);
      QueueAnimation(_dAnimation.idle_1, true);
      break;
    case 2:
      SetAnimation(_dAnimation.idle_2, false);
      QueueAnimation(_dAnimation.idle_1, true);
      break;
    default: QueueAnimation(_dAnimation.idle_1, true); break;
  }
}

void DinosaurAI::HowlAreaEnter(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer) || rejoiced_) return;
  CancelInvoke(kFidgetTimer);
  // The player may enter with more than one collider; cancelling restarts the howls instead of
  // running two timers.
  CancelInvoke(kHowlTimer);
  InvokeRepeating(kHowlTimer, 0, kHowlEvery, [this] { Howl(); });
}

void DinosaurAI::HowlAreaExit(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer) || rejoiced_) return;
  CancelInvoke(kHowlTimer);
  // The first fidget is held back here, since it could otherwise cut off a howl that has just
  // begun.
  StartFidgets(kFidgetAfterHowl);
}

void DinosaurAI::Howl() {
  SetAnimation(_dAnimation.howl, false);
  VoiceLater();
  // Plays once after the howl; idle_1 then loops until something replaces it.
  QueueAnimation(_dAnimation.idle_3, false);
  QueueAnimation(_dAnimation.idle_1, true);
}

void DinosaurAI::VoiceLater() {
  // The tool may make this call after the dinosaur is gone, hence the Ref. The list of voices is
  // read when the delay ends, not when it starts.
  auto play = [self = engine::Ref<DinosaurAI>(this)] {
    DinosaurAI* d = self.get();
    if (!d || d->howlVoice.empty()) return;
    if (MgrAudio* audio = App::Audio()) audio->PlayRandom(d->howlVoice, false);
  };
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(howlDelay, std::move(play));
  else
    Invoke("Voice", howlDelay, std::move(play));
}

// ---- freed -----------------------------------------------------------------------------------

void DinosaurAI::Rejoice(bool withEffect) {
  rejoiced_ = true;
  // Freed, it cheers instead of calling: neither timer may howl over the cheer or the run.
  CancelInvoke(kFidgetTimer);
  CancelInvoke(kHowlTimer);
  // The skeleton is still off if the dinosaur is freed before Wake.
  if (engine::SkeletonAnimation* sa = _sA.get()) sa->SetEnabled(true);
  if (withEffect) {
    if (engine::ParticleSystem* p = m_Particle.get()) p->Play();
    if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kMilestone1);
  }
  SetAnimation(_dAnimation.howl, false);
  // The voice comes with or without the effect; withEffect governs only the particles and the
  // jingle.
  VoiceLater();
  QueueAnimation(_dAnimation.idle_1, true);
}

void DinosaurAI::RunOff() {
  // Set here too, so RunOff also works without a Rejoice before it.
  rejoiced_ = true;
  if (engine::SkeletonAnimation* sa = _sA.get()) {
    sa->loop = true;
    sa->SetEnabled(true);
  }
  CancelInvoke(kFidgetTimer);
  CancelInvoke(kHowlTimer);
  // Detached before it moves, so its former parent no longer carries it along or switches it off.
  // The scale read below is then that of an object without a parent.
  object().transform().SetParent(nullptr, true);
  // A caged dinosaur carries no body, so its trigger areas are plain static triggers that cost
  // nothing while it sleeps; it gets one to run off with.
  if (!body_) {
    auto* body = object().AddComponent<engine::Rigidbody2D>();
    // Kinematic, so gravity does not pull at it and it moves by the velocity it is given.
    body->SetBodyType(engine::BodyType2D::Kinematic);
    body_ = engine::Ref<engine::Rigidbody2D>(body);
  }
  if (_dinosaurKind == DinosaurKind::Pterosauria) {
    SetAnimation(_dAnimation.runPrepare, true);
    const float sx = object().transform().localScale().x;
    // The sign of the x scale picks the direction and its size scales the speed: scale 1 gives
    // (-3, 2), scale -1 gives (3, 2) and scale 0.5 gives (-1.5, 2).
    runVelocity = {sx * -3, 2};
    Invoke("Fly", kTakeOff, [this] { Fly(); });
  } else {
    SetAnimation(_dAnimation.run, true);
    const engine::Rigidbody2D* b = body_.get();
    // The vertical speed is taken once, here, and FixedUpdate then holds it for the whole run; a
    // body added just above has none yet.
    runVelocity = {moveSpeed, b ? b->velocity().y : 0};
  }
  isRunning = true;
}

void DinosaurAI::Fly() {
  SetAnimation(_dAnimation.run, true);
  const float sx = object().transform().localScale().x;
  // Steeper and faster than the take-off: at scale 1 it goes from (-3, 2) to (-5, 4) with the next
  // physics step.
  runVelocity = {sx * -5, 4};
  StartRoutine(WingRoutine());
}

engine::Routine DinosaurAI::WingRoutine() {
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kWingLoop, true, 1, kWingPitch);
  // Tells StopWingLoop that there is a loop to end, whether the wait below runs out or the
  // dinosaur is destroyed first.
  wingLoopOn_ = true;
  co_await engine::Wait(kWingSeconds);
  StopWingLoop();
}

void DinosaurAI::StopWingLoop() {
  // Both the routine's end and OnDestroy come here; the flag lets just the first of them stop the
  // sound.
  if (!wingLoopOn_) return;
  wingLoopOn_ = false;
  if (MgrAudio* audio = App::Audio()) audio->Stop(Sound::kWingLoop);
}

// ---- helpers ---------------------------------------------------------------------------------

void DinosaurAI::SetAnimation(const std::string& name, bool loop) {
  // An empty name leaves the current animation playing, so a dinosaur may lack some of the moves.
  if (engine::SkeletonAnimation* sa = _sA.get(); sa && !name.empty())
    sa->SetAnimation(0, name, loop);
}

void DinosaurAI::QueueAnimation(const std::string& name, bool loop) {
  // An empty name adds nothing to the queue, and what was queued before it stays.
  if (engine::SkeletonAnimation* sa = _sA.get(); sa && !name.empty())
    sa->AddAnimation(0, name, loop, 0);
}

}  // namespace game
