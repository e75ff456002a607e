#pragma once

#include "engine/core/Component.h"

namespace game {

/// One of the root's managers: the bundle table: bundle files opened by name.
class MgrBundle : public engine::Behaviour {};

}  // namespace game
