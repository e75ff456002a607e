/*
 * Counts the player's colliders inside the fall to run its looping sound, and drops a short-lived
 * splash on every fourth stay call.
 */
#include "src/mechanisms/Waterfall.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "src/core/Tags.h"
#include "src/mechanisms/MechanismParts.h"
#include "src/services/SoundNames.h"

namespace game {

void Waterfall::ListSounds(std::vector<std::string>& names) const {
  for (const char* name : {Sound::kWaterFallLoop}) names.emplace_back(name);
}

void Waterfall::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.object().CompareTag(Tag::kPlayerBody)) ++bodiesInside_;
}

void Waterfall::OnTriggerStay2D(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayerBody)) return;
  PlaySound(Sound::kWaterFallLoop, true, kLoopVolume);
  // Three calls only count and the fourth goes on to splash; the sound request above is made on
  // all of them.
  if (stayCount < kStepsPerSplash - 1) {
    ++stayCount;
    return;
  }
  // Reset before the template check, so a failed splash waits a full count before the next try.
  stayCount = 0;
  const engine::Object* tmpl = waterParticle.get();
  auto* scenes = runtime().Get<engine::Scenes>();
  if (!tmpl || !scenes) return;
  const engine::Vec3 at = other.transform().position() + engine::Vec3{0, 0.5f, 0};
  // Created without a parent, so the splash stays where it appeared while the body moves on.
  engine::Object* splash = scenes->Instantiate(*tmpl, nullptr, at);
  if (!splash) return;
  splash->transform().SetRotation(tmpl->transform().rotation());
  splash->SetActive(true);
  if (auto* ps = splash->GetComponent<engine::ParticleSystem>()) ps->Play();
  ++splashCount_;
  world().Destroy(splash, kSplashLife);
}

void Waterfall::OnTriggerExit2D(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayerBody)) return;
  // The guard keeps an exit without a counted entry from driving the count below zero, which would
  // upset the later test for the last collider.
  if (bodiesInside_ > 0) --bodiesInside_;
  if (bodiesInside_ == 0) StopSound(Sound::kWaterFallLoop);
}

}  // namespace game
