#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
struct DragEvent;
struct TouchPoint;
class Object;
class Transform;
}  // namespace engine

namespace game {

/// A plane in world space, and where a finger's ray meets it.
struct DragPlane {
  engine::Vec3 normal{0, 0, -1};
  engine::Vec3 point;
  /// False when the ray runs along the plane or points away from it.
  bool Raycast(engine::Vec3 origin, engine::Vec3 direction, engine::Vec3& hit) const;
};

/// Something the player drags with one finger: it follows the finger's movement on the plane
/// facing the camera through the point where the finger took it, scaled per local axis.
class DragObject : public engine::Behaviour {
 public:
  /// How much of the finger's movement the object follows, per local axis.
  engine::Vec2 _DragScale{1, 1};
  /// The last point where the finger's ray met the drag plane.
  engine::Vec3 _CurrentPos;

  void Fields(engine::FieldVisitor& v);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnPress(bool pressed);
  virtual void OnDrag(const engine::DragEvent& drag);

  bool pressed() const { return pressed_; }
  bool dragStarted() const { return dragStarted_; }
  int touchId() const { return touchId_; }
  engine::Transform* target() const;

 protected:
  /// Steps 1 to 6 of a drag: the world offset the target should move by, or false when the
  /// event is not for this drag or the ray misses the plane. `updateCurrent` keeps _CurrentPos.
  bool DragOffset(const engine::DragEvent& drag, bool updateCurrent, engine::Vec3& offset);

  engine::Ref<engine::Object> target_;
  DragPlane dragPlane_;
  bool dragStarted_ = false;
  bool pressed_ = false;
  engine::Vec3 lastHit_;
  int touchId_ = 0;
};

}  // namespace game
