// The game's sounds as built: each recipe in content/sounds with the clip the build made of it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Log.h"

namespace audiotest {

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct BuiltSound {
  std::string name;
  engine::SoundRecipe recipe;
  std::shared_ptr<const engine::AudioClip> clip;
};

/// Every recipe with its built clip; a recipe that does not read or a clip that is missing is a
/// test failure, named, and left out.
inline std::vector<BuiltSound> LoadBuiltSounds() {
  engine::Log log;
  log.SetTerminalOutput(false);
  std::vector<BuiltSound> sounds;
  for (const auto& entry : std::filesystem::directory_iterator(REX_SOURCE_DIR "/content/sounds")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    auto r = engine::ReadSoundRecipe(ReadText(entry.path().string()), name);
    if (!r.errors.empty()) {
      ADD_FAILURE() << name << ": " << r.errors.front();
      continue;
    }
    std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::LoadFile(
        std::string(REX_DATA_DIR "/resources/Audios/") + name + ".wav", log);
    if (!clip) {
      ADD_FAILURE() << name << ": no built clip";
      continue;
    }
    sounds.push_back({name, std::move(r.recipe), std::move(clip)});
  }
  return sounds;
}

}  // namespace audiotest
