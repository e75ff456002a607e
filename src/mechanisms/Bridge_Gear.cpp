/*
 * Winds a deck up and down and turns its gears meanwhile. The right trigger and the deck's exit
 * event both end in Move, which flips the state, starts the tweens and the sound, and hands the
 * timing to ride_. FixedUpdate turns the gears while isTurning is set, until the ride's callback
 * clears it.
 */
#include "src/mechanisms/Bridge_Gear.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/MechanismParts.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/SoundNames.h"

namespace game {

void Bridge_Gear::ListSounds(std::vector<std::string>& names) const {
  for (const char* name : {Sound::kSmallGearLoop}) names.emplace_back(name);
}

void Bridge_Gear::Fields(engine::FieldVisitor& v) {
  v("state", state);
  v("direction", direction);
  v("bigGear", bigGear);
  v("smallGear", smallGear);
  v("smallGearb", smallGearb);
  v("bridge", bridge);
  v("rope", rope);
  v("leftTrigger", leftTrigger);
  v("rightTrigger", rightTrigger);
  v("rex", rex);
  v("isTurning", isTurning);
}

namespace {
void Turn(engine::Object* gear, float degrees) {
  if (!gear) return;
  engine::Transform& t = gear->transform();
  t.SetLocalRotation(t.localRotation() + degrees);
}
}  // namespace

void Bridge_Gear::Start() {
  if (engine::Object* right = rightTrigger.get())
    Collider2DEvent::Get(*right)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& c) { OnRightEnter(c); });
  if (engine::Object* deck = bridge.get())
    Collider2DEvent::Get(*deck)->Event_TriggerExit2D.Add(
        this, [this](engine::Object&, engine::Collider2D& c) { OnDeckExit(c); });
}

void Bridge_Gear::FixedUpdate() {
  if (!isTurning) return;
  // With the default Stop the factor is 0. For CW, 200 steps turn the big gear by 200 degrees, one
  // small gear by 400 and the other by -400.
  const float n = direction == GearDirection::CW    ? 1.0f
                  : direction == GearDirection::CCW ? -1.0f
                                                    : 0.0f;
  Turn(bigGear.get(), n);
  Turn(smallGear.get(), 2 * n);
  Turn(smallGearb.get(), -2 * n);
}

void Bridge_Gear::OnRightEnter(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer) || state != LiftState::Down) return;
  Move(true, RexOfCollider(other));
}

void Bridge_Gear::OnDeckExit(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer) || state != LiftState::Up) return;
  Move(false, nullptr);
}

void Bridge_Gear::Move(bool up, T_RexControl* rider) {
  engine::Object* deck = bridge.get();
  // Leaving before the state changes keeps a missing deck from being recorded as moved.
  if (!deck) return;
  // The state flips when the move starts, so entering the right trigger again during the rise is
  // ignored.
  state = up ? LiftState::Up : LiftState::Down;
  // The way down passes no rider, and rex then keeps the last one lifted.
  if (rider) rex = engine::Ref<T_RexControl>(rider);
  PlayContentTweens(deck, up);
  PlayContentTweens(rope.get(), up);
  direction = up ? GearDirection::CW : GearDirection::CCW;
  isTurning = true;
  PlaySound(Sound::kSmallGearLoop);
  SetCollider(leftTrigger.get(), up);
  engine::Ref<Bridge_Gear> self(this);
  // The loop sound stops before the Ref is tested, so it ends even if this component is gone by
  // then.
  ride_.Begin(*this, *deck, rider, kMoveTime, [self] {
    StopSound(Sound::kSmallGearLoop);
    if (Bridge_Gear* gear = self.get()) {
      gear->direction = GearDirection::Stop;
      gear->isTurning = false;
    }
  });
}

}  // namespace game
