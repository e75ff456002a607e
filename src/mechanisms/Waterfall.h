#pragma once

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
}

namespace game {

/// Falling water that splashes on the T-Rex standing under it, with its roar for as long.
class Waterfall : public engine::Behaviour, public engine::SoundUser {
 public:
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  static constexpr float kLoopVolume = 0.5f;
  /// Every this many steps under the fall a splash comes off the T-Rex.
  static constexpr int kStepsPerSplash = 4;
  static constexpr float kSplashLife = 2;

  /// An inactive particle object copied for each splash.
  engine::Ref<engine::Object> waterParticle;
  int stayCount = 0;

  void Fields(engine::FieldVisitor& v) {
    v("waterParticle", waterParticle);
    v("stayCount", stayCount);
  }

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  int splashCount() const { return splashCount_; }

 private:
  int splashCount_ = 0;
  /// The T-Rex's body has several colliders: the fall goes quiet once the last has left, not
  /// at the first one out (which would cut the roar and start it again).
  int bodiesInside_ = 0;
};

}  // namespace game
