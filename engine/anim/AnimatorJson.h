#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

class Log;

struct AnimatorReadResult {
  std::shared_ptr<const AnimatorController> data;
  std::vector<std::string> errors;
};

/// Reads an animator file (resources/Animators/NAME.json):
///
///   { "name": "star", "defaultState": "Idle",
///     "states": [ { "name": "Idle", "length": 1, "loop": true, "speed": 1, "next": "",
///                   "tracks": [ { "path": "", "property": "scale",
///                                 "keys": [ { "time": 0, "value": 1, "curve": "linear" } ] },
///                               { "path": "Glow", "frames": [ { "time": 0, "sprite": "fx/1" } ] }
///                               ],
///                   "events": [ { "time": 0.5, "function": "PlaySoundOnce",
///                                 "argument": "coin_magic" } ] } ] }
///
/// "length" defaults to the last key, frame or event.
AnimatorReadResult ReadAnimator(std::string_view json, std::string_view fallbackName = {});
std::shared_ptr<const AnimatorController> LoadAnimatorFile(const std::string& path, Log& log);

}  // namespace engine
