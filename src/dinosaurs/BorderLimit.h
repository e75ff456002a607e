#pragma once

#include "engine/core/Component.h"

namespace game {

/// Puts its object at the right edge of the screen as the main camera sees it, once.
class BorderLimit : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
