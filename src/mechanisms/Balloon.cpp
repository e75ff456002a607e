/*
 * Runs a drifting balloon that can be freed or popped, and a trigger that shows a group of
 * objects. Balloon::Start wires the inputs: a repeating timer leads to Drift, the anchor's trigger
 * to OnAnchor and a click to OnClick. The flags freed_ and popped_ let each ending happen once. A
 * popped balloon can no longer be freed, but a freed one can still be popped until its delayed
 * destruction. BalloonMost shares no state with Balloon.
 */
#include "src/mechanisms/Balloon.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/mechanisms/MyRope.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/ContactHelpers.h"
#include "src/services/MgrAudio.h"
#include "src/services/SoundNames.h"

namespace game {

namespace {
constexpr const char* kDriftTimer = "Drift";
}

void Balloon::ListSounds(std::vector<std::string>& names) const {
  for (const char* name : {Sound::kBallonBreak, Sound::kBalloonFly}) names.emplace_back(name);
}

void Balloon::Fields(engine::FieldVisitor& v) {
  v("m_Trigger", m_Trigger);
  v("balloonColor", balloonColor);
  v("m_Sprite", m_Sprite);
  v("rope", rope);
}

void Balloon::Start() {
  if (!object().parent())
    log().Warning("Balloon: \"" + object().name() +
                  "\" has no parent to fly off with; it goes alone when freed");
  if (!rope)
    log().Warning("Balloon: \"" + object().name() +
                  "\" has no rope (rope); it pops and flies without one");
  InvokeRepeating(kDriftTimer, kFirstDrift, kDriftEvery, [this] { Drift(); });
  if (engine::Object* anchor = m_Trigger.get())
    Collider2DEvent::Get(*anchor)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& other) { OnAnchor(other); });
  // This handler is added without an owner, unlike the trigger handler above, so it holds a Ref
  // and does nothing once the balloon is gone.
  engine::UIEventListener::Get(object())->onClick.Add(
      [self = engine::Ref<Balloon>(this)](engine::Object*) {
        if (Balloon* b = self.get()) b->OnClick();
      });
}

void Balloon::Drift() {
  // The push is sideways only, in steps of 10: a draw of -3 pushes by -30, and a draw of 0 leaves
  // the balloon alone.
  contact::Push(&object(), {10.0f * static_cast<float>(random().Range(-4, 4)), 0});
}

void Balloon::OnAnchor(engine::Collider2D& other) {
  if (freed_ || popped_ || !other.object().CompareTag(Tag::kPlayer)) return;
  freed_ = true;
  contact::SetColliderOn(m_Trigger.get(), false);
  // Only the first link is let loose. The empty check must come first, since front() of an empty
  // container is undefined.
  if (MyRope* r = rope.get())
    if (!r->chains().empty()) contact::MakeDynamic(r->chains().front().get());
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kBalloonFly);
  engine::Object* parent = object().parent();
  // Destroying the parent takes its other children along. The drift timer is not cancelled here,
  // so the pushes go on during the flight.
  world().Destroy(parent ? parent : &object(), kFlownAfter);
}

void Balloon::OnClick() {
  if (popped_) return;
  popped_ = true;
  contact::SetColliderOn(&object(), false);
  contact::SetColliderOn(m_Trigger.get(), false);
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kBallonBreak);
  // A later drift push would work against the stop below, so the timer ends with the pop.
  CancelInvoke(kDriftTimer);
  if (engine::Rigidbody2D* body = contact::BodyOf(&object())) {
    body->SetVelocity({0, 0});
    body->SetIsKinematic(true);
  }
  if (engine::Object* burst = m_Sprite.get()) {
    contact::SetColliderOn(burst, false);
    if (auto* sprite = burst->GetComponent<engine::SpriteRenderer>()) sprite->color = balloonColor;
    if (auto* animator = burst->GetComponent<engine::Animator>()) animator->SetEnabled(true);
  }
  if (MyRope* r = rope.get()) r->StartCut();
}

void BalloonMost::Start() {
  if (engine::Object* trigger = balloonShowTrigger.get())
    Collider2DEvent::Get(*trigger)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& other) { OnEnter(other); });
}

void BalloonMost::OnEnter(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer)) return;
  // Switching the trigger off makes this a single showing.
  if (engine::Object* trigger = balloonShowTrigger.get()) trigger->SetActive(false);
  for (const engine::Ref<engine::Object>& b : balloons)
    if (engine::Object* o = b.get()) o->SetActive(true);
}

}  // namespace game
