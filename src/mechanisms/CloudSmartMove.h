#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

/// A cloud that drifts right in a band around the camera and re-enters at the far edge when
/// it leaves it, now and then after a short while out of sight.
class CloudSmartMove : public engine::Behaviour {
 public:
  /// The band width is authored for a 4:3 screen and widened to the camera's aspect.
  static constexpr float kAuthoredAspect = 1.3333334f;
  static constexpr float kHiddenFor = 3;

  float _MoveWidth = 80;
  float _MinSpeed = 0.1f;
  float _MaxSpeed = 0.5f;
  float currentSpeed = 0;
  float heightOffset = 0;
  bool isHidden = false;

  void Fields(engine::FieldVisitor& v);
  void Start() override;
  void FixedUpdate() override;

 private:
  /// Puts the cloud at the band's left (-1) or right (+1) edge beside the camera.
  void PlaceAtEdge(int side);
  void Redraw();
  engine::Ref<engine::Object> camera_;
  engine::Ref<engine::SpriteRenderer> sprite_;
};

}  // namespace game
