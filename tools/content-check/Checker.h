#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"

#include "tools/content-check/Catalog.h"
#include "tools/content-check/Report.h"

namespace contentcheck {

struct Options {
  Paths paths;
  /// Files to check alone (a scene, a template, a touch script, an animator, bundles.txt);
  /// empty: the whole content folder, the tables in the game's code and the unused-name
  /// warnings.
  std::vector<std::string> files;
  /// Component types to know besides the engine's and the game's (ones still being written).
  std::function<void(engine::ComponentRegistry&)> registerMore = nullptr;
};

/// Checks content without running it; never throws, whatever the files hold.
Report Check(const Options& options);

}  // namespace contentcheck
