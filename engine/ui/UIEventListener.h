#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/EventList.h"

namespace engine {

class Object;

/// The finger a listener is hearing about, in the space of the object it went down on: world
/// units for world objects (through the world camera), UI units for widgets. Cameras look along
/// +z, so the finger's ray runs from `rayOrigin` along (0, 0, 1).
struct TouchPoint {
  int finger = 0;
  /// Where the finger is now, in screen pixels from the bottom-left.
  Vec2 screen;
  /// Where the finger met the pressed object when it went down; z is the object's depth.
  Vec3 hit;
  /// The finger's ray now: its start on the camera's plane and its direction.
  Vec3 rayOrigin;
  Vec3 rayDirection{0, 0, 1};
  /// The pressed object is a UI widget (its space is the UI root's).
  bool ui = false;
};

/// A drag step: the finger moved while it held the object down.
struct DragEvent : TouchPoint {
  /// Screen pixels moved since the finger's previous event.
  Vec2 delta;
};

/// Touch handlers of one object (UI widget or world object with a 2D collider). Press and
/// release go to the object pressed; a click is a press and a release on the same object; a
/// drag reports finger movement while pressed, with the finger and where it hit the object.
/// Handlers may be added and removed while they are being called.
class UIEventListener : public Behaviour {
 public:
  EventList<Object*, bool> onPress;
  EventList<Object*> onClick;
  EventList<Object*, const DragEvent&> onDrag;

  /// The object's listener, added on first use.
  static UIEventListener* Get(Object& object);
  /// Removes every click handler of the object (no-op without a listener).
  static void ClearClick(Object& object);
};

}  // namespace engine
