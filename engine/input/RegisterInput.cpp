/*
 * Binds the GestureInput component type to the name "GestureInput" in the registry passed in.
 */
#include "engine/input/RegisterInput.h"

#include "engine/input/GestureInput.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterInput(ComponentRegistry& registry) { registry.Register<GestureInput>("GestureInput"); }

}  // namespace engine
