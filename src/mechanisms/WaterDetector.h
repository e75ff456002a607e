#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
}

namespace game {

class Water;

/// One surface segment's trigger: a body crossing it, in or out, splashes the water there.
class WaterDetector : public engine::Behaviour {
 public:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  void Hit(engine::Collider2D& other);
  engine::Ref<Water> water_;
};

}  // namespace game
