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
  engine::Ref<engine::Object> m_LockSprite;
  engine::Ref<engine::Object> m_UnlockSprite;
  std::string m_NextLevel;

  void Fields(engine::FieldVisitor& v) {
    v("_LockSprite", m_LockSprite);
    v("_UnlockSprite", m_UnlockSprite);
    v("_NextLevel", m_NextLevel);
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
