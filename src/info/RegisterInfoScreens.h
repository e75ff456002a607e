#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// The privacy, contact and rating screens and the consent dialog.
void RegisterInfoScreens(engine::ComponentRegistry& registry);

}  // namespace game
