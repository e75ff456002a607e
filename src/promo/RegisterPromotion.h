#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// The promotion wall, its button, and the top promotion panel.
void RegisterPromotion(engine::ComponentRegistry& registry);

}  // namespace game
