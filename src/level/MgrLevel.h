#pragma once

#include "engine/core/Component.h"

namespace game {

/// One of the root's managers: the scene loader with the white fade.
class MgrLevel : public engine::Behaviour {};

}  // namespace game
