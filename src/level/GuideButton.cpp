/*
 * Fades a hint in when its scene starts and out once the player enters a trigger. Awake places it
 * from the main camera's view, Start shows it and hooks the trigger's enter event, and the handler
 * ends both trigger and hint. HintFade keeps no state, so the left hint shares its functions.
 */
#include "src/level/GuideButton.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Tweeners.h"
#include "src/core/Tags.h"
#include "src/relays/Collider2DEvent.h"

namespace game {

void HintFade::Show(engine::Object& hint) {
  engine::TweenAlpha::Begin(hint, kDuration, 1);
  if (auto* collider = hint.GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
}

void HintFade::Hide(engine::Object& hint) {
  engine::TweenAlpha::Begin(hint, kDuration, 0);
  // Off at once, while the 0.5 s fade is still running.
  if (auto* collider = hint.GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
}

engine::Vec3 HintFade::Corner(const engine::Runtime& runtime, float screenX, float screenY) {
  const engine::Camera* camera = engine::Camera::main(runtime);
  if (camera == nullptr) return {};
  const float cameraZ = camera->transform().position().z;
  // Depth counts from the camera: one at z -10 asks for depth 10, which lands on z 0.
  engine::Vec3 p = camera->ScreenToWorldPoint({screenX, screenY, -cameraZ});
  // The engine carries screen z through as is; a point that far in front of the camera lies
  // on the scene's plane.
  p.z = cameraZ + -cameraZ;
  return p;
}

void GuideButton::Awake() { Place(); }

void GuideButton::Place() {
  const engine::Camera* camera = engine::Camera::main(runtime());
  // With no camera Corner gives the origin, so the hint stands at kCornerOffset itself.
  const float width = camera ? static_cast<float>(camera->pixelWidth()) : 0;
  transform().SetPosition(HintFade::Corner(runtime(), width, 0) + kCornerOffset);
}

void GuideButton::Start() {
  Show();
  if (engine::Object* trigger = disappearTrigger.get())
    Collider2DEvent::Get(*trigger)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& other) { OnDisappearEnter(other); });
}

void GuideButton::OnDisappearEnter(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer)) return;
  engine::Object* trigger = disappearTrigger.get();
  // Contacts already queued in this step still arrive after the switch-off.
  if (trigger == nullptr || !trigger->activeSelf()) return;
  // The inactive trigger doubles as the "already done" mark that the check above reads.
  trigger->SetActive(false);
  Hide();
}

void GuideButton::Show() { HintFade::Show(object()); }
void GuideButton::Hide() { HintFade::Hide(object()); }

}  // namespace game
