/*
 * Turns a row of segments to their target angles, one after another, when a collider tagged as the
 * player's head enters the trigger. The hit switches the trigger off, starts the T-Rex's knock if
 * one is found, and leaves the rest to a timed routine.
 */
#include "src/mechanisms/Bridge_Roll.h"

#include <cstddef>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "src/core/Tags.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/mechanisms/DeckRide.h"
#include "src/mechanisms/MechanismParts.h"
#include "src/relays/Collider2DEvent.h"
#include "src/services/SoundNames.h"

namespace game {

void Bridge_Roll::Start() {
  if (engine::Object* trigger = m_Trigger.get())
    Collider2DEvent::Get(*trigger)->Event_TriggerEnter2D.Add(
        this, [this](engine::Object&, engine::Collider2D& c) { OnHeadEnter(c); });
}

void Bridge_Roll::OnHeadEnter(engine::Collider2D& other) {
  if (!other.object().CompareTag(Tag::kPlayerHead)) return;
  // Switched off before the routine starts, so a second head contact can't start a second roll
  // over the first.
  SetCollider(m_Trigger.get(), false);
  if (T_RexControl* rex = RexOfCollider(other)) rex->StartKnock();
  StartRoutine(RollRoutine());
}

// With three segments the turns begin 0.5, 1.0 and 1.5 s after the hit; no wait follows the last
// one.
engine::Routine Bridge_Roll::RollRoutine() {
  engine::Ref<Bridge_Roll> self(this);
  co_await engine::Wait(kFirstDelay);
  if (!self) co_return;
  for (std::size_t i = 0; i < m_bridge.size(); ++i) {
    PlayOneShot(Sound::kSwitchPlastic);
    // A segment without its angle keeps its place: the content gave too few.
    if (engine::Object* segment = m_bridge[i].get(); segment && i < m_angle.size())
      TweenLocalRotation(segment, kSegmentTime, static_cast<float>(m_angle[i]));
    if (i + 1 == m_bridge.size()) break;
    co_await engine::Wait(kSegmentTime);
    // The bridge may be destroyed during a wait, so `self` is tested before the loop touches a
    // member again.
    if (!self) co_return;
  }
}

}  // namespace game
