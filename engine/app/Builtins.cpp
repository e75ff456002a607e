#include "engine/app/Builtins.h"

#include "engine/render/RegisterRender.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Each module has one Register function; add its call here when the module has components.
void RegisterBuiltins(ComponentRegistry& registry) {
  RegisterRender(registry);
  (void)registry;
}

}  // namespace engine
