/*
 * Handles a coconut's three kinds of contact, each reported through a Collider2DEvent relay hooked
 * up in Start. The head arrives as a trigger contact and is stunned, the body arrives as a
 * collision and makes the coconut bounce away, and the optional landing trigger plays the sound of
 * reaching the ground. Only the body hit is final: it sets bounced_, switches the collider off and
 * schedules the coconut to be put away.
 */
#include "src/dinosaurs/Coco.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/ContactHelpers.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void Coco::ListSounds(std::vector<std::string>& names) const {
  names.emplace_back(Sound::kBallHit);
}

void Coco::Start() {
  // Read with the level (a copy made later reads it here): the first hit must not stall its
  // frame reading the file.
  if (MgrAudio* audio = App::Audio()) audio->Preload(*this);
  Collider2DEvent* relay = Collider2DEvent::Get(object());
  relay->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnTriggerEnter(other); });
  relay->Event_ColliderEnter2D.Add(
      this, [this](engine::Object&, const engine::Collision2D& c) { OnCollisionEnter(c); });
  engine::Object* landing = m_Trigger.get();
  // Without a landing trigger the head and body contacts above still work; only the ground sound
  // is missing.
  if (!landing) return;
  // The landing trigger must not take the head for the ground.
  engine::Object* head = world().Find(kHeadName);
  auto* headCollider = head ? head->GetComponent<engine::Collider2D>() : nullptr;
  auto* landingCollider = landing->GetComponent<engine::Collider2D>();
  if (headCollider && landingCollider)
    engine::Physics2D::IgnoreCollision(*landingCollider, *headCollider);
  else if (!headCollider)
    log().Warning("Coco: \"" + object().name() + "\" finds no \"" + kHeadName +
                  "\" collider; its landing trigger may take a head for the ground");
  Collider2DEvent::Get(*landing)->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnLandingTrigger(other); });
}

void Coco::OnTriggerEnter(engine::Collider2D& other) {
  // The head is told by its object's name here, not by a tag, and Start looks it up by the same
  // name.
  if (other.object().name() != kHeadName) return;
  contact::Push(&object(), {2, 3});
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kBallHit);
  T_RexControl* rex = other.object().GetComponentInParent<T_RexControl>();
  // The push and the sound need no T_RexControl; only the stun does.
  if (!rex) return;
  // On the T-Rex's own runner: a coconut put away mid-stun must not keep its control.
  rex->StartHitHead();
}

void Coco::OnCollisionEnter(const engine::Collision2D& c) {
  // The flag keeps further contacts of the same step from pushing again or scheduling a second
  // putting away.
  if (bounced_ || !contact::CollidedWith(c, Tag::kPlayer)) return;
  bounced_ = true;
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kBallHit);
  contact::SetColliderOn(&object(), false);
  contact::SetSortingOrder(&object(), kBouncedOrder);
  contact::Push(&object(), {static_cast<float>(random().Range(2, 3)),
                            static_cast<float>(random().Range(2, 3))});
  // Switched off with the bounce, so the landing sound cannot follow it.
  if (engine::Object* landing = m_Trigger.get()) landing->SetActive(false);
  // The coconut may be removed within the 3 s, so the delayed call holds a Ref and checks it.
  engine::Ref<engine::Object> self(&object());
  auto putAway = [self] {
    if (engine::Object* o = self.get()) o->SetActive(false);
  };
  // Without the tool the component's own timer does the same job after the same delay.
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(kPutAwayAfter, putAway);
  else
    Invoke("PutAway", kPutAwayAfter, putAway);
}

void Coco::OnLandingTrigger(engine::Collider2D& other) {
  // Anything but terrain passing through the landing trigger is silent.
  if (!other.object().CompareTag(Tag::kTerrain)) return;
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kFallDown);
}

}  // namespace game
