/*
 * Keeps a table of loaded bundles by name and runs the routines that fill it and take assets out
 * of it. A load first looks in the table; when the bundle is missing it runs a download as a
 * routine of the manager, waits for it, then starts itself again and finds the bundle there.
 * Downloads either read the file's bytes and open them, or go through the engine's cache, where
 * simultaneous requests for one name share a fetch. The routines are static and hold the manager
 * weakly, so they test it again after each wait before touching the table.
 */
#include "src/services/MgrBundle.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/content/Bundles.h"
#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformFacts.h"
#include "src/services/BundleRequest.h"

namespace game {

namespace {

// Compares plain ASCII ranges, so the answer does not depend on the locale and the bytes of
// non-ASCII letters are refused.
bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// The result includes the dot and is a view into `entry`, which must outlive it. A dot before the
// last slash belongs to a folder: "ui/icon.png" gives ".png", "v1.2/icon" gives an empty view.
std::string_view ExtensionOf(std::string_view entry) {
  const auto slash = entry.rfind('/');
  const auto dot = entry.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return entry.substr(dot);
}

// Cuts off exactly what ExtensionOf finds, keeping the folders: "ui/icon.png" has 11 characters,
// less 4 leaves "ui/icon".
std::string_view StemOf(std::string_view entry) {
  return entry.substr(0, entry.size() - ExtensionOf(entry).size());
}

// The entry an untyped load means: the one whose path without extension is the name, else the
// one whose last part is, when exactly one is. Scenes are not assets.
std::optional<std::string> FindAnyEntry(const engine::Bundle& bundle, std::string_view name) {
  std::optional<std::string> byLastPart;
  int lastPartMatches = 0;
  // The loop runs on after a last-part match, because a later full match still wins. With
  // "ui/icon.png" and "fx/icon.png", "ui/icon" finds the first, while "icon" matches twice and
  // finds nothing; an added "icon.png" would settle it.
  for (const std::string& entry : bundle.AllAssetNames()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // "ui/scenes/x.png" is not skipped.
    if (entry.rfind("scenes/", 0) == 0) continue;
    const std::string_view stem = StemOf(entry);
    if (stem == name) return entry;
    const auto slash = stem.rfind('/');
    if (slash != std::string_view::npos && stem.substr(slash + 1) == name) {
      ++lastPartMatches;
      byLastPart = entry;
    }
  }
  if (lastPartMatches == 1) return byLastPart;
  return std::nullopt;
}

}  // namespace

bool IsSafeBundleName(std::string_view name) {
  // These three need their own test: an empty name has no character for the loop to refuse, and
  // dots are allowed characters.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (!IsUnreserved(c)) return false;
  return true;
}

void MgrBundle::Awake() {
  if (auto* platform = runtime().Get<engine::PlatformFacts>())
    streamingAssets_ = platform->streamingAssetsPath().string();
  else if (auto* content = runtime().Get<engine::Content>())
    streamingAssets_ = content->bundlesDir();
  else
    log().Warning(
        "MgrBundle: no platform facts; bundle files are looked for in the working folder");
  if (streamingAssets_.empty()) streamingAssets_ = ".";
  basePath_ = "file://" + streamingAssets_ + "/";
}

void MgrBundle::Start() {
  if (auto* platform = runtime().Get<engine::PlatformFacts>(); platform && platform->IsAndroid())
    basePath_ = streamingAssets_ + "/";
}

// Joins the parts without checking the name; Download runs IsSafeBundleName before it calls this.
std::string MgrBundle::Location(std::string_view name) const {
  return basePath_ + std::string(name) + std::string(BundleExtension);
}

std::shared_ptr<engine::Bundle> MgrBundle::Find(std::string_view name) const {
  auto it = table_.find(name);
  // A bundle unloaded behind the table's back (through the engine) counts as gone.
  if (it == table_.end() || !it->second || it->second->unloaded()) return nullptr;
  // Shared ownership lets the caller keep the bundle object after it leaves the table; it may
  // still become unloaded meanwhile, which Load checks after its wait.
  return it->second;
}

bool MgrBundle::IsLoaded(std::string_view name) const { return Find(name) != nullptr; }

// Can be less than the table's size, since a bundle unloaded through the engine keeps its entry
// until it is replaced or removed.
std::size_t MgrBundle::loadedCount() const {
  std::size_t count = 0;
  for (auto& [name, bundle] : table_)
    if (bundle && !bundle->unloaded()) ++count;
  return count;
}

void MgrBundle::Unload(std::string_view name, bool unloadObjects) {
  auto it = table_.find(name);
  if (it == table_.end()) return;
  // Taken out of the table before unloading, so the name already counts as not loaded while the
  // engine works; the local pointer keeps the bundle alive until the call ends.
  std::shared_ptr<engine::Bundle> bundle = std::move(it->second);
  table_.erase(it);
  if (!bundle) return;
  if (auto* bundles = runtime().Get<engine::Bundles>())
    bundles->Unload(bundle, unloadObjects);
  else
    bundle->Unload(unloadObjects);
}

void MgrBundle::UnloadAll(bool unloadObjects) {
  // Works on a local copy so that the loop cannot be disturbed by changes to table_ during
  // unloading. A moved-from map has unspecified contents, hence the clear.
  auto table = std::move(table_);
  table_.clear();
  auto* bundles = runtime().Get<engine::Bundles>();
  for (auto& [name, bundle] : table) {
    if (!bundle) continue;
    if (bundles)
      bundles->Unload(bundle, unloadObjects);
    else
      bundle->Unload(unloadObjects);
  }
}

engine::Routine MgrBundle::DownloadBundle(std::string name) {
  return Download(this, std::move(name), false);
}

engine::Routine MgrBundle::DownloadBundleCached(std::string name) {
  return Download(this, std::move(name), true);
}

engine::Routine MgrBundle::LoadAsset(std::string bundleName, std::string assetName,
                                     AssetCallback callback, bool unloadAfter) {
  // The braces are LoadKind's cached and async, in that order; the empty type makes LoadFrom work
  // out the type from the entry.
  return Load(this, {false, false}, std::nullopt, std::move(bundleName), std::move(assetName),
              std::move(callback), unloadAfter);
}

engine::Routine MgrBundle::LoadAssetCached(std::string bundleName, std::string assetName,
                                           AssetCallback callback, bool unloadAfter) {
  return Load(this, {true, false}, std::nullopt, std::move(bundleName), std::move(assetName),
              std::move(callback), unloadAfter);
}

engine::Routine MgrBundle::LoadAssetAsync(std::string bundleName, std::string assetName,
                                          AssetCallback callback, bool unloadAfter) {
  return Load(this, {false, true}, std::nullopt, std::move(bundleName), std::move(assetName),
              std::move(callback), unloadAfter);
}

engine::Routine MgrBundle::LoadAssetAsyncCached(std::string bundleName, std::string assetName,
                                                AssetCallback callback, bool unloadAfter) {
  return Load(this, {true, true}, std::nullopt, std::move(bundleName), std::move(assetName),
              std::move(callback), unloadAfter);
}

// Parameters are taken by value because the coroutine keeps them across its waits, when the
// caller's strings may be gone.
engine::Routine MgrBundle::Download(engine::Ref<MgrBundle> self, std::string name, bool cached) {
  if (!self || self->IsLoaded(name)) co_return;
  engine::Runtime& runtime = self->runtime();
  if (!IsSafeBundleName(name)) {
    runtime.log.Error("MgrBundle: refused the bundle name \"" + name + "\"");
    co_return;
  }
  const std::string location = self->Location(name);

  if (cached) {
    auto* content = runtime.Get<engine::Content>();
    if (!content) {
      runtime.log.Error("Bundle " + location + ": there is no download cache");
      co_return;
    }
    engine::BundleFetch fetch;
    // Joins a fetch only while it is still running; a finished one left in the map is replaced by
    // a new fetch.
    if (auto it = self->cachedFetches_.find(name);
        it != self->cachedFetches_.end() && !it->second.done()) {
      fetch = it->second;
    } else {
      // The cache fetches locations only; Android's plain folder path becomes one. It writes
      // its own error line when the fetch fails.
      const bool hasScheme = location.find("://") != std::string::npos;
      fetch =
          content->cache().Load(hasScheme ? location : engine::FileUrl(location), kCacheVersion);
      // Recorded before the wait, so that a second request arriving meanwhile finds it.
      self->cachedFetches_[name] = fetch;
    }
    std::shared_ptr<engine::Bundle> bundle = co_await fetch;
    if (!self) co_return;
    // Several routines may wake from the same fetch. The first removes the finished entry; a later
    // one may find a newer fetch under the name, which has to stay while it is running.
    if (auto it = self->cachedFetches_.find(name);
        it != self->cachedFetches_.end() && it->second.done())
      self->cachedFetches_.erase(it);
    // The first waiter to get here fills the table and the others leave its entry alone. A failed
    // fetch gives null and changes nothing, so a later call can try again.
    if (bundle && !bundle->unloaded() && !self->IsLoaded(name)) self->table_[name] = bundle;
    co_return;
  }

  // Uncached requests are not shared: two for one name both read the file, but the second finds
  // the bundle loaded after its wait and drops its bytes.
  BundleRequest request = BundleRequest::Start(runtime, location);
  co_await request;
  if (!self) co_return;
  if (!request.ok()) {
    runtime.log.Error(request.error());
    co_return;
  }
  // Another routine may have loaded the same bundle while this one waited.
  if (self->IsLoaded(name)) co_return;
  auto* bundles = runtime.Get<engine::Bundles>();
  if (!bundles) {
    runtime.log.Error("Bundle " + location + ": there is no bundle service to open it with");
    co_return;
  }
  // One error line of its own when the bytes are no bundle.
  if (auto bundle = bundles->LoadFromBytes(request.bytes(), location, name))
    self->table_[name] = std::move(bundle);
}

std::shared_ptr<engine::Asset> MgrBundle::LoadFrom(const std::shared_ptr<engine::Bundle>& bundle,
                                                   const std::string& assetName,
                                                   std::optional<engine::AssetType> type) {
  if (!bundle || bundle->unloaded()) return nullptr;
  auto* bundles = runtime().Get<engine::Bundles>();
  if (!bundles) return nullptr;
  // A typed load passes the name on as given; the search by last part below is for untyped loads.
  if (type) return bundles->LoadAsset(bundle, assetName, *type);

  // Any type: the entry's extension (and, for JSON, its shape) says which it is.
  const auto entry = FindAnyEntry(*bundle, assetName);
  if (!entry) {
    log().Warning(bundle->label() + ": no asset named \"" + assetName + "\"");
    return nullptr;
  }
  // From here on the full path without extension is used, so "icon" resolved to "ui/icon.png" is
  // loaded as "ui/icon".
  const std::string stem(StemOf(*entry));
  const std::string_view ext = ExtensionOf(*entry);
  if (ext == ".json") {
    auto json = bundles->LoadAsset(bundle, stem, engine::AssetType::Json);
    if (!json) return nullptr;
    // The JSON text is loaded first to look at its shape. Template is tried before Skeleton and
    // the first fit wins; text that fits neither is returned as plain JSON.
    for (auto kind : {engine::AssetType::Template, engine::AssetType::Skeleton})
      if (engine::BytesFitType(kind, ext, json->text()))
        return bundles->LoadAsset(bundle, stem, kind);
    return json;
  }
  if (ext == ".wav" || ext == ".ogg")
    return bundles->LoadAsset(bundle, stem, engine::AssetType::Audio);
  if (ext == ".png" || ext == ".jpg")
    return bundles->LoadAsset(bundle, stem, engine::AssetType::Texture);
  return bundles->LoadAsset(bundle, stem, engine::AssetType::Bytes);
}

void MgrBundle::Call(const AssetCallback& callback, const std::shared_ptr<engine::Asset>& asset,
                     const std::string& assetName, const std::string& bundleName) {
  // A failing callback is the caller's fault; the bundle is still released after it.
  try {
    // Load comes here only with an asset and a callback that is set; calling an empty
    // std::function would throw.
    callback(asset);
  } catch (const std::exception& e) {
    log().Error("MgrBundle: the callback for \"" + assetName + "\" of bundle \"" + bundleName +
                "\" failed: " + e.what());
  } catch (...) {
    log().Error("MgrBundle: the callback for \"" + assetName + "\" of bundle \"" + bundleName +
                "\" failed");
  }
}

engine::Routine MgrBundle::Load(engine::Ref<MgrBundle> self, LoadKind kind,
                                std::optional<engine::AssetType> type, std::string bundleName,
                                std::string assetName, AssetCallback callback, bool unloadAfter) {
  if (!self) co_return;
  // This pointer keeps the bundle object valid across the frame wait even if the table drops it,
  // so unloaded() can still be asked.
  if (std::shared_ptr<engine::Bundle> bundle = self->Find(bundleName)) {
    std::shared_ptr<engine::Asset> asset;
    if (kind.async) {
      // The asynchronous request hands its asset over in a later frame.
      co_await engine::NextFrame();
      if (!self) co_return;
      if (bundle->unloaded()) {
        // Another load's unloadAfter took the bundle meanwhile: start over, as a load of a
        // bundle that is not there does.
        engine::Scheduler& routines = self->runtime().routines();
        const engine::RoutineHandle again =
            self->StartRoutine(Load(self, kind, type, std::move(bundleName), std::move(assetName),
                                    std::move(callback), unloadAfter));
        // Waiting for the restarted load keeps this routine unfinished until the asset has been
        // handed over, so whoever waits on the outer routine sees the whole load.
        co_await engine::WaitFor(routines, again);
        co_return;
      }
    }
    asset = self->LoadFrom(bundle, assetName, type);
    // A missing asset skips the callback but not the unload below.
    if (asset && callback) self->Call(callback, asset, assetName, bundleName);
    // The callback is outside code and may have destroyed the manager.
    if (!self) co_return;
    // Passing false leaves the asset just handed out alive for its holders.
    if (unloadAfter) self->Unload(bundleName, false);
    co_return;
  }

  engine::Scheduler& routines = self->runtime().routines();
  // bundleName is copied here, not moved, because the check and the restart below still need it.
  const engine::RoutineHandle download =
      self->StartRoutine(Download(self, bundleName, kind.cached));
  co_await engine::WaitFor(routines, download);
  if (!self || !self->IsLoaded(bundleName)) co_return;  // the download failed, and said so
  // The restart happens only once the bundle is in the table, so it takes the branch above; a
  // failed download ends the load instead of looping.
  const engine::RoutineHandle again =
      self->StartRoutine(Load(self, kind, type, std::move(bundleName), std::move(assetName),
                              std::move(callback), unloadAfter));
  co_await engine::WaitFor(routines, again);
}

}  // namespace game
