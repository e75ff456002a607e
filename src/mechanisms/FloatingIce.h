#pragma once

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
struct Collision2D;
}

namespace game {

/// An ice floe held still on the water until the T-Rex steps on it: then it floats (and dips
/// under the weight); once the T-Rex is off it is held again at its resting height.
class FloatingIce : public engine::Behaviour, public engine::SoundUser {
 public:
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  static constexpr float kRestY = 1;
  /// A T-Rex bobbing on the floe loses touch for a step now and then; only this long without
  /// touching counts as having left.
  static constexpr float kLeaveGrace = 0.25f;

  /// The floe, with a 2D rigid body (kinematic at start).
  engine::Ref<engine::Object> obj;

  void Fields(engine::FieldVisitor& v) { v("obj", obj); }

  void Start() override;
  void OnTouch(const engine::Collision2D& collision);
  void OnLeave(const engine::Collision2D& collision);

 private:
  /// Holds the floe again unless the T-Rex is back on it by then: letting the floe move drops
  /// and remakes its contacts, which reads as a leave and a new touch at once.
  engine::Routine HoldWhenLeft();
  int touching_ = 0;
  bool holdPending_ = false;
};

}  // namespace game
