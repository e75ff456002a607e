#pragma once

#include <string>

#include "src/core/App.h"
#include "src/services/MgrAudio.h"

namespace game {

/// The start-up screens' sounds: keyed, not looping, volume 1, at `pitch`. Without a root
/// (a screen built outside the game) there is nothing to play.
inline void PlayScreenSound(const std::string& name, float pitch = 1) {
  if (MgrAudio* audio = App::Audio()) audio->Play(name, false, 1, pitch);
}

}  // namespace game
