#pragma once

#include "engine/core/Component.h"

namespace game {

/// The manager of the current scene; each scene's kind of manager derives from it. It registers
/// itself with the root when it wakes and stays registered until the next scene's manager does.
class MgrScene : public engine::Behaviour {
 public:
  void Awake() override;
  /// Called by the level manager after every completed scene load; nothing in the base.
  virtual void Refresh() {}
};

}  // namespace game
