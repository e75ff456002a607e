#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class FieldVisitor;

/// An orthographic 2D camera looking along +z at its object's x/y position.
///
/// The main camera is the one on an object tagged "MainCamera" (else the first world camera).
/// The UI camera is a second camera with a higher depth whose culling mask takes only the UI
/// layer and which does not clear: it draws the widgets over the scene.
///
/// Screen points are in pixels with the origin at the bottom-left of the screen, z carried
/// through unchanged (as the game's code expects from its engine).
class Camera : public Behaviour {
 public:
  /// Half the visible height, in world units. The visible width is that times the aspect.
  float orthographicSize = 5;
  Color backgroundColor{0.47f, 0.78f, 0.93f, 1};
  /// Cameras draw in increasing depth: the scene camera first, then the UI camera.
  float depth = 0;
  /// Bit n set: draws objects on layer n (-1: every layer).
  int cullingMask = -1;
  /// Clears the screen to the background colour before drawing (off for overlays such as the UI
  /// camera).
  bool clearColor = true;

  /// Screen size in pixels: the renderer's screen, or 1280x720 when the run has no renderer.
  int pixelWidth() const;
  int pixelHeight() const;
  /// Width over height of the screen.
  float aspect() const;
  float halfWidth() const { return orthographicSize * aspect(); }

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// What the camera sees, in world units.
  Bounds2 viewBounds() const;
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (mask() >> layer) & 1u; }
  std::uint32_t mask() const { return static_cast<std::uint32_t>(cullingMask); }

  void Fields(FieldVisitor& v);

  /// The camera on the object tagged "MainCamera", else the first live camera with depth order;
  /// nullptr when there is none.
  static Camera* main(const Runtime& runtime);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
