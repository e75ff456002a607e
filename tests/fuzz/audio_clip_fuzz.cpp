// Sound file bytes (WAV, OGG, FLAC) decoded as a bundle's or the data folder's clips are.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

int FuzzAudioClip(const std::uint8_t* data, std::size_t size) {
  engine::Log log;
  log.SetTerminalOutput(false);
  if (auto clip = engine::AudioClip::LoadMemory({data, size}, "fuzz", log)) clip->length();
  return 0;
}

}  // namespace fuzz
