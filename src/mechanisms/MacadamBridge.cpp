/*
 * Answers the player's entry into the bridge's trigger with two things that run side by side: a
 * routine that drops the stones one after another, and an automatic run of the T-Rex that a
 * delayed call ends. The bridge's own collider is turned off first, so that stepping on does not
 * begin a second collapse. Each stone reports its trigger contacts through a relay hooked up in
 * Start, and goes inactive once it meets terrain.
 */
#include "src/mechanisms/MacadamBridge.h"

#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "src/core/App.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/DeckRide.h"
#include "src/mechanisms/MechanismParts.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/MgrTool.h"
#include "src/services/SoundNames.h"

namespace game {

void Macadam::Fields(engine::FieldVisitor& v) {
  v("stone", stone);
  v("ps", ps);
}

void MacadamBridge::Fields(engine::FieldVisitor& v) {
  v("mdStone", mdStone);
  v("dropGap", dropGap);
  v("scale", scale);
  v("rex", rex);
}

void MacadamBridge::Start() {
  for (Macadam& m : mdStone)
    if (engine::Object* stone = m.stone.get())
      Collider2DEvent::Get(*stone)->Event_TriggerEnter2D.Add(
          this, [this](engine::Object& s, engine::Collider2D& c) { OnStoneEnter(s, c); });
}

void MacadamBridge::OnStoneEnter(engine::Object& stone, engine::Collider2D& other) {
  if (other.object().CompareTag(Tag::kTerrain)) stone.SetActive(false);
}

void MacadamBridge::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayer)) return;
  // A T-Rex already set, by the content or an earlier entry, is kept.
  if (!rex) rex = engine::Ref<T_RexControl>(RexOfCollider(other));
  SetCollider(&object(), false);
  StartRoutine(CrumbleRoutine());
  T_RexControl* r = rex.get();
  if (!r) return;
  // Comes before the claim count is read, so a change it makes to the count is not taken for
  // another mechanism's claim.
  r->StartAutoRun();
  // Control comes back only to a T-Rex still running for this bridge: a mechanism that took it
  // meanwhile (the goal's own run) keeps it.
  const unsigned claim = r->controlClaims();
  // The delayed call holds a reference and the count, not the bridge, so it still works if the
  // bridge has gone by then.
  engine::Ref<T_RexControl> runner = rex;
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(kControlBack, [runner, claim] {
      T_RexControl* t = runner.get();
      if (t && t->controlClaims() == claim) t->ReturnControl();
    });
}

// With a gap of 0.5 s, stone 0 shrinks at 0.5 s and drops at 1 s, just as stone 1 shrinks.
engine::Routine MacadamBridge::CrumbleRoutine() {
  engine::Ref<MacadamBridge> self(this);
  co_await engine::Wait(dropGap);
  if (!self) co_return;
  for (std::size_t i = 0; i < mdStone.size(); ++i) {
    if (engine::Object* stone = mdStone[i].stone.get())
      stone->transform().SetLocalScale(engine::Vec3{1, 1, 1} * scale);
    co_await engine::Wait(dropGap);
    if (!self) co_return;
    if (i % 2 == 0)
      PlayOneShot(runtime().random.Range(0, 1) == 0 ? Sound::kRockCrack : Sound::kRockCreak2);
    // Looked up again, as the stone may have gone during the wait.
    engine::Object* stone = mdStone[i].stone.get();
    if (!stone) continue;
    // As a trigger the stone falls through the ground instead of resting on it, and the contact
    // reaches OnStoneEnter.
    if (auto* collider = stone->GetComponent<engine::Collider2D>()) collider->SetIsTrigger(true);
    if (auto* body = stone->GetComponent<engine::Rigidbody2D>()) {
      // A kinematic body does not respond to torque, so this comes first.
      body->SetIsKinematic(false);
      body->AddTorque(kTorquePerStep * static_cast<float>(runtime().random.Range(2, 5)));
    }
  }
}

}  // namespace game
