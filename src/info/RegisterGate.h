#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// The grown-up's gate's components.
void RegisterGate(engine::ComponentRegistry& registry);

}  // namespace game
