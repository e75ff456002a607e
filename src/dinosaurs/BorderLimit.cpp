#include "src/dinosaurs/BorderLimit.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void BorderLimit::Awake() {
  engine::Camera* camera = engine::Camera::main(runtime());
  if (camera == nullptr) return;  // nothing sees the scene: there is no edge to stand on
  const engine::Vec3 corner =
      camera->ScreenToWorldPoint({static_cast<float>(camera->pixelWidth()), 0, 0});
  const engine::Vec3 p = transform().position();
  transform().SetPosition({corner.x, p.y, 0});
}

}  // namespace game
