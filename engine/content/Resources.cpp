/*
 * Turns a resource name and type into a file under the root, and keeps what it loads. FindFile
 * does the search for assets, templates and Has alike; TryLoad and Template put their own cache in
 * front of it. Misses are not remembered, so a file added later is found on the next request.
 */
#include "engine/content/Resources.h"

#include <nlohmann/json.hpp>

#include "engine/content/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"

namespace engine {

Resources::Resources(std::string root, Log& log, const AssetLoaders* loaders)
    : root_(std::move(root)), log_(log), loaders_(loaders) {}

// Tries the type's extensions in order and takes the first file whose content fits the type;
// `bytes` is filled only on success.
std::optional<std::string> Resources::FindFile(std::string_view name, AssetType type,
                                               std::string* bytes) const {
  if (!IsSafeRelativeName(name)) return std::nullopt;
  for (const char* ext : ExtensionsFor(type)) {
    const std::string path = root_ + "/" + std::string(name) + ext;
    auto data = ReadFileBytes(path, kMaxFileBytes);
    if (!data) continue;
    std::string_view e = ext;
    // An empty extension means the name carries its own: "Data/table.csv" is checked as ".csv", a
    // name without a dot as no extension.
    if (e.empty()) {
      auto dot = name.rfind('.');
      e = dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
    }
    if (!BytesFitType(type, e, *data)) continue;
    if (bytes) *bytes = std::move(*data);
    return path;
  }
  return std::nullopt;
}

bool Resources::Has(std::string_view name, AssetType type) const {
  // Reads the whole file to check its content, then drops it, so this costs about as much disk
  // work as a load.
  return FindFile(name, type, nullptr).has_value();
}

std::shared_ptr<Asset> Resources::TryLoad(std::string_view name, AssetType type) {
  auto key = std::make_pair(std::string(name), type);
  // A destroyed asset counts as absent: it is read afresh and replaces the old entry below.
  if (auto it = cache_.find(key); it != cache_.end() && !it->second->destroyed()) return it->second;
  std::string bytes;
  auto path = FindFile(name, type, &bytes);
  if (!path) return nullptr;
  auto asset = std::make_shared<Asset>(std::string(name), type, std::move(bytes), *path);
  // An asset the loaders turn down is not kept, so the next request reads the file and tries
  // again.
  if (loaders_ && !loaders_->Apply(*asset, log_)) return nullptr;
  cache_[std::move(key)] = asset;
  return asset;
}

std::shared_ptr<Asset> Resources::Load(std::string_view name, AssetType type) {
  auto asset = TryLoad(name, type);
  if (!asset)
    log_.Warning("Resource \"" + std::string(name) + "\" (" + AssetTypeName(type) + ") not found");
  return asset;
}

TemplateDoc Resources::Template(std::string_view name) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  std::string bytes;
  auto path = FindFile(name, AssetType::Json, &bytes);
  if (!path) return {};
  TemplateDoc doc;
  doc.label = *path;
  if (auto parsed = ParseContentJson(bytes, *path, log_))
    doc.doc = std::make_shared<const nlohmann::json>(std::move(*parsed));
  // Kept even when parsing failed, with a null doc, so a broken file is parsed and reported once
  // rather than on every lookup.
  templates_.emplace(std::string(name), doc);
  return doc;
}

}  // namespace engine
