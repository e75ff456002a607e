#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the input components (GestureInput) under the names content files use.
void RegisterInput(ComponentRegistry& registry);

}  // namespace engine
