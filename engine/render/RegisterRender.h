#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the render components under the names content files use.
void RegisterRender(ComponentRegistry& registry);

}  // namespace engine
