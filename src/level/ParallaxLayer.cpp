#include "src/level/ParallaxLayer.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void ParallaxLayer::Start() {
  home_ = transform().position();
  if (const engine::Camera* camera = engine::Camera::main(runtime())) {
    cameraHomeX_ = camera->transform().position().x;
    anchored_ = true;
  }
}

engine::Vec3 ParallaxLayer::PositionFor(float cameraX) const {
  engine::Vec3 p = home_;
  p.x += (cameraX - cameraHomeX_) * factor;
  return p;
}

void ParallaxLayer::LateUpdate() {
  const engine::Camera* camera = engine::Camera::main(runtime());
  if (camera == nullptr) return;  // no camera: nothing to keep pace with
  const float cameraX = camera->transform().position().x;
  if (!anchored_) {
    // The camera came after the layer started: measure its travel from here.
    cameraHomeX_ = cameraX;
    anchored_ = true;
  }
  transform().SetPosition(PositionFor(cameraX));
}

}  // namespace game
