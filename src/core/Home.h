#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// A start button with a padlock: the first accepted click opens the padlock and loads
/// `_NextLevel`; presses grow and shrink the picture shown. Deaf for its first second.
class Home : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> _LockSprite;
  engine::Ref<engine::Object> _UnlockSprite;
  std::string _NextLevel;

  void Fields(engine::FieldVisitor& v) {
    v("_LockSprite", _LockSprite);
    v("_UnlockSprite", _UnlockSprite);
    v("_NextLevel", _NextLevel);
  }
  void Start() override;

  bool locked() const { return locked_; }
  bool busy() const { return busy_; }

  void OnPress(bool down);
  void OnClick();

 private:
  bool locked_ = true;
  bool busy_ = true;
};

}  // namespace game
