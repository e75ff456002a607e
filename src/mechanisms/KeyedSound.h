#pragma once

#include <string>

namespace game {

/// Keyed sound of the audio manager (not restarted while it plays); shared by the cages and the
/// bridges.
void PlaySound(const std::string& name, bool loop = false, float volume = 1, float pitch = 1);
void StopSound(const std::string& name);

}  // namespace game
