#include "engine/app/Builtins.h"

#include "engine/anim/RegisterAnim.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RegisterUi.h"

namespace engine {

// Each module has one Register function; add its call here when the module has components.
void RegisterBuiltins(ComponentRegistry& registry) {
  RegisterRender(registry);
  RegisterPhysics(registry);
  RegisterUi(registry);
  RegisterAnim(registry);
  (void)registry;
}

}  // namespace engine
