#pragma once

#include "engine/core/Component.h"

namespace game {

/// The manager of the current scene; each scene's kind of manager derives from it. It registers
/// itself with the root when it wakes.
class MgrScene : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
