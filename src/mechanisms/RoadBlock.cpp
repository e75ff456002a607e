/*
 * Pushes the block on the player's first bump and launches it on the second, then destroys it
 * after a delay. The bumped field carries the stage from one hit to the next.
 */
#include "src/mechanisms/RoadBlock.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/ContactHelpers.h"
#include "src/services/MgrAudio.h"
#include "src/services/SoundNames.h"

namespace game {

void RoadBlock::ListSounds(std::vector<std::string>& names) const {
  for (const char* name : {Sound::kBoneTouch}) names.emplace_back(name);
}

void RoadBlock::Start() {
  Collider2DEvent::Get(object())->Event_ColliderEnter2D.Add(
      this, [this](engine::Object&, const engine::Collision2D& c) { OnHit(c); });
}

void RoadBlock::OnHit(const engine::Collision2D& c) {
  if (!contact::CollidedWith(c, Tag::kPlayer)) return;
  if (MgrAudio* audio = App::Audio()) audio->PlayOneShot(Sound::kBoneTouch);
  const float vx = c.rigidbody ? c.rigidbody->velocity().x : 0;
  // Between -1 and 1 the earlier direction stands, so a slow touch still pushes a definite way.
  if (vx > 1) direction = 1;
  if (vx < -1) direction = -1;
  const float d = static_cast<float>(direction);
  if (bumped == 0) {
    bumped = 1;
    contact::Push(&object(), {2 * d, 3});
    return;
  }
  // With the collider off no further hit arrives, so the launch happens once.
  contact::SetColliderOn(&object(), false);
  contact::SetSortingOrder(&object(), kFlyingOrder);
  const float a = 2.6f * d, b = 4 * d;
  // Leftwards a is -2.6 and b is -4, so the bounds must be put in order.
  const float u = random().Range(std::min(a, b), std::max(a, b));
  const float k = static_cast<float>(random().Range(2, 3));
  contact::Push(&object(), {u, k}, -50 * d * random().Range(2.2f, 4.4f));
  world().Destroy(&object(), kGoneAfter);
}

}  // namespace game
