#pragma once

#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/BundleCache.h"
#include "engine/content/Bundles.h"
#include "engine/content/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scenes.h"

namespace engine {

class Runtime;

/// Everything content for one runtime, wired together and offered as services: the component
/// registry, asset loader hooks, built-in resources, loaded bundles and scene loading.
///
/// `dataDir` holds scenes/NAME.json, resources/ and bundles/ (the build writes build/data).
/// Destroy it before its runtime.
class Content {
 public:
  Content(Runtime& runtime, std::string dataDir);
  ~Content();
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  const std::string& dataDir() const { return dataDir_; }
  /// Where the application's own bundle files are (dataDir/bundles).
  std::string bundlesDir() const { return dataDir_ + "/bundles"; }

  ComponentRegistry& registry() { return registry_; }
  AssetLoaders& loaders() { return loaders_; }
  Resources& resources() { return resources_; }
  Bundles& bundles() { return bundles_; }
  Scenes& scenes() { return scenes_; }
  /// The download cache, in the persistent data folder ("BundleCache/"; made on first use).
  /// Without the platform service it sits in dataDir/cache.
  BundleCache& cache();

 private:
  Runtime& runtime_;
  std::string dataDir_;
  ComponentRegistry registry_;
  AssetLoaders loaders_;
  Resources resources_;
  Bundles bundles_;
  Scenes scenes_;
  std::unique_ptr<BundleCache> cache_;
};

}  // namespace engine
