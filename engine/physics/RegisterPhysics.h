#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the physics and input components under the names content files use.
void RegisterPhysics(ComponentRegistry& registry);

}  // namespace engine
