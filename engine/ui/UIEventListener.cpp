/*
 * Finds or adds an object's touch listener; clearing clicks only looks it up and leaves press and
 * drag handlers alone.
 */
#include "engine/ui/UIEventListener.h"

#include "engine/core/Object.h"

namespace engine {

UIEventListener* UIEventListener::Get(Object& object) {
  if (auto* l = object.GetComponent<UIEventListener>()) return l;
  return object.AddComponent<UIEventListener>();
}

void UIEventListener::ClearClick(Object& object) {
  if (auto* l = object.GetComponent<UIEventListener>()) l->onClick.Clear();
}

}  // namespace engine
