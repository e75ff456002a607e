/*
 * Scales a ball by its horizontal distance from where it started and plays one impact sound on its
 * first contact with the ground.
 */
#include "src/mechanisms/Snowball.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/core/App.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/MgrAudio.h"
#include "src/services/SoundNames.h"

namespace game {

void Snowball::Start() {
  startX = object().transform().position().x;
  Collider2DEvent::Get(object())->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnEnter(other); });
}

void Snowball::Update() {
  engine::Transform& t = object().transform();
  // Growth is final: once the scale reaches kMaxScale, rolling back left no longer shrinks the
  // ball.
  if (t.localScale().x >= kMaxScale) return;
  const float grown = (t.position().x - startX) * kGrowthPerUnit + kStartScale;
  // Ten units left of the start gives 0.6; from twenty units on, the floor of 0.4 holds.
  const float s = std::max(grown, kMinScale);
  // A ball at rest keeps its scale: no transform change for the frame to carry.
  const engine::Vec3 now = t.localScale();
  if (now.x == s && now.y == s && now.z == 0) return;
  t.SetLocalScale({s, s, 0});
}

void Snowball::OnEnter(engine::Collider2D& other) {
  // hasLanded lets only the first ground contact sound, however often the ball bounces.
  if (hasLanded || other.object().name() != kGroundName) return;
  hasLanded = true;
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kSnowBallImpact, 0.4f);
}

}  // namespace game
