#pragma once

#include "engine/core/Runtime.h"

namespace engine {

class Input;

/// Feeds the overlay's pointer from the input service's fingers each frame, so buttons drawn
/// in the overlay (the debug console, a skip on a start-up screen) answer the mouse, touch,
/// scripted fingers and replays alike. Lives in the input phase, after the input service.
class OverlayPointer {
 public:
  OverlayPointer(Runtime& runtime, Input& input);
  ~OverlayPointer();
  OverlayPointer(const OverlayPointer&) = delete;
  OverlayPointer& operator=(const OverlayPointer&) = delete;

 private:
  void Tick();

  Runtime& runtime_;
  Input& input_;
  Runtime::SystemId system_ = 0;
  int pointerFinger_ = -1;
};

}  // namespace engine
