/*
 * Forwards play and stop requests by name to the audio manager, doing nothing when there is none.
 */
#include "src/mechanisms/KeyedSound.h"

#include "src/core/App.h"
#include "src/services/MgrAudio.h"

namespace game {

void PlaySound(const std::string& name, bool loop, float volume, float pitch) {
  if (MgrAudio* audio = App::Audio()) audio->Play(name, loop, volume, pitch);
}

void StopSound(const std::string& name) {
  if (MgrAudio* audio = App::Audio()) audio->Stop(name);
}

}  // namespace game
