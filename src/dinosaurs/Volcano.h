#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Animator;
class Collider2D;
class ParticleSystem;
}  // namespace engine

namespace game {

/// A volcano (a trigger) that erupts when the T-Rex's head touches it: smoke, a shake and a
/// magma burst, then it can erupt again.
class Volcano : public engine::Behaviour {
 public:
  static constexpr const char* kSmokeState = "VolcanoSmokeAnimation";
  /// Seconds until the next touch can erupt it again.
  static constexpr float kRearm = 2.8f;

  engine::Ref<engine::Animator> smoke;
  engine::Ref<engine::ParticleSystem> magmaPS;

  void Fields(engine::FieldVisitor& v);
  void Start() override;
  void OnEnter(engine::Collider2D& other);
  int eruptions() const { return eruptions_; }

 private:
  engine::Routine EruptRoutine();
  bool erupting_ = false;
  int eruptions_ = 0;
};

}  // namespace game
