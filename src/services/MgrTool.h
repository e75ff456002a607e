#pragma once

#include "engine/core/Component.h"

namespace game {

/// One of the root's managers: the tool service: delayed calls, timers, shakes, requests.
class MgrTool : public engine::Behaviour {};

}  // namespace game
