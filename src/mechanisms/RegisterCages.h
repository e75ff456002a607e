#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// The caged companions, the cages and what they are opened with (levers, ropes, dragging).
void RegisterCages(engine::ComponentRegistry& registry);

}  // namespace game
