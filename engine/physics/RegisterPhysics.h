#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the physics components (bodies, colliders, joints) under the names content files use.
void RegisterPhysics(ComponentRegistry& registry);

}  // namespace engine
