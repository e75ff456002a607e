/*
 * Topples a heap of boxes when the player's head hits it fast enough. OnEnter filters the contact
 * and fixes the direction from the sign of the head's x speed; ToppleRoutine then plays the sound,
 * tilts the heap, pushes the boxes, arms each WoodBox and finally drops the meat. A flag set on
 * the first valid hit makes the toppling happen once.
 */
#include "src/mechanisms/WoodBoxHeap.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Tweeners.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/Meat.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/WoodBox.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/ContactHelpers.h"
#include "src/services/MgrAudio.h"
#include "src/services/SoundNames.h"

namespace game {

void WoodBoxHeap::Fields(engine::FieldVisitor& v) {
  v("woodBox", woodBox);
  v("_meat", _meat);
}

void WoodBoxHeap::Start() {
  if (woodBox.size() < 2)
    log().Warning("WoodBoxHeap: \"" + object().name() + "\" has " + std::to_string(woodBox.size()) +
                  " boxes (it needs 2); it topples without pushing any");
  Collider2DEvent::Get(object())->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnEnter(other); });
}

void WoodBoxHeap::OnEnter(engine::Collider2D& other) {
  if (toppled_ || !other.object().CompareTag(Tag::kPlayerHead)) return;
  const engine::Rigidbody2D* body = other.attachedRigidbody();
  // A collider without a body counts as standing still, so it cannot topple the heap.
  const float vx = body ? body->velocity().x : 0;
  if (std::abs(vx) <= kKnockSpeed) return;
  toppled_ = true;
  contact::SetColliderOn(&object(), false);
  if (T_RexControl* rex = other.object().GetComponentInParent<T_RexControl>()) rex->StartKnock();
  // Past the speed test vx is above 3 or below -3, so this picks only the side: 5 gives 1, -5
  // gives -1.
  StartRoutine(ToppleRoutine(vx > kKnockSpeed ? 1.0f : -1.0f));
}

engine::Routine WoodBoxHeap::ToppleRoutine(float d) {
  engine::Ref<WoodBoxHeap> self(this);
  co_await engine::Wait(0.5f);
  if (!self) co_return;
  if (MgrAudio* audio = App::Audio())
    audio->Play(Sound::kWoodenDamage.Name(
        random().Range(Sound::kWoodenDamage.first, Sound::kWoodenDamage.last)));
  engine::TweenRotation::Begin(object(), 0.5f, -90)->ignoreTimeScale = false;
  // Gives null for an index past the end as well as for an empty reference, so a short list is
  // never read out of bounds.
  const auto box = [this](std::size_t i) {
    return i < woodBox.size() ? woodBox[i].get() : nullptr;
  };
  contact::Push(box(1), {200 * d, 0}, 360 * d);
  if (woodBox.size() > 2) contact::Push(box(2), {300 * d, 0}, 240 * d);
  for (const engine::Ref<engine::Object>& ref : woodBox) {
    engine::Object* b = ref.get();
    if (!b) continue;
    // WoodBox listens for trigger contacts, so the colliders become triggers as the boxes are
    // armed.
    contact::SetTrigger(b, true);
    if (auto* wb = b->GetComponent<WoodBox>()) wb->Arm();
  }
  co_await engine::Wait(1.5f);
  if (!self) co_return;
  // The meat comes 2 seconds after the hit, 0.5 before the toppling and 1.5 after it.
  if (Meat* meat = _meat.get()) StartRoutine(meat->DropIn(true));
}

}  // namespace game
