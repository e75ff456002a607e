#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Registers every game component under the name content files use; after the engine's own.
void RegisterAll(engine::ComponentRegistry& registry);

}  // namespace game
