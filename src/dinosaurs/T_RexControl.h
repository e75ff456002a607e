#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

/// The T-Rex the child steers. The level goals drive it only through these operations; the
/// controller proper fills them in.
class T_RexControl : public engine::Behaviour {
 public:
  /// From here the T-Rex runs right by itself and the player no longer steers it.
  virtual void StartAutoRun() {}
  /// The roar at the goal, run on whichever behaviour starts it.
  virtual engine::Routine VictoryRoarRoutine() { co_return; }
};

}  // namespace game
