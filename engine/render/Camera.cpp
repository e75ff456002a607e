/*
 * Maps between world units and screen pixels for an orthographic view, and keeps the camera in the
 * renderer's list from OnEnable to OnDisable. That list is what main() searches. Screen size is
 * asked of the renderer on every call, so a resize takes effect at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

int Camera::pixelWidth() const {
  const Renderer* r = runtime().Get<Renderer>();
  return r ? r->screenWidth() : 1280;
}

int Camera::pixelHeight() const {
  const Renderer* r = runtime().Get<Renderer>();
  return r ? r->screenHeight() : 720;
}

float Camera::aspect() const {
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

// Scales the offset from the camera by half the screen, then shifts the origin to the corner. At
// 1280x720 with size 5 and the camera at the origin, world (0, 5) gives pixel (640, 720), the top
// centre.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 c = transform().position();
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  const float halfH = orthographicSize, halfW = halfWidth();
  // Both halves are divisors below.
  if (halfH <= 0 || halfW <= 0) return {0, 0, world.z};
  return {(world.x - c.x) / halfW * w * 0.5f + w * 0.5f,
          (world.y - c.y) / halfH * h * 0.5f + h * 0.5f, world.z};
}

// Inverse of WorldToScreenPoint while the view and screen sizes are positive.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 c = transform().position();
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  // Without a screen area, each point falls on the camera's centre.
  if (w <= 0 || h <= 0) return {c.x, c.y, screen.z};
  return {c.x + (screen.x - w * 0.5f) / (w * 0.5f) * halfWidth(),
          c.y + (screen.y - h * 0.5f) / (h * 0.5f) * orthographicSize, screen.z};
}

Bounds2 Camera::viewBounds() const {
  const Vec2 c = transform().position().xy();
  const Vec2 half{halfWidth(), orthographicSize};
  return {c - half, c + half};
}

Camera* Camera::main(const Runtime& runtime) {
  Renderer* r = runtime.Get<Renderer>();
  if (!r) return nullptr;
  const auto& cams = r->cameras();
  for (Camera* c : cams)
    if (c->object().CompareTag("MainCamera")) return c;
  // No tagged camera: the first in the list stands in.
  return cams.empty() ? nullptr : cams.front();
}

void Camera::Fields(FieldVisitor& v) {
  v("orthographicSize", orthographicSize);
  v("backgroundColor", backgroundColor);
  v("depth", depth);
  v("cullingMask", cullingMask);
  v("clearColor", clearColor);
}

void Camera::OnEnable() {
  if (Renderer* r = runtime().Get<Renderer>()) r->Add(this);
}

void Camera::OnDisable() {
  if (Renderer* r = runtime().Get<Renderer>()) r->Remove(this);
}

}  // namespace engine
