#include "src/mechanisms/RegisterCages.h"

#include "engine/scene/ComponentRegistry.h"
#include "src/mechanisms/MyRope.h"
#include "src/mechanisms/Rope.h"

namespace game {

void RegisterCages(engine::ComponentRegistry& registry) {
  registry.Register<MyRope>("MyRope");
  registry.Register<Rope>("Rope");
}

}  // namespace game
