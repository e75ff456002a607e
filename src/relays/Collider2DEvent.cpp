/*
 * Passes each physics callback on to the matching handler list, so that other objects can react to
 * contacts on this one.
 */
#include "src/relays/Collider2DEvent.h"

#include "engine/core/Object.h"

namespace game {

// Reusing the relay already there keeps all subscribers of an object on the same lists.
Collider2DEvent* Collider2DEvent::Get(engine::Object& object) {
  if (auto* relay = object.GetComponent<Collider2DEvent>()) return relay;
  return object.AddComponent<Collider2DEvent>();
}

// The relay's own object goes first, so one handler subscribed to several relays can tell which
// was touched.
void Collider2DEvent::OnCollisionEnter2D(const engine::Collision2D& c) {
  Event_ColliderEnter2D.Invoke(object(), c);
}
void Collider2DEvent::OnCollisionStay2D(const engine::Collision2D& c) {
  Event_ColliderStay2D.Invoke(object(), c);
}
void Collider2DEvent::OnCollisionExit2D(const engine::Collision2D& c) {
  Event_ColliderExit2D.Invoke(object(), c);
}
void Collider2DEvent::OnTriggerEnter2D(engine::Collider2D& other) {
  Event_TriggerEnter2D.Invoke(object(), other);
}
void Collider2DEvent::OnTriggerStay2D(engine::Collider2D& other) {
  Event_TriggerStay2D.Invoke(object(), other);
}
void Collider2DEvent::OnTriggerExit2D(engine::Collider2D& other) {
  Event_TriggerExit2D.Invoke(object(), other);
}

}  // namespace game
