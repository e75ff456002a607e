/*
 * Drives a deck between local y 0 and `positionY` from two trigger relays that `Start` subscribes
 * to: a player collider entering one sends it up, one leaving the other sends it down. `state`
 * flips as a move begins, so it names where the deck is heading, and the same player's further
 * colliders can't restart that move. Each move then starts the tween, the sound and the ride
 * together.
 */
#include "src/mechanisms/Bridge_Metal.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/MechanismParts.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/SoundNames.h"

namespace game {

void Bridge_Metal::Fields(engine::FieldVisitor& v) {
  v("state", state);
  v("m_Bridge", m_Bridge);
  v("upTrigger", upTrigger);
  v("downTrigger", downTrigger);
  v("positionY", positionY);
  v("rex", rex);
  v("jumpT", jumpT);
}

void Bridge_Metal::Start() {
  if (engine::Object* up = upTrigger.get())
    Collider2DEvent::Get(*up)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& c) { OnUpEnter(c); });
  if (engine::Object* down = downTrigger.get())
    Collider2DEvent::Get(*down)->Event_TriggerExit2D.Add(
        this, [this](engine::Object&, engine::Collider2D& c) { OnDownExit(c); });
}

void Bridge_Metal::OnUpEnter(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer) || state != MetalState::Down) return;
  engine::Object* deck = m_Bridge.get();
  // Checked before `state` changes: without a deck the state stays Down, so it never claims a move
  // that didn't happen.
  if (!deck) return;
  state = MetalState::Up;
  rex = engine::Ref<T_RexControl>(RexOfCollider(other));
  // The target is the whole local position, so a deck resting off 0 in x or z would slide there
  // too.
  TweenLocalPosition(deck, kMoveTime, {0, positionY, 0});
  PlaySound(Sound::kBridgeChange, false, 1, kPitch);
  SetJumpZones(false);
  ride_.Begin(*this, *deck, rex.get(), kMoveTime, {});
}

void Bridge_Metal::OnDownExit(engine::Collider2D& other) {
  // `state` is already Up during the 2.5 s rise, so an exit in that time also sends the deck down.
  if (!other.object().CompareTag(Tag::kPlayer) || state != MetalState::Up) return;
  engine::Object* deck = m_Bridge.get();
  if (!deck) return;
  state = MetalState::Down;
  TweenLocalPosition(deck, kMoveTime, {0, 0, 0});
  PlaySound(Sound::kBridgeChange, false, 1, kPitch);
  SetJumpZones(true);
  // Going down carries nobody; a rider still on from a move up is set down when this one ends.
  ride_.Begin(*this, *deck, nullptr, kMoveTime, {});
}

void Bridge_Metal::SetJumpZones(bool active) {
  for (auto& zone : jumpT)
    if (engine::Object* o = zone.get()) o->SetActive(active);
}

}  // namespace game
