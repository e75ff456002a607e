#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// The food and hazards, the velociraptor and its battle, the props, the scenery motion and
/// the touch answers.
void RegisterProps(engine::ComponentRegistry& registry);

}  // namespace game
