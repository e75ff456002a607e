#include "engine/ui/OverlayPointer.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"

namespace engine {

OverlayPointer::OverlayPointer(Runtime& runtime, Input& input) : runtime_(runtime), input_(input) {
  system_ = runtime.AddSystem(Phase::Input, [this] { Tick(); });
}

OverlayPointer::~OverlayPointer() { runtime_.RemoveSystem(system_); }

void OverlayPointer::Tick() {
  auto* renderer = runtime_.Get<Renderer>();
  if (!renderer) return;
  Overlay& overlay = renderer->overlay();
  const Vec2 inputSize = input_.screenSize();
  const float sx = inputSize.x > 0 ? renderer->screenWidth() / inputSize.x : 1.0f;
  const float sy = inputSize.y > 0 ? renderer->screenHeight() / inputSize.y : 1.0f;
  for (const FingerEvent& e : input_.events()) {
    // The overlay follows one finger: the first one down, until it lifts. The mouse moving
    // with no button held still moves the pointer (hover).
    if (pointerFinger_ < 0 && e.phase == FingerPhase::Down) pointerFinger_ = e.id;
    if (e.id != pointerFinger_ && !(pointerFinger_ < 0 && e.id == 0)) continue;
    // Input counts from the bottom-left; the overlay from the top-left.
    const Vec2 p{e.position.x * sx, renderer->screenHeight() - e.position.y * sy};
    overlay.SetPointer(p, e.phase != FingerPhase::Up);
    if (e.phase == FingerPhase::Up) pointerFinger_ = -1;
  }
}

}  // namespace engine
