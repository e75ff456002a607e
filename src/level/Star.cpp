#include "src/level/Star.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/VisibleEvent.h"
#include "src/services/MgrAudio.h"

namespace game {

namespace {

/// Any of the T-Rex's colliders: the body root, its head and its body.
bool IsAnyPlayerTag(const engine::Object& o) {
  return o.CompareTag(Tag::kPlayer) || o.CompareTag(Tag::kPlayerHead) ||
         o.CompareTag(Tag::kPlayerBody);
}

}  // namespace

void Star::ListSounds(std::vector<std::string>& names) const { names.emplace_back(kSound); }

void Star::Start() {
  // Read with the scene (a copy made later reads it here): the frame the star is taken only
  // plays it.
  if (MgrAudio* audio = App::Audio()) audio->Preload(*this);
  VisibleEvent::Get(object())->Event_BecameVisible.Add(this, [this] { OnSeen(); });
  Collider2DEvent::Get(object())->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnEnter(other); });
}

void Star::OnSeen() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

void Star::OnEnter(engine::Collider2D& other) {
  // Two of the T-Rex's colliders can arrive in one physics step, before the collider is off.
  if (taken_ || !IsAnyPlayerTag(other.object())) return;
  taken_ = true;
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->SetEnabled(true);
    animator->Play(kDisappearState);
  }
  world().Destroy(&object(), kLifeAfterTaken);
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(kSound, 1, 1);
}

}  // namespace game
