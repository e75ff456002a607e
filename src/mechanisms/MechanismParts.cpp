#include "src/mechanisms/MechanismParts.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Tweeners.h"
#include "src/core/App.h"
#include "src/services/MgrAudio.h"

namespace game {

void SetColliderOn(engine::Object* object, bool on) {
  if (!object) return;
  if (auto* collider = object->GetComponent<engine::Collider2D>()) collider->SetEnabled(on);
}

void PlayOneShot(const std::string& name, float volume, float pitch) {
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(name, volume, pitch);
}

void TweenLocalPosition(engine::Object& object, float seconds, engine::Vec3 to, engine::Ease ease) {
  auto* t = engine::TweenPosition::Begin(object, seconds, to);
  t->ignoreTimeScale = false;
  t->method = ease;
}

void TweenLocalRotation(engine::Object& object, float seconds, float degrees) {
  engine::TweenRotation::Begin(object, seconds, degrees)->ignoreTimeScale = false;
}

void TweenLocalScale(engine::Object& object, float seconds, engine::Vec3 to, engine::Ease ease) {
  auto* t = engine::TweenScale::Begin(object, seconds, to);
  t->ignoreTimeScale = false;
  t->method = ease;
}

void PlayContentTweens(engine::Object* object, bool forward) {
  if (!object) return;
  if (auto* t = object->GetComponent<engine::TweenPosition>()) t->Play(forward);
  if (auto* t = object->GetComponent<engine::TweenRotation>()) t->Play(forward);
  if (auto* t = object->GetComponent<engine::TweenScale>()) t->Play(forward);
}

}  // namespace game
