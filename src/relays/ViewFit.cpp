/*
 * Sizes the camera from its aspect, then places it relative to its starting position.
 */
#include "src/relays/ViewFit.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace game {

// With half extents 8.9 x 5, a 4:3 aspect needs 8.9 / 1.333 = 6.675, while an aspect of 2 needs
// only 4.45 and keeps 5.
float ViewFit::SizeFor(engine::Vec2 halfExtents, float aspect) {
  if (aspect <= 0) return halfExtents.y;
  return std::max(halfExtents.y, halfExtents.x / aspect);
}

void ViewFit::Awake() {
  // Fit runs every frame and offsets from this fixed point; offsetting from the current position
  // would make the camera climb steadily.
  home_ = transform().position();
  Fit();
}

void ViewFit::Fit() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (camera == nullptr) return;
  const float size = SizeFor(halfExtents, camera->aspect());
  camera->orthographicSize = size;
  engine::Vec3 p = home_;
  // At 4:3 this raises the camera by 1.675, exactly what the view's half height gained.
  if (keepBottom) p.y += size - halfExtents.y;
  transform().SetPosition(p);
}

}  // namespace game
