#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
struct Collision2D;
}

namespace game {

/// An ice floe held still on the water until the T-Rex steps on it: then it floats (and dips
/// under the weight); once the T-Rex is off it is held again at its resting height.
class FloatingIce : public engine::Behaviour {
 public:
  static constexpr float kRestY = 1;

  /// The floe, with a 2D rigid body (kinematic at start).
  engine::Ref<engine::Object> obj;

  void Fields(engine::FieldVisitor& v) { v("obj", obj); }

  void Start() override;
  void OnTouch(const engine::Collision2D& collision);
  void OnLeave(const engine::Collision2D& collision);
};

}  // namespace game
