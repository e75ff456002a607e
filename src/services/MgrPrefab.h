#pragma once

#include "engine/core/Component.h"

namespace game {

/// One of the root's managers: templates, sprites and prefabs by name.
class MgrPrefab : public engine::Behaviour {};

}  // namespace game
