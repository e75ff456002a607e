#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// The bridges, the water and what floats in it.
void RegisterBridges(engine::ComponentRegistry& registry);

}  // namespace game
