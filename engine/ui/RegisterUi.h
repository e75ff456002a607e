#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the UI widgets, listeners and tween components under the names content uses.
void RegisterUi(ComponentRegistry& registry);

}  // namespace engine
