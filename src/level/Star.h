#pragma once

#include "engine/core/Component.h"
#include "src/services/SoundNames.h"

namespace engine {
class Collider2D;
}

namespace game {

/// A collectible star: it animates once it has been seen, and the T-Rex's touch takes it.
class Star : public engine::Behaviour {
 public:
  static constexpr const char* kDisappearState = "StarDisappear Animation";
  static constexpr const char* kSound = Sound::kCoinMagic;
  static constexpr float kLifeAfterTaken = 1;

  void Start() override;
  void OnSeen();
  void OnEnter(engine::Collider2D& other);
  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
};

}  // namespace game
