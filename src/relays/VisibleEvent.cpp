/*
 * Relays visibility changes to subscribers until the game starts to quit.
 */
#include "src/relays/VisibleEvent.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace game {

VisibleEvent* VisibleEvent::Get(engine::Object& object) {
  if (auto* relay = object.GetComponent<VisibleEvent>()) return relay;
  return object.AddComponent<VisibleEvent>();
}

// More than a query: the first change seen while quitting also disables this component, and the
// caller then skips its event.
bool VisibleEvent::Quitting() {
  if (!runtime().quitRequested()) return false;
  SetEnabled(false);
  return true;
}

void VisibleEvent::OnBecameVisible() {
  if (!Quitting()) Event_BecameVisible.Invoke();
}

void VisibleEvent::OnBecameInvisible() {
  if (!Quitting()) Event_BecameInvisible.Invoke();
}

}  // namespace game
