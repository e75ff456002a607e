#pragma once

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "src/services/SoundNames.h"

namespace engine {
class Collider2D;
}

namespace game {

/// A collectible star: it animates once it has been seen, and the T-Rex's touch takes it.
class Star : public engine::Behaviour, public engine::SoundUser {
 public:
  static constexpr const char* kDisappearState = "StarDisappear Animation";
  static constexpr const char* kSound = Sound::kCoinMagic;
  static constexpr float kLifeAfterTaken = 1;

  void Start() override;
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  void OnSeen();
  void OnEnter(engine::Collider2D& other);
  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
};

}  // namespace game
