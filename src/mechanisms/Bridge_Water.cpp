/*
 * Lets a plank pass through the listed bank colliders and plays two sounds when a jumping T-Rex
 * hits it: a landing sound at once and a water sound shortly after. `Start` sets up the ignored
 * pairs and the collision relay, and `OnPlankHit` filters what the relay reports.
 */
#include "src/mechanisms/Bridge_Water.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/MechanismParts.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void Bridge_Water::Fields(engine::FieldVisitor& v) {
  v("bridge", bridge);
  v("terrainC", terrainC);
}

void Bridge_Water::Start() {
  engine::Object* plank = bridge.get();
  if (!plank) return;
  // Without a collider directly on the plank no pairs are ignored, but the hit relay is still
  // subscribed.
  if (auto* own = plank->GetComponent<engine::Collider2D>())
    for (auto& bank : terrainC)
      if (engine::Collider2D* c = bank.get()) engine::Physics2D::IgnoreCollision(*own, *c);
  Collider2DEvent::Get(*plank)->Event_ColliderEnter2D.Add(
      this, [this](engine::Object&, const engine::Collision2D& c) { OnPlankHit(c); });
}

void Bridge_Water::OnPlankHit(const engine::Collision2D& collision) {
  engine::Object* other = collision.gameObject;
  if (!other || !other->CompareTag(Tag::kPlayer)) return;
  const T_RexControl* rex = other->GetComponent<T_RexControl>();
  // The object that was hit may be a child of the T-Rex, so the search goes on upwards.
  if (!rex) rex = other->GetComponentInParent<T_RexControl>();
  if (!rex || rex->ActionState() != RexAction::Jump) return;
  PlaySound(Sound::kRexLand.Name(random().Range(Sound::kRexLand.first, Sound::kRexLand.last)));
  // Runs 0.1 s later and captures nothing, so it can outlive the plank.
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(kWaterSoundDelay, [] { PlaySound(Sound::kDinosaueJumpWater); });
}

}  // namespace game
