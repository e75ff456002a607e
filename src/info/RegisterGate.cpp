/*
 * Ties the NumLockView type to its name in the component registry.
 */
#include "src/info/RegisterGate.h"

#include "engine/scene/ComponentRegistry.h"
#include "src/info/NumLockView.h"

namespace game {

void RegisterGate(engine::ComponentRegistry& registry) {
  registry.Register<NumLockView>("NumLockView");
}

}  // namespace game
