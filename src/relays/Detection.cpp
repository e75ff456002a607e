/*
 * Measures the screen's shape and, above 2:1, runs an action or moves a button to a fixed x.
 */
#include "src/relays/Detection.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformFacts.h"
#include "engine/render/Camera.h"
#include "src/core/App.h"

namespace game {

// A 2400 x 1080 screen gives about 2.22 and counts as wide; 2160 x 1080 gives exactly 2 and does
// not. The height check prevents a division by zero.
float Detection::Aspect(const engine::Runtime& runtime) {
  if (const engine::Camera* camera = engine::Camera::main(runtime)) return camera->aspect();
  if (const auto* platform = runtime.Get<engine::PlatformFacts>();
      platform && platform->screenHeight() > 0)
    return static_cast<float>(platform->screenWidth()) /
           static_cast<float>(platform->screenHeight());
  // About 1.78, so with nothing to measure the normal layout stays.
  return 16.0f / 9.0f;
}

void Detection::IfWideScreen(const std::function<void()>& action) {
  // With no attached runtime the action is skipped.
  if (const engine::Runtime* runtime = App::AttachedRuntime()) IfWideScreen(*runtime, action);
}

void Detection::IfWideScreen(const engine::Runtime& runtime, const std::function<void()>& action) {
  if (action && IsWideScreen(runtime)) action();
}

void Detection::PlaceForWideScreen(engine::Object& object, WideScreenSlot slot) {
  if (IsWideScreen(object.world().runtime())) Place(object, slot);
}

// Does not check the screen itself; PlaceForWideScreen does.
void Detection::Place(engine::Object& object, WideScreenSlot slot) {
  float x;
  switch (slot) {
    case WideScreenSlot::Home: x = 50.0f; break;
    case WideScreenSlot::Ad: x = -170.0f; break;
    case WideScreenSlot::AdClose: x = -432.3f; break;
    case WideScreenSlot::Rate: x = -3.5f; break;
    // None ends here, before the unset x could be read.
    default: return;
  }
  engine::Vec3 p = object.transform().localPosition();
  p.x = x;
  object.transform().SetLocalPosition(p);
}

}  // namespace game
