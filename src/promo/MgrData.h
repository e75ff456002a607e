#pragma once

#include "engine/core/Component.h"

namespace game {

/// One of the root's managers: the promotion configuration and picture cache.
class MgrData : public engine::Behaviour {};

}  // namespace game
