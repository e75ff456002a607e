#pragma once

#include "engine/core/Component.h"

namespace game {

/// One of the root's managers: named sounds: one-shots and keyed sources.
class MgrAudio : public engine::Behaviour {};

}  // namespace game
