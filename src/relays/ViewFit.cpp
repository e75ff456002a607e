#include "src/relays/ViewFit.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace game {

float ViewFit::SizeFor(engine::Vec2 halfExtents, float aspect) {
  if (aspect <= 0) return halfExtents.y;
  return std::max(halfExtents.y, halfExtents.x / aspect);
}

void ViewFit::Fit() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (camera == nullptr) return;
  camera->orthographicSize = SizeFor(halfExtents, camera->aspect());
}

}  // namespace game
