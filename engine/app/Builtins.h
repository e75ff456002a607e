#pragma once

namespace engine {

class ComponentRegistry;

/// Registers every engine component type (physics, rendering, animation, UI) under the names
/// content files use. The game adds its own after this.
void RegisterBuiltins(ComponentRegistry& registry);

}  // namespace engine
