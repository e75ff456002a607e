#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleCache.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace game {

/// The file extension of every bundle file, scene bundles included.
inline constexpr std::string_view BundleExtension = engine::kBundleExtension;

/// Whether a bundle name may become a file name in the bundles folder: letters, digits and
/// "-._~" only, not "." or "..". Names come from content and from outside; nothing else may
/// turn into a path.
bool IsSafeBundleName(std::string_view name);

/// One of the root's managers: the bundles loaded now, by name, from the bundle files that ship
/// with the game (the streaming-assets folder). The file of bundle N is
/// basePath() + N + BundleExtension.
///
/// The routines are started by the caller (`StartRoutine(App::Bundle()->LoadAsset(...))`);
/// downloads and restarted loads run as routines of this manager. Failures are one log line
/// and no callback.
class MgrBundle : public engine::Behaviour {
 public:
  using AssetCallback = std::function<void(const std::shared_ptr<engine::Asset>& asset)>;
  /// The version every download through the engine's cache is kept under.
  static constexpr std::uint32_t kCacheVersion = 0;

  void Awake() override;
  void Start() override;

  bool IsLoaded(std::string_view name) const;
  /// The loaded bundle of that name, or nullptr.
  std::shared_ptr<engine::Bundle> Find(std::string_view name) const;
  std::size_t loadedCount() const;
  /// Unloads the bundle and forgets it; with `unloadObjects` every asset loaded from it is
  /// destroyed too, without they stay alive for their holders. Unknown names do nothing.
  void Unload(std::string_view name, bool unloadObjects);
  void UnloadAll(bool unloadObjects);

  /// "file://" + streaming-assets folder + "/"; on Android, from the first frame on, the
  /// folder + "/" (a location inside the package there, which takes no prefix).
  const std::string& basePath() const { return basePath_; }
  std::string Location(std::string_view name) const;

  /// Loads the bundle file into the table (nothing when it is there already).
  engine::Routine DownloadBundle(std::string name);
  /// The same, through the engine's download cache with kCacheVersion.
  engine::Routine DownloadBundleCached(std::string name);

  /// Makes sure the bundle is loaded, loads one asset of any type out of it and hands it to
  /// `callback`; with `unloadAfter` the bundle is unloaded afterwards (keeping the asset),
  /// also when the asset was not there. A bundle in the table gives its asset within the call.
  engine::Routine LoadAsset(std::string bundleName, std::string assetName, AssetCallback callback,
                            bool unloadAfter = false);
  engine::Routine LoadAssetCached(std::string bundleName, std::string assetName,
                                  AssetCallback callback, bool unloadAfter = false);
  /// As LoadAsset, with the asset handed out from a later frame.
  engine::Routine LoadAssetAsync(std::string bundleName, std::string assetName,
                                 AssetCallback callback, bool unloadAfter = false);
  engine::Routine LoadAssetAsyncCached(std::string bundleName, std::string assetName,
                                       AssetCallback callback, bool unloadAfter = false);

  /// Typed forms: only an asset of that name and type counts.
  template <engine::AssetType kType>
  engine::Routine LoadAsset(std::string bundleName, std::string assetName, AssetCallback callback,
                            bool unloadAfter = false) {
    return Load(this, {false, false}, kType, std::move(bundleName), std::move(assetName),
                std::move(callback), unloadAfter);
  }
  template <engine::AssetType kType>
  engine::Routine LoadAssetCached(std::string bundleName, std::string assetName,
                                  AssetCallback callback, bool unloadAfter = false) {
    return Load(this, {true, false}, kType, std::move(bundleName), std::move(assetName),
                std::move(callback), unloadAfter);
  }
  template <engine::AssetType kType>
  engine::Routine LoadAssetAsync(std::string bundleName, std::string assetName,
                                 AssetCallback callback, bool unloadAfter = false) {
    return Load(this, {false, true}, kType, std::move(bundleName), std::move(assetName),
                std::move(callback), unloadAfter);
  }
  template <engine::AssetType kType>
  engine::Routine LoadAssetAsyncCached(std::string bundleName, std::string assetName,
                                       AssetCallback callback, bool unloadAfter = false) {
    return Load(this, {true, true}, kType, std::move(bundleName), std::move(assetName),
                std::move(callback), unloadAfter);
  }

 private:
  struct LoadKind {
    bool cached;
    bool async;
  };

  // Static, holding the manager weakly: the outer routine of a load runs on whatever started
  // it and may outlive this manager.
  static engine::Routine Download(engine::Ref<MgrBundle> self, std::string name, bool cached);
  static engine::Routine Load(engine::Ref<MgrBundle> self, LoadKind kind,
                              std::optional<engine::AssetType> type, std::string bundleName,
                              std::string assetName, AssetCallback callback, bool unloadAfter);
  std::shared_ptr<engine::Asset> LoadFrom(const std::shared_ptr<engine::Bundle>& bundle,
                                          const std::string& assetName,
                                          std::optional<engine::AssetType> type);
  void Call(const AssetCallback& callback, const std::shared_ptr<engine::Asset>& asset,
            const std::string& assetName, const std::string& bundleName);

  std::map<std::string, std::shared_ptr<engine::Bundle>, std::less<>> table_;
  /// Cached fetches under way, by bundle name: a second download of the same name waits for
  /// the first instead of making the cache load one bundle twice.
  std::map<std::string, engine::BundleFetch, std::less<>> cachedFetches_;
  std::string streamingAssets_;
  std::string basePath_;
};

}  // namespace game
