#include "src/mechanisms/FloatingIce.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/Tags.h"
#include "src/mechanisms/MechanismParts.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/SoundNames.h"

namespace game {

void FloatingIce::Start() {
  auto* relay = Collider2DEvent::Get(object());
  relay->Event_ColliderEnter2D.Add(
      this, [this](engine::Object&, const engine::Collision2D& c) { OnTouch(c); });
  relay->Event_ColliderExit2D.Add(
      this, [this](engine::Object&, const engine::Collision2D& c) { OnLeave(c); });
}

void FloatingIce::OnTouch(const engine::Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(Tag::kPlayer)) return;
  PlayOneShot(Sound::kIntoWater);
  if (engine::Object* floe = obj.get())
    if (auto* body = floe->GetComponent<engine::Rigidbody2D>()) body->SetIsKinematic(false);
}

void FloatingIce::OnLeave(const engine::Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(Tag::kPlayer)) return;
  engine::Object* floe = obj.get();
  if (!floe) return;
  if (auto* body = floe->GetComponent<engine::Rigidbody2D>()) {
    body->SetIsKinematic(true);
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  engine::Transform& t = floe->transform();
  t.SetLocalPosition({t.localPosition().x, kRestY, 0});
}

}  // namespace game
