#pragma once

#include "engine/core/Component.h"

namespace game {

/// One of the root's managers: built-in resources by folder kind.
class MgrResource : public engine::Behaviour {};

}  // namespace game
