/*
 * Joins the content services of one runtime and publishes them there for other code to look up.
 * Scene loading reaches bundles and built-in files through two lookup callbacks, which capture
 * `this`, so the object must stay where it was built. The download cache is made and published on
 * first request.
 */
#include "engine/content/Content.h"

#include "engine/content/FileBytes.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformFacts.h"

namespace engine {

namespace {
constexpr std::size_t kMaxSceneBytes = 64u << 20;
}

// Members are built in header order: dataDir_ and loaders_ must stay declared ahead of resources_
// and bundles_, which use them here.
Content::Content(Runtime& runtime, std::string dataDir)
    : runtime_(runtime),
      dataDir_(std::move(dataDir)),
      resources_(dataDir_ + "/resources", runtime.log, &loaders_),
      bundles_(runtime.log, &loaders_),
      scenes_(runtime, registry_) {
  // A loaded bundle's scenes and templates come before the built-in ones of the same name.
  scenes_.SetSceneLookup([this](std::string_view name) -> std::optional<SceneText> {
    if (auto text = bundles_.FindScene(name)) return text;
    // The name becomes part of a path, so an unsafe one counts as not found before any file is
    // opened.
    if (!IsSafeRelativeName(name)) return std::nullopt;
    const std::string path = dataDir_ + "/scenes/" + std::string(name) + ".json";
    auto bytes = ReadFileBytes(path, kMaxSceneBytes);
    if (!bytes) return std::nullopt;
    return SceneText{std::move(*bytes), path};
  });
  scenes_.SetTemplateLookup([this](std::string_view name) {
    if (auto doc = bundles_.FindTemplate(name); doc.doc) return doc;
    return resources_.Template(name);
  });
  runtime_.Provide<Content>(this);
  runtime_.Provide<ComponentRegistry>(&registry_);
  runtime_.Provide<Resources>(&resources_);
  runtime_.Provide<Bundles>(&bundles_);
  runtime_.Provide<Scenes>(&scenes_);
}

BundleCache& Content::cache() {
  if (!cache_) {
    std::filesystem::path folder = dataDir_ + "/cache";
    // Looked up once: a platform service provided after the first call no longer moves the folder.
    if (auto* platform = runtime_.Get<PlatformFacts>())
      folder = platform->persistentDataPath() / "BundleCache";
    cache_ = std::make_unique<BundleCache>(runtime_, bundles_, folder);
    runtime_.Provide<BundleCache>(cache_.get());
  }
  return *cache_;
}

// Runs before the members are destroyed, so the runtime stops offering each service while it still
// exists.
Content::~Content() {
  if (cache_) runtime_.Provide<BundleCache>(nullptr);
  runtime_.Provide<Content>(nullptr);
  runtime_.Provide<ComponentRegistry>(nullptr);
  runtime_.Provide<Resources>(nullptr);
  runtime_.Provide<Bundles>(nullptr);
  runtime_.Provide<Scenes>(nullptr);
}

}  // namespace engine
