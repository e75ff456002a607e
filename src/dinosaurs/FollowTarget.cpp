#include "src/dinosaurs/FollowTarget.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

engine::Vec3 FollowTarget::Step(engine::Vec3 camera) const {
  if (isFollow) {
    if (engine::Object* t = target.get()) {
      const engine::Vec3 p = t->transform().position();
      camera.x = p.x + deviation.x;
      camera.y = p.y + deviation.y;
    }
  }
  if (borderLimit) {
    // The order of the tests decides which bound wins when they cross: min for x, max for y.
    if (camera.x <= minBorder.x)
      camera.x = minBorder.x;
    else if (camera.x >= maxBorder.x)
      camera.x = maxBorder.x;
    if (camera.y >= maxBorder.y)
      camera.y = maxBorder.y;
    else if (camera.y <= minBorder.y)
      camera.y = minBorder.y;
  }
  return camera;
}

void FollowTarget::LateUpdate() { transform().SetPosition(Step(transform().position())); }

}  // namespace game
