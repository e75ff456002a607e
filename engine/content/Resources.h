#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/Asset.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {

class Log;

/// The built-in resources: a folder tree (build/data/resources) opened by name without the
/// extension ("Audios/jump", "Prefabs/Coconut") and type. Loads are kept, so asking twice gives
/// the same asset.
class Resources {
 public:
  Resources(std::string root, Log& log, const AssetLoaders* loaders = nullptr);

  const std::string& root() const { return root_; }

  /// The asset, or nullptr with one warning when there is none of that name and type.
  std::shared_ptr<Asset> Load(std::string_view name, AssetType type);
  /// Like Load, quietly.
  std::shared_ptr<Asset> TryLoad(std::string_view name, AssetType type);
  bool Has(std::string_view name, AssetType type) const;
  /// A template's parsed description (for the scene builder); empty when missing, one error
  /// line when it is not valid JSON.
  TemplateDoc Template(std::string_view name);
  /// Forgets one kept load (a holder of the asset keeps it): for a service that keeps what it
  /// made of it itself, as the audio library keeps its clips.
  void Forget(std::string_view name, AssetType type) {
    if (auto it = cache_.find(std::make_pair(std::string(name), type)); it != cache_.end())
      cache_.erase(it);
  }
  /// Forgets every kept load (assets already handed out stay alive for their holders).
  void UnloadUnused() {
    cache_.clear();
    templates_.clear();
  }

  /// Files of one asset are at most this large.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

 private:
  std::optional<std::string> FindFile(std::string_view name, AssetType type,
                                      std::string* bytes) const;

  std::string root_;
  Log& log_;
  const AssetLoaders* loaders_;
  std::map<std::pair<std::string, AssetType>, std::shared_ptr<Asset>, std::less<>> cache_;
  std::map<std::string, TemplateDoc, std::less<>> templates_;
};

}  // namespace engine
