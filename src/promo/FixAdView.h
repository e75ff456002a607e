#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// Fits the wall's clipped scrolling area to the screen below its title bar: the panel on the
/// same object clips to the whole width and the UI window's height less `m_TitleHeight`.
class FixAdView : public engine::Behaviour {
 public:
  float m_TitleHeight = 60;

  void Fields(engine::FieldVisitor& v) { v("m_TitleHeight", m_TitleHeight); }
  void Start() override;
};

}  // namespace game
