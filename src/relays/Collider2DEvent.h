#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "src/relays/Multicast.h"

namespace game {

/// Forwards an object's contact and trigger callbacks to whoever subscribed: a cage listens to
/// its switch, the T-Rex to its head, a dinosaur to its trigger areas.
class Collider2DEvent : public engine::Behaviour {
 public:
  /// The object's relay, added when it has none.
  static Collider2DEvent* Get(engine::Object& object);

  Multicast<engine::Object&, const engine::Collision2D&> Event_ColliderEnter2D;
  Multicast<engine::Object&, const engine::Collision2D&> Event_ColliderStay2D;
  Multicast<engine::Object&, const engine::Collision2D&> Event_ColliderExit2D;
  Multicast<engine::Object&, engine::Collider2D&> Event_TriggerEnter2D;
  Multicast<engine::Object&, engine::Collider2D&> Event_TriggerStay2D;
  Multicast<engine::Object&, engine::Collider2D&> Event_TriggerExit2D;

  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnCollisionStay2D(const engine::Collision2D& c) override;
  void OnCollisionExit2D(const engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
