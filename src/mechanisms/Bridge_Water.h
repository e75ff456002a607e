#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

/// A plank floating in water (its buoyancy is the water's): it passes through the banks and
/// only adds the sounds of a T-Rex jumping onto it.
class Bridge_Water : public engine::Behaviour {
 public:
  static constexpr float kWaterSoundDelay = 0.1f;

  /// The plank, with a 2D collider.
  engine::Ref<engine::Object> bridge;
  /// The banks' colliders, which the plank does not collide with.
  std::vector<engine::Ref<engine::Collider2D>> terrainC;

  void Fields(engine::FieldVisitor& v);

  void Start() override;
  void OnPlankHit(const engine::Collision2D& collision);
};

}  // namespace game
