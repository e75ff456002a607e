#pragma once

#include "src/core/MgrScene.h"

namespace game {

/// The manager of an episode scene: it only registers.
class MS_EXP : public MgrScene {};

}  // namespace game
