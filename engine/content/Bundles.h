#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Bundle.h"
#include "engine/scene/Scenes.h"

namespace engine {

class Log;

/// The bundles loaded now. A loaded bundle's scenes open by name and its templates are found by
/// scene files and Instantiate, before the built-in ones.
class Bundles {
 public:
  explicit Bundles(Log& log, const AssetLoaders* loaders = nullptr)
      : log_(log), loaders_(loaders) {}

  /// Opens a bundle from a file path or file:// location. nullptr with one error line when it
  /// is missing, damaged, or a bundle of that name is loaded already.
  /// `name` replaces the one taken from the file name (the cache keeps files under keys).
  std::shared_ptr<Bundle> LoadFromFile(std::string_view location, std::string_view name = {});
  /// The same for bytes at hand (a download); `label` names it in messages.
  std::shared_ptr<Bundle> LoadFromBytes(const std::string& bytes, std::string label,
                                        std::string_view name = {});

  /// A bundle already opened and checked (the cache's): kept as it is, nothing read again.
  /// nullptr with one error line when a bundle of that name is loaded already.
  std::shared_ptr<Bundle> Adopt(std::shared_ptr<Bundle> bundle, std::string_view name = {});

  std::shared_ptr<Bundle> Find(std::string_view name) const;
  const std::vector<std::shared_ptr<Bundle>>& loaded() const { return loaded_; }
  /// Unloads one bundle (see Bundle::Unload) and forgets it.
  void Unload(const std::shared_ptr<Bundle>& bundle, bool unloadObjects);
  void UnloadAll(bool unloadObjects);

  /// For the scene loader and the builder.
  std::optional<SceneText> FindScene(std::string_view name) const;
  TemplateDoc FindTemplate(std::string_view name);

  std::shared_ptr<Asset> LoadAsset(const std::shared_ptr<Bundle>& bundle, std::string_view name,
                                   AssetType type) {
    return bundle ? bundle->LoadAsset(name, type, log_, loaders_) : nullptr;
  }

 private:
  std::shared_ptr<Bundle> Add(std::shared_ptr<Bundle> bundle, const std::string& error,
                              std::string_view name);
  void Prune();

  Log& log_;
  const AssetLoaders* loaders_;
  std::vector<std::shared_ptr<Bundle>> loaded_;
};

}  // namespace engine
