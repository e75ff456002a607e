#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// Marks a body that floats in water: the box that buoyancy acts on, how dense it is and how
/// deep it may sink before it is held up.
class FloatingObject : public engine::Behaviour {
 public:
  /// Local centre of the floating box.
  engine::Vec2 m_Center;
  engine::Vec2 m_Size{1, 1};
  float m_Density = 1;
  float m_SinikDepth = 0;
  /// Keep upright.
  bool m_FixRotation = false;

  void Fields(engine::FieldVisitor& v) {
    v("_Center", m_Center);
    v("_Size", m_Size);
    v("_Density", m_Density);
    v("_SinikDepth", m_SinikDepth);
    v("_FixRotation", m_FixRotation);
  }

  /// `_Center` in the world.
  engine::Vec2 worldCenter() const;
};

}  // namespace game
