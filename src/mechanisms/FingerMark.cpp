/*
 * Shows a ring that grows and fades where a finger goes down. Start finds or creates the gesture
 * input and subscribes through a weak handle. OnFingerDown turns the screen point into a world
 * point, adds a ring object while the pool is not full, and otherwise reuses the rings in turn,
 * restarting their tweens.
 */
#include "src/mechanisms/FingerMark.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Tweeners.h"

namespace game {

void FingerMark::Start() {
  auto* gestures = world().FindObjectOfType<engine::GestureInput>();
  if (!gestures)
    gestures = world().CreateObject("FingerGesture")->AddComponent<engine::GestureInput>();
  gestures_ = engine::Ref<engine::GestureInput>(gestures);
  // The mark's atlas is read now, with the scene, not at the first touch.
  if (auto* renderer = runtime().Get<engine::Renderer>()) renderer->FindSprite(sprite);
  gestures->onFingerDown.Add([self = engine::Ref<FingerMark>(this)](const engine::Gesture& g) {
    if (FingerMark* mark = self.get()) mark->OnFingerDown(g);
  });
}

void FingerMark::OnFingerDown(const engine::Gesture& gesture) {
  engine::Camera* camera = engine::Camera::main(runtime());
  if (!camera) return;
  const engine::Vec3 at =
      camera->ScreenToWorldPoint({gesture.screenPosition.x, gesture.screenPosition.y, 0});
  // Each touch adds at most one ring, in step with next_: touches one to four create and use slots
  // 0 to 3, and the fifth comes back to slot 0.
  if (marks_.size() < static_cast<std::size_t>(kPool)) {
    engine::Object* o = world().CreateObject("FingerMark", &object());
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->sortingLayer = engine::SortingLayer::Effects;  // above the scenery and the T-Rex
    r->sortingOrder = 50;
    marks_.push_back(engine::Ref<engine::Object>(o));
  }
  engine::Object* o = marks_[static_cast<std::size_t>(next_) % marks_.size()].get();
  next_ = (next_ + 1) % kPool;
  // A ring destroyed elsewhere leaves a dead slot; that touch shows nothing, but next_ has already
  // moved on.
  if (!o) return;
  o->transform().SetPosition({at.x, at.y, 0});
  o->transform().SetLocalScale({0.6f, 0.6f, 1});
  auto* r = o->GetComponent<engine::SpriteRenderer>();
  // A reused ring still has the alpha its last fade left, so it is reset here and the new fade is
  // told to start from the same value.
  if (r) r->color.a = startAlpha;
  engine::TweenScale::Begin(*o, kLife, {1.3f, 1.3f, 1});
  auto* fade = engine::TweenAlpha::Begin(*o, kLife, 0);
  fade->from = startAlpha;
}

}  // namespace game
