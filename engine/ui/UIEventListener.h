#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/EventList.h"

namespace engine {

class Object;

/// Touch handlers of one object (UI widget or world object with a 2D collider). Press and
/// release go to the object pressed; a click is a press and a release on the same object; a
/// drag reports finger movement in screen pixels while pressed. Handlers may be added and
/// removed while they are being called.
class UIEventListener : public Behaviour {
 public:
  EventList<Object*, bool> onPress;
  EventList<Object*> onClick;
  EventList<Object*, Vec2> onDrag;

  /// The object's listener, added on first use.
  static UIEventListener* Get(Object& object);
  /// Removes every click handler of the object (no-op without a listener).
  static void ClearClick(Object& object);
};

}  // namespace engine
