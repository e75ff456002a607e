/*
 * Lets the T-Rex's head set off an eruption through the trigger callback registered in Start.
 * OnEnter starts a routine that plays smoke, shake and magma, and for 2.8 s both the erupting_
 * flag and the switched-off collider keep further touches out. The same routine then lifts both.
 */
#include "src/dinosaurs/Volcano.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/ContactHelpers.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void Volcano::Fields(engine::FieldVisitor& v) {
  v("smoke", smoke);
  v("magmaPS", magmaPS);
}

void Volcano::Start() {
  // The smoke stays where it rises while the volcano shakes.
  if (engine::Animator* s = smoke.get()) s->object().transform().SetParent(nullptr, true);
  Collider2DEvent::Get(object())->Event_TriggerEnter2D.Add(
      this, [this](engine::Object&, engine::Collider2D& other) { OnEnter(other); });
}

void Volcano::OnEnter(engine::Collider2D& other) {
  if (erupting_ || !other.object().CompareTag(Tag::kPlayerHead)) return;
  erupting_ = true;
  ++eruptions_;
  contact::SetColliderOn(&object(), false);
  StartRoutine(EruptRoutine());
  if (MgrAudio* audio = App::Audio()) audio->Play(Sound::kCartoonVolcano);
}

engine::Routine Volcano::EruptRoutine() {
  engine::Ref<Volcano> self(this);
  if (engine::Animator* s = smoke.get()) {
    s->SetEnabled(true);
    s->Play(kSmokeState);
  }
  if (MgrTool* tool = App::Tool()) tool->ShakeStrong(&object(), 0, false);
  if (engine::ParticleSystem* magma = magmaPS.get()) magma->Play();
  co_await engine::Wait(kRearm);
  if (!self) co_return;
  // Cleared before the collider comes back, so a touch reported as soon as it is on is not turned
  // away.
  erupting_ = false;
  contact::SetColliderOn(&object(), true);
}

}  // namespace game
