/*
 * Switches a floe between held (kinematic) and floating as the player touches and leaves it. Start
 * hooks both handlers to this object's collision relay. OnTouch counts contacts and frees a held
 * floe with a splash; OnLeave lowers the count and starts HoldWhenLeft, which waits out the grace
 * time and holds the floe again if the count is zero.
 */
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

void FloatingIce::ListSounds(std::vector<std::string>& names) const {
  for (const char* name : {Sound::kIntoWater}) names.emplace_back(name);
}

void FloatingIce::Start() {
  auto* relay = Collider2DEvent::Get(object());
  relay->Event_ColliderEnter2D.Add(
      this, [this](engine::Object&, const engine::Collision2D& c) { OnTouch(c); });
  relay->Event_ColliderExit2D.Add(
      this, [this](engine::Object&, const engine::Collision2D& c) { OnLeave(c); });
}

void FloatingIce::OnTouch(const engine::Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(Tag::kPlayer)) return;
  // Counted before the kinematic test, so a renewed touch on a floating floe still stops the
  // pending hold.
  ++touching_;
  engine::Object* floe = obj.get();
  auto* body = floe ? floe->GetComponent<engine::Rigidbody2D>() : nullptr;
  // Only a floe that is held reacts: a touch that comes back after the floe was let go is
  // the same T-Rex still standing on it.
  if (!body || !body->isKinematic()) return;
  PlayOneShot(Sound::kIntoWater);
  body->SetIsKinematic(false);
}

void FloatingIce::OnLeave(const engine::Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(Tag::kPlayer)) return;
  // Kept from going below zero, so an unmatched leave cannot cancel out a later touch.
  if (touching_ > 0) --touching_;
  // One wait serves several leaves and is not restarted: leaves at 0 s and 0.1 s are both judged
  // at 0.25 s.
  if (!holdPending_) {
    holdPending_ = true;
    StartRoutine(HoldWhenLeft());
  }
}

engine::Routine FloatingIce::HoldWhenLeft() {
  engine::Ref<FloatingIce> self(this);
  co_await engine::Wait(kLeaveGrace);
  // The component may be destroyed during the wait, so the handle is tested before a member is
  // touched.
  if (!self) co_return;
  holdPending_ = false;
  if (touching_ > 0) co_return;
  engine::Object* floe = obj.get();
  if (!floe) co_return;
  if (auto* body = floe->GetComponent<engine::Rigidbody2D>()) {
    body->SetIsKinematic(true);
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  engine::Transform& t = floe->transform();
  // Only x survives, so the floe rests wherever it drifted sideways but at the fixed height.
  t.SetLocalPosition({t.localPosition().x, kRestY, 0});
}

}  // namespace game
