#pragma once

#include <string>
#include <vector>

namespace engine {

/// A component that plays sounds by name (rather than through an AudioSource of its own) says
/// which here, so that a scene's load reads them before the scene is shown and no played frame
/// waits for a file. Names are the AudioLibrary's ("dino_steps_1"); repeats are fine.
class SoundUser {
 public:
  virtual void ListSounds(std::vector<std::string>& names) const = 0;

 protected:
  ~SoundUser() = default;
};

}  // namespace engine
