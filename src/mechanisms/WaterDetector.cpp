/*
 * Relays bodies crossing a segment trigger to the Water on the parent object, which Start must
 * have looked up first.
 */
#include "src/mechanisms/WaterDetector.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/mechanisms/Water.h"

namespace game {

void WaterDetector::Start() {
  if (engine::Transform* parent = transform().parent())
    water_ = engine::Ref<Water>(parent->object().GetComponent<Water>());
}

void WaterDetector::OnTriggerEnter2D(engine::Collider2D& other) { Hit(other); }
void WaterDetector::OnTriggerExit2D(engine::Collider2D& other) { Hit(other); }

void WaterDetector::Hit(engine::Collider2D& other) {
  const engine::Rigidbody2D* body = other.attachedRigidbody();
  Water* water = water_.get();
  if (!body || !water) return;
  // The detector is a direct child of the water, so its local x is already in the surface's
  // coordinates and needs no conversion.
  water->Splash(transform().localPosition().x, body->velocity());
}

}  // namespace game
