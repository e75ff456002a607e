/*
 * Plays a landing sound on the stone's first hit with the ground, and on entering water changes
 * its drawing order and plays another. Both events come through one relay.
 */
#include "src/mechanisms/RollStone.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/ContactHelpers.h"
#include "src/services/MgrAudio.h"
#include "src/services/SoundNames.h"

namespace game {

void RollStone::Start() {
  Collider2DEvent* relay = Collider2DEvent::Get(object());
  relay->Event_ColliderEnter2D.Add(
      this, [this](engine::Object&, const engine::Collision2D& c) { OnHit(c); });
  relay->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnEnter(other); });
}

void RollStone::OnHit(const engine::Collision2D& c) {
  // The ground is known by its object's name, not a tag, so renaming that object would silence the
  // landing.
  if (hasLanded || !c.gameObject || c.gameObject->name() != kGroundName) return;
  hasLanded = true;
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kRollingStoneDown);
}

void RollStone::OnEnter(engine::Collider2D& other) {
  // No flag is kept here, so each entry into water plays the sound again.
  if (!other.object().CompareTag(Tag::kWater)) return;
  contact::SetSortingOrder(&object(), kBehindWaterOrder);
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kIntoHotWater);
}

}  // namespace game
