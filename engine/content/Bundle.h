#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {

class Log;

/// The file extension of bundle files.
inline constexpr std::string_view kBundleExtension = ".bundle";

/// A bundle: a zip file of one streamed scene or bundled template with the assets only it uses.
/// Scenes sit under "scenes/NAME.json"; everything else keeps its resource path
/// ("Prefabs/Coconut.json", "Atlases/e01.png").
///
/// The whole file is read and checked when it is opened, so a truncated or corrupt bundle is
/// refused up front with one clear message, never half-way through a scene. (BundleReader
/// does the same over several frames.)
class Bundle {
 public:
  /// Limits for what a bundle may hold; a file past them is refused.
  static constexpr std::size_t kMaxFileBytes = 256u << 20;
  static constexpr std::size_t kMaxEntryBytes = 64u << 20;
  static constexpr std::size_t kMaxTotalBytes = 512u << 20;
  static constexpr std::size_t kMaxEntries = 10000;

  /// nullptr, with `error` saying why, when the bytes are not a usable bundle.
  static std::shared_ptr<Bundle> FromBytes(const std::string& bytes, std::string label,
                                           std::string* error);
  /// A file path or a file:// location.
  static std::shared_ptr<Bundle> FromFile(std::string_view location, std::string* error);

  /// The file name without the extension ("e_01" for ".../e_01.bundle").
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& label() const { return label_; }
  bool unloaded() const { return unloaded_; }

  /// An asset by its path without the extension ("Prefabs/Coconut") or, when that is unique,
  /// by its last part ("Coconut"). nullptr when there is none of that type.
  std::shared_ptr<Asset> LoadAsset(std::string_view name, AssetType type, Log& log,
                                   const AssetLoaders* loaders = nullptr);
  /// Entry names, sorted.
  std::vector<std::string> AllAssetNames() const;
  std::vector<std::string> SceneNames() const;
  bool HasScene(std::string_view name) const;
  std::optional<std::string> SceneText(std::string_view name) const;
  TemplateDoc Template(std::string_view name, Log& log);

  /// Frees the bundle's contents. With `unloadObjects` every asset loaded from it is destroyed
  /// too (its holders see it destroyed); without, they stay alive for whoever holds them.
  void Unload(bool unloadObjects);

 private:
  friend class BundleReader;
  explicit Bundle(std::string label);
  const std::string* FindEntry(std::string_view name, AssetType type, std::string* entryName) const;

  std::string name_;
  std::string label_;
  std::map<std::string, std::string, std::less<>> entries_;
  std::vector<std::weak_ptr<Asset>> loaded_;
  std::map<std::pair<std::string, AssetType>, std::shared_ptr<Asset>, std::less<>> cache_;
  std::map<std::string, TemplateDoc, std::less<>> templates_;
  bool unloaded_ = false;
};

/// The bundle name a location gives: its last path part without query or extension.
std::string BundleNameFromLocation(std::string_view location);

/// The path a file:// location or plain path names; nothing for other schemes.
std::optional<std::string> LocalPathOf(std::string_view location);

}  // namespace engine
