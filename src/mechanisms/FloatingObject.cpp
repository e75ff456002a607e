/*
 * Converts the floating box's local centre to world space through the object's transform, dropping
 * z.
 */
#include "src/mechanisms/FloatingObject.h"

#include "engine/core/Transform.h"

namespace game {

engine::Vec2 FloatingObject::worldCenter() const {
  const engine::Vec3 p = transform().TransformPoint({m_Center.x, m_Center.y, 0});
  return {p.x, p.y};
}

}  // namespace game
