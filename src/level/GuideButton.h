#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
class Runtime;
}  // namespace engine

namespace game {

/// The fades and the collider shared by the two tap hints.
struct HintFade {
  static constexpr float kDuration = 0.5f;
  static void Show(engine::Object& hint);
  static void Hide(engine::Object& hint);
  /// The world point of a screen corner (pixels) seen by the main camera, at the camera's
  /// distance; the origin when there is no camera.
  static engine::Vec3 Corner(const engine::Runtime& runtime, float screenX, float screenY);
};

/// The tap hint near the lower right corner: shown when a level begins, gone for good once
/// the T-Rex reaches `disappearTrigger` (unless a mechanism shows it again).
class GuideButton : public engine::Behaviour {
 public:
  /// From the lower right corner of the view to the hint's middle.
  static constexpr engine::Vec3 kCornerOffset{-2.2f, 2, 0};

  engine::Ref<engine::Object> disappearTrigger;

  void Fields(engine::FieldVisitor& v) { v("disappearTrigger", disappearTrigger); }
  void Awake() override;
  void Start() override;

  void Show();
  void Hide();
  /// Stands the hint by the lower right corner of what the main camera shows, at every aspect
  /// (the corner comes from the camera's orthographic size and aspect, never a fixed place).
  void Place();
  void OnDisappearEnter(engine::Collider2D& other);
};

}  // namespace game
