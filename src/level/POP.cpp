#include "src/level/POP.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/MgrAudio.h"

namespace game {

namespace {

/// Any of the T-Rex's colliders: the body root, its head and its body.
bool IsAnyPlayerTag(const engine::Object& o) {
  return o.CompareTag(Tag::kPlayer) || o.CompareTag(Tag::kPlayerHead) ||
         o.CompareTag(Tag::kPlayerBody);
}

}  // namespace

void POP::ListSounds(std::vector<std::string>& names) const { names.emplace_back(kSound); }

void POP::Start() {
  // Read with the scene (a copy made later reads it here): the frame the bubble bursts only
  // plays it.
  if (MgrAudio* audio = App::Audio()) audio->Preload(*this);
  Collider2DEvent::Get(object())->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnEnter(other); });
}

void POP::OnEnter(engine::Collider2D& other) {
  if (burst_ || !IsAnyPlayerTag(other.object())) return;
  burst_ = true;
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
  if (engine::Object* p = pop.get())
    if (auto* animator = p->GetComponent<engine::Animator>()) animator->SetEnabled(true);
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(kSound, 1, 1);
}

}  // namespace game
