/*
 * Moves the camera towards its target in each LateUpdate and keeps it inside optional bounds.
 * Awake decides whether there are bounds and fits them to the screen's shape; Step then computes
 * each new position from them.
 */
#include "src/dinosaurs/CameraFollow.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace game {

void CameraFollow::Awake() {
  // All four at zero stands for no bounds; taken literally they would pin the camera to the
  // origin.
  if (m_MaxXAndY.x == 0 && m_MaxXAndY.y == 0 && m_MinXAndY.x == 0 && m_MinXAndY.y == 0) {
    bounded = false;
    return;
  }
  bounded = true;
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (camera == nullptr) camera = engine::Camera::main(runtime());
  if (camera != nullptr) CorrectBounds(camera->aspect(), camera->orthographicSize);
}

void CameraFollow::CorrectBounds(float aspect, float orthographicSize) {
  if (m_DefaultResolution.y == 0) return;  // no reference shape: nothing to correct against
  // The extra half-width against the reference shape. At 16:9 and size 5 it is (1.778 - 1.333) * 5
  // = 2.22, so bounds of -20 and 20 become -17.78 and 17.78. A second call would narrow them
  // again.
  const float d = (aspect - m_DefaultResolution.x / m_DefaultResolution.y) * orthographicSize;
  m_MaxXAndY.x -= d;
  m_MinXAndY.x += d;
}

engine::Vec3 CameraFollow::Step(engine::Vec3 camera, engine::Vec3 target, double sinceStart) const {
  // The share of the gap closed in one call grows with time: at smoothing 0.5 it is half after 1 s
  // and all of it from 2 s on.
  const float tx = std::min(1.0f, static_cast<float>(sinceStart) * m_XSmooth);
  const float ty = std::min(1.0f, static_cast<float>(sinceStart) * m_YSmooth);
  float x = camera.x + (target.x - camera.x) * tx + m_XOffset;
  float y = camera.y + (target.y - camera.y) * ty + m_YOffset;
  if (bounded) {
    y = std::min(y, m_MaxXAndY.y);
    x = std::min(x, m_MaxXAndY.x);
    x = std::max(x, m_MinXAndY.x);
    // The minimum is applied last on both axes, so it wins if the bounds have crossed.
    y = std::max(y, m_MinXAndY.y);
  }
  return {x, y, camera.z};
}

void CameraFollow::LateUpdate() {
  engine::Object* target = m_Target.get();
  if (target == nullptr) return;
  transform().SetPosition(
      Step(transform().position(), target->transform().position(), time().time));
}

}  // namespace game
