#include "src/level/Fireworks.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/MgrAudio.h"

namespace game {

void Fireworks::ListSounds(std::vector<std::string>& names) const {
  // Every one the pick may take.
  for (int i = kFirstSound; i <= kLastSound; ++i) names.push_back(Sound::kFireworks.Name(i));
}

void Fireworks::Start() {
  // Read with the scene (a copy made later reads them here): the frame they go off only plays
  // one.
  if (MgrAudio* audio = App::Audio()) audio->Preload(*this);
  Collider2DEvent::Get(object())->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnEnter(other); });
}

std::string Fireworks::PickSound() {
  return Sound::kFireworks.Name(random().Range(kFirstSound, kLastSound));
}

void Fireworks::OnEnter(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer)) return;
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(PickSound(), 1, 1);
  if (engine::ParticleSystem* p = m_particle.get()) p->Play(true);
}

}  // namespace game
