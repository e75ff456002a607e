/*
 * Breaks a wooden box into loose planks the first time it touches terrain after being armed. Arm
 * subscribes to trigger-stay contacts, OnStay freezes the box and hands motion over to its planks,
 * and FadeRoutine then fades everything out and destroys the box. Two one-way flags keep the
 * subscription and the break from happening twice.
 */
#include "src/mechanisms/WoodBox.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Tweeners.h"
#include "src/core/Tags.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/ContactHelpers.h"

namespace game {

void WoodBox::Arm() {
  if (armed_) return;
  armed_ = true;
  // Stay contacts, unlike enter contacts, also catch a box that already touches terrain when it is
  // armed.
  Collider2DEvent::Get(object())->Event_TriggerStay2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnStay(other); });
}

void WoodBox::OnStay(engine::Collider2D& other) {
  if (broken_ || !other.object().CompareTag(Tag::kTerrain)) return;
  broken_ = true;
  contact::SetColliderOn(&object(), false);
  if (engine::Rigidbody2D* body = contact::BodyOf(&object())) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    body->SetIsKinematic(true);
  }
  for (const engine::Ref<engine::Object>& ref : wood) {
    engine::Object* plank = ref.get();
    if (!plank) continue;
    contact::MakeDynamic(plank);
    // Planks ride inside the box as triggers; loose, they tumble on the ground.
    contact::SetTrigger(plank, false);
    contact::Push(plank, {0, 100.0f * static_cast<float>(random().Range(-3, 3))},
                  10 * random().Range(-4.0f, 5.0f));
  }
  // An inactive box breaks but starts no fade, so it is not destroyed from here.
  if (object().activeInHierarchy()) StartRoutine(FadeRoutine());
}

engine::Routine WoodBox::FadeRoutine() {
  // The reference is tested after each wait, before any member is touched, because the box may be
  // gone by then.
  engine::Ref<WoodBox> self(this);
  co_await engine::Wait(0.5f);
  if (!self) co_return;
  for (engine::Drawable* d : object().GetComponentsInChildren<engine::Drawable>(true))
    engine::TweenAlpha::Begin(d->object(), 1, 0)->ignoreTimeScale = false;
  co_await engine::Wait(1);
  if (!self) co_return;
  world().Destroy(&object());
}

}  // namespace game
