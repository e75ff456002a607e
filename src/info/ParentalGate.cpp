#include "src/info/ParentalGate.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game::info {

void OpenParentalGate(engine::Runtime& runtime, std::function<void()> pass) {
  // Until the gate's view is in the build a guarded link stays shut: opening it unasked would
  // let a child out of the game.
  (void)pass;
  runtime.log.Warning("Parental gate not available: the link stays closed");
}

}  // namespace game::info
