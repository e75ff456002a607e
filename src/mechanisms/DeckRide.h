#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider2D;
class Object;
}  // namespace engine

namespace game {

class T_RexControl;

/// The T-Rex a trigger heard: the collider's own object carries the controller (or one of its
/// parents does, for the head and body colliders).
T_RexControl* RexOfCollider(engine::Collider2D& collider);

/// One moving deck's ride: who it carries and the single pending end of its move. A new move
/// (a reversal too) replaces the end of the move before, so an old end can never set the rider
/// down from a deck that is moving again; the rider stays on until the deck really stops.
class DeckRide {
 public:
  /// Starts a move that ends `seconds` from now. With a rider, it becomes a child of `deck`,
  /// is put under system control and stands idle. At the end `onEnd` runs, then whoever rides
  /// is detached and handed back to the player (PlayerControl only: it stays idle).
  void Begin(engine::Behaviour& owner, engine::Object& deck, T_RexControl* rider, float seconds,
             std::function<void()> onEnd);
  /// Drops the pending end without running it (the rider stays where it is).
  void Cancel();
  T_RexControl* rider() const { return rider_.get(); }
  /// A move has begun and its end has not come yet.
  bool moving() const { return moving_; }

 private:
  void End();

  engine::Ref<T_RexControl> rider_;
  engine::RoutineHandle pending_;
  std::function<void()> onEnd_;
  bool moving_ = false;
};

/// Puts `rider` on `deck` (a child that keeps its place in the world), under system control.
void CarryRex(engine::Object& deck, T_RexControl& rider);
/// Takes `rider` off whatever carries it (no parent) and gives the player control back.
void SetRexDown(T_RexControl& rider);

}  // namespace game
