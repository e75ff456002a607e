#pragma once

#include <string>

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "src/services/SoundNames.h"

namespace engine {
class Collider2D;
}

namespace game {

/// Fireworks near the goal: a burst and a bang at every entry of the T-Rex.
class Fireworks : public engine::Behaviour, public engine::SoundUser {
 public:
  static constexpr int kFirstSound = Sound::kFireworks.first, kLastSound = Sound::kFireworks.last;

  engine::Ref<engine::ParticleSystem> m_particle;

  void Fields(engine::FieldVisitor& v) { v("_particle", m_particle); }
  void Start() override;
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  void OnEnter(engine::Collider2D& other);
  /// One of the fireworks family (Sound::kFireworks).
  std::string PickSound();
};

}  // namespace game
