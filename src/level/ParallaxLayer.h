#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// A backdrop layer that slides along with the main camera by a share of its horizontal
/// travel, so distant scenery seems to move slower than the ground. It moves in LateUpdate;
/// late behaviours run in the order they came alive, so a scene lists its layers after the
/// camera and the layer sees where the camera's follower put it this frame.
class ParallaxLayer : public engine::Behaviour {
 public:
  /// Share of the camera's x travel the layer follows: 0 stays put with the world, 1 keeps
  /// its place on the screen.
  float factor = 0;

  void Fields(engine::FieldVisitor& v) { v("factor", factor); }
  void Start() override;
  void LateUpdate() override;

  /// Where the layer stands for a camera at `cameraX`.
  engine::Vec3 PositionFor(float cameraX) const;

 private:
  engine::Vec3 home_{};
  float cameraHomeX_ = 0;
  bool anchored_ = false;
};

}  // namespace game
