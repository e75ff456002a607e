#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// Keeps a screen's layout in view at every aspect: the camera on this object shows at least
/// `halfExtents` (world units either side of where it was put). The height is kept as set on
/// wide screens; on narrower ones the camera pulls back until the width fits, so nothing laid
/// out for a wide screen is cut at the sides of a 4:3 one. With `keepBottom` the view's bottom
/// edge stays put and the extra height goes to the sky, so ground laid along the bottom edge
/// never shows a band of background under it.
class ViewFit : public engine::Behaviour {
 public:
  engine::Vec2 halfExtents{8.9f, 5};
  bool keepBottom = true;

  void Fields(engine::FieldVisitor& v) {
    v("halfExtents", halfExtents);
    v("keepBottom", keepBottom);
  }
  void Awake() override;
  // Again every frame: a desktop window may change shape while the screen is shown.
  void Update() override { Fit(); }

  /// The orthographic size (half the visible height) that shows `halfExtents` at `aspect`.
  static float SizeFor(engine::Vec2 halfExtents, float aspect);
  void Fit();

 private:
  engine::Vec3 home_{};
};

}  // namespace game
