#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine

namespace game {

class T_RexControl;

/// One stone of the crumbling bridge.
struct Macadam {
  /// A 2D collider and a kinematic 2D rigid body.
  engine::Ref<engine::Object> stone;
  engine::Ref<engine::ParticleSystem> ps;

  void Fields(engine::FieldVisitor& v);
};

/// A bridge of loose stones that crumbles behind the T-Rex: stepping on sends it running on by
/// itself while the stones shrink and drop one by one; they vanish in the ground below.
class MacadamBridge : public engine::Behaviour {
 public:
  static constexpr float kControlBack = 4.5f;
  static constexpr float kTorquePerStep = 10;

  std::vector<Macadam> mdStone;
  float dropGap = 0.5f;
  float scale = 0.95f;
  engine::Ref<T_RexControl> rex;

  void Fields(engine::FieldVisitor& v);

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::Routine CrumbleRoutine();

 private:
  void OnStoneEnter(engine::Object& stone, engine::Collider2D& other);
};

}  // namespace game
