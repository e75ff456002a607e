#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class Log;

/// What reading a skeleton file gave: the rig, or nothing, and every problem found on the way.
/// A file with any error yields no rig, so a broken skeleton never half-animates.
struct SkeletonReadResult {
  std::shared_ptr<const SkeletonData> data;
  std::vector<std::string> errors;
};

/// Reads our skeleton format (content/skeletons/*.json):
///
///   { "name": "creature",
///     "bones": [ { "name": "body", "parent": "", "length": 1.2, "x": 0, "y": 0.5,
///                  "rotation": 0, "scaleX": 1, "scaleY": 1 }, ... ],      parents first
///     "slots": [ { "name": "tail", "bone": "tail", "sprite": "creature/tail",
///                  "x": 0.5, "y": 0, "rotation": 0, "width": 1, "height": 0.4,
///                  "color": "#ffffff" }, ... ],                            back to front
///     "animations": { "idle": { "duration": 1.0,          optional: else the last key
///                               "bones": { "body": { "rotate": [ { "time": 0, "value": 5,
///                                                                  "curve": "linear" } ],
///                                                    "translate": [ { "time": 0, "x": 0, "y": 0 }
///                                                    ], "scale": [ { "time": 0, "x": 1, "y": 1 } ]
///                                                    } },
///                               "events": [ { "time": 0.5, "name": "step", "string": "",
///                                             "int": 0, "float": 0 } ] } } }
///
/// A key's "curve" eases towards the next key: "linear" (the default), "stepped", or a bezier
/// [cx1, cy1, cx2, cy2] with both x values in 0..1.
SkeletonReadResult ReadSkeleton(std::string_view json, std::string_view fallbackName = {});

/// Reads a skeleton file; problems go to the log as one error line each.
std::shared_ptr<const SkeletonData> LoadSkeletonFile(const std::string& path, Log& log);

}  // namespace engine
