#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"

namespace engine {

class Camera;
class Object;

/// Touches on things: finds the object under a finger (UI first, through the UI camera, then
/// the world through the main camera; an object is hit when one of its 2D colliders contains
/// the point) and tells its UIEventListener about press, release, click and drag.
/// Make one per runtime after the Input (it provides itself as the `UIInput` service).
class UIInput {
 public:
  UIInput(Runtime& runtime, Input& input);
  ~UIInput();
  UIInput(const UIInput&) = delete;
  UIInput& operator=(const UIInput&) = delete;

  static UIInput* Of(Runtime& runtime) { return runtime.Get<UIInput>(); }

  /// The object under a screen point, or null.
  Object* Raycast(Vec2 screen);
  Object* RaycastUi(Vec2 screen);
  Object* RaycastWorld(Vec2 screen);
  /// What the latest finger-down hit (null when it hit nothing): the object under the pointer.
  Object* hoveredObject() const { return hovered_.get(); }
  /// The object a finger is holding down, or null.
  Object* pressedObject(int fingerId) const;

  /// The finger whose press, release, click or drag the listeners are hearing now; null outside
  /// those calls. Press handlers read the finger id and the hit point here.
  const TouchPoint* currentTouch() const { return current_; }
  /// From now until it lifts, `finger` clicks on release only if it has moved no more than
  /// kClickTravel pixels since it went down (a drag handler says so: a drag is not a tap).
  void ClickOnlyIfStill(int finger);
  static constexpr float kClickTravel = 20;

  /// The camera world touches go through: this one when set, else the main camera.
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  Camera* worldCamera() const;

 private:
  struct Press {
    int finger;
    Ref<Object> object;
    Vec2 last;  // where the finger was at its previous event
    Vec2 down;  // where it went down
    Vec3 hit;   // where it met the object, in the object's space
    bool ui = false;
    bool clickOnlyIfStill = false;
  };
  void Hear(const FingerEvent& e);
  /// The finger's point and ray in the space of what it pressed.
  TouchPoint PointOf(const Press& press, Vec2 screen);

  Runtime& runtime_;
  Input& input_;
  UIRoots roots_{runtime_};
  EventList<const FingerEvent&>::Id listener_ = 0;
  std::vector<Press> presses_;
  Ref<Object> hovered_;
  Camera* worldCamera_ = nullptr;
  const TouchPoint* current_ = nullptr;
};

}  // namespace engine
