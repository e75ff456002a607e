#include "engine/app/Builtins.h"

#include "engine/anim/RegisterAnim.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/input/RegisterInput.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RegisterUi.h"

namespace engine {

// Each module has one Register function; add its call here when the module has components.
void RegisterBuiltins(ComponentRegistry& registry) {
  RegisterPhysics(registry);
  RegisterInput(registry);
  RegisterAnim(registry);
  RegisterAudio(registry);
  RegisterRender(registry);
  RegisterUi(registry);
}

}  // namespace engine
