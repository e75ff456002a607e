#pragma once

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
struct Collision2D;
}

namespace game {

/// A road block the T-Rex bumps: the first bump nudges it, the next knocks it away.
class RoadBlock : public engine::Behaviour, public engine::SoundUser {
 public:
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  static constexpr int kFlyingOrder = 150;
  static constexpr float kGoneAfter = 3;

  int bumped = 0;
  /// +1 right, -1 left: the way the last bump that moved fast enough went.
  int direction = 1;

  void Fields(engine::FieldVisitor& v) {
    v("bumped", bumped);
    v("direction", direction);
  }
  void Start() override;
  void OnHit(const engine::Collision2D& c);
};

}  // namespace game
