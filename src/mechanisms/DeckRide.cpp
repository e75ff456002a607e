/*
 * Ties a T-Rex to a moving deck for the length of one move. Begin parents the rider, puts it under
 * system control and schedules a single delayed End; Cancel stops that call, and End runs the
 * owner's callback before it sets the rider down.
 */
#include "src/mechanisms/DeckRide.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "src/core/App.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/services/MgrTool.h"

namespace game {

T_RexControl* RexOfCollider(engine::Collider2D& collider) {
  engine::Object& o = collider.object();
  if (auto* rex = o.GetComponent<T_RexControl>()) return rex;
  return o.GetComponentInParent<T_RexControl>();
}

void CarryRex(engine::Object& deck, T_RexControl& rider) {
  rider.transform().SetParent(&deck.transform(), true);
  rider.SetControlMode(RexControlMode::SystemControl);
  rider.GoIdle();
}

void SetRexDown(T_RexControl& rider) {
  rider.transform().SetParent(nullptr, true);
  rider.SetControlMode(RexControlMode::PlayerControl);
}

void DeckRide::Begin(engine::Behaviour& owner, engine::Object& deck, T_RexControl* rider,
                     float seconds, std::function<void()> onEnd) {
  Cancel();
  // A null rider leaves an earlier one registered, so it is still set down when the new move ends.
  if (rider) {
    rider_ = engine::Ref<T_RexControl>(rider);
    CarryRex(deck, *rider);
  }
  onEnd_ = std::move(onEnd);
  moving_ = true;
  engine::Ref<engine::Behaviour> self(&owner);
  // This ride is captured as a bare pointer and only the owner is checked, so the ride must live
  // as long as its owner, for example as a member of it.
  auto end = [self, this] {
    if (self) End();
  };
  // The tool service's delayed calls are what a scene change cancels; the root makes it on
  // demand, so it is there whenever a level runs.
  if (MgrTool* tool = App::Tool()) pending_ = tool->DelayCall(seconds, std::move(end));
}

void DeckRide::Cancel() {
  if (pending_)
    if (MgrTool* tool = App::Tool()) tool->StopRoutine(pending_);
  pending_ = {};
  moving_ = false;
}

void DeckRide::End() {
  pending_ = {};
  moving_ = false;
  // The callback is moved out before it runs, so the member is already empty and moving() already
  // false during the call, while the rider is still on the deck.
  if (auto onEnd = std::exchange(onEnd_, {})) onEnd();
  if (T_RexControl* rex = rider_.get()) SetRexDown(*rex);
  rider_ = {};
}

}  // namespace game
