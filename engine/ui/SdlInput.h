#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"

union SDL_Event;

namespace engine {

class Input;

/// The window's mouse, touch and key events as Input events: each frame's events phase drains
/// SDL's queue (when SDL's event system is up; headless runs have none). The mouse is finger 0;
/// touches get ids from 1. Escape and the Android back key are the back key.
class SdlInput {
 public:
  SdlInput(Runtime& runtime, Input& input);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// One SDL event; exposed for tests and for windows that poll themselves.
  void Feed(const SDL_Event& e);

 private:
  void Poll();
  int FingerId(std::int64_t sdlFinger, bool forget);

  Runtime& runtime_;
  Input& input_;
  Runtime::SystemId system_ = 0;
  std::vector<std::int64_t> touches_;  // SDL finger ids; index + 1 is ours
  bool mouseDown_ = false;
};

}  // namespace engine
