#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class FieldVisitor;
class Runtime;

/// The top of the UI: a virtual screen `manualHeight` units tall (width follows the aspect),
/// one unit a virtual pixel, centred on this object, seen by its own UI camera, which draws
/// over the main camera. Everything below the root is on the UI layer.
class UIRoot : public Behaviour {
 public:
  int manualHeight = 768;

  /// The UI camera (made as a child "UICamera" when the root has none).
  Camera* uiCamera() const;
  /// A screen point (pixels, origin bottom-left) in UI units.
  Vec2 ScreenToUi(Vec2 screen) const;
  Vec2 UiToScreen(Vec2 ui) const;
  float virtualWidth() const;

  /// The first UI root of the run's world, or null.
  static UIRoot* Find(Runtime& runtime);
  /// Whether `object` is under a UI root.
  static bool IsUi(const Object& object);

  void Awake() override;
  void Start() override;
  void Fields(FieldVisitor& v);
};

}  // namespace engine
