/*
 * Serves assets, scene texts and templates by name out of a bundle's entries held in memory.
 * FromFile turns a location into a path and reads it, FromBytes hands the bytes to BundleReader,
 * and the lookups then go through FindEntry or, for scenes, straight to the "scenes/" entries.
 * Loaded assets and parsed templates are kept, so a repeated request gets the same data. Unload
 * empties all of this, and later requests find nothing.
 */
#include "engine/content/Bundle.h"

#include <nlohmann/json.hpp>

#include "engine/content/BundleReader.h"
#include "engine/content/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"

namespace engine {

namespace {

std::string StemOf(std::string_view label) {
  auto slash = label.find_last_of('/');
  std::string_view file = slash == std::string_view::npos ? label : label.substr(slash + 1);
  if (file.size() > kBundleExtension.size() &&
      file.substr(file.size() - kBundleExtension.size()) == kBundleExtension)
    file.remove_suffix(kBundleExtension.size());
  return std::string(file);
}

int FromHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string BundleNameFromLocation(std::string_view location) {
  // Cut first, since a query may hold a slash: "a/b?x=c/d" gives "b", not "d".
  if (auto q = location.find_first_of("?#"); q != std::string_view::npos)
    location = location.substr(0, q);
  return StemOf(location);
}

std::optional<std::string> LocalPathOf(std::string_view location) {
  constexpr std::string_view kFile = "file://";
  if (location.substr(0, kFile.size()) != kFile) {
    if (location.find("://") != std::string_view::npos) return std::nullopt;
    return std::string(location);
  }
  std::string_view rest = location.substr(kFile.size());
  if (rest.substr(0, 9) == "localhost") rest.remove_prefix(9);
  if (rest.empty() || rest.front() != '/') return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // "%41" gives 4 * 16 + 1 = 65, an "A"; a % without two hex digits after it is kept as it
    // stands.
    if (rest[i] == '%' && i + 2 < rest.size() + 0 && FromHex(rest[i + 1]) >= 0 &&
        FromHex(rest[i + 2]) >= 0) {
      const char c = static_cast<char>(FromHex(rest[i + 1]) * 16 + FromHex(rest[i + 2]));
      if (c == '\0') return std::nullopt;
      path += c;
      i += 2;
    } else if (rest[i] == '?' || rest[i] == '#') {
      break;
    } else {
      path += rest[i];
    }
  }
  return path;
}

// name_ must be declared ahead of label_ in the class, as it reads label before that is moved
// away.
Bundle::Bundle(std::string label) : name_(StemOf(label)), label_(std::move(label)) {}

std::shared_ptr<Bundle> Bundle::FromBytes(const std::string& bytes, std::string label,
                                          std::string* error) {
  return BundleReader(bytes, std::move(label)).Take(error);
}

std::shared_ptr<Bundle> Bundle::FromFile(std::string_view location, std::string* error) {
  auto path = LocalPathOf(location);
  if (!path) {
    if (error) *error = std::string(location) + ": not a file path or file:// location";
    return nullptr;
  }
  std::string why;
  auto bytes = ReadFileBytes(*path, kMaxFileBytes, &why);
  if (!bytes) {
    if (error) *error = *path + ": cannot open bundle: " + why;
    return nullptr;
  }
  return FromBytes(*bytes, *path, error);
}

// Looks for the full name with each extension in turn, then for a lone entry whose last part
// matches. The pointer leads into entries_ and holds until Unload; entryName means something only
// when the result is not null, as an ambiguous search may have set it already.
const std::string* Bundle::FindEntry(std::string_view name, AssetType type,
                                     std::string* entryName) const {
  if (!IsSafeRelativeName(name)) return nullptr;
  std::vector<std::string> candidates;
  for (const char* ext : ExtensionsFor(type)) candidates.push_back(std::string(name) + ext);
  for (auto& candidate : candidates)
    if (auto it = entries_.find(candidate); it != entries_.end()) {
      // Worked out from the candidate, because a bare name can carry an extension of its own:
      // "hero.png" gives ".png", while the dot in "v1.2/hero" gives none.
      auto dot = candidate.rfind('.');
      std::string_view ext =
          dot == std::string::npos || candidate.find('/', dot) != std::string::npos
              ? std::string_view{}
              : std::string_view(candidate).substr(dot);
      if (!BytesFitType(type, ext, it->second)) continue;
      *entryName = it->first;
      return &it->second;
    }
  // By the last part only, when exactly one entry fits.
  if (name.find('/') != std::string_view::npos) return nullptr;
  const std::string* found = nullptr;
  for (auto& [entry, bytes] : entries_) {
    if (entry.rfind("scenes/", 0) == 0) continue;
    const auto slash = entry.rfind('/');
    const std::string_view file = slash == std::string::npos
                                      ? std::string_view(entry)
                                      : std::string_view(entry).substr(slash + 1);
    for (const char* ext : ExtensionsFor(type)) {
      if (file != std::string(name) + ext) continue;
      const auto dot = file.rfind('.');
      if (!BytesFitType(type, dot == std::string_view::npos ? std::string_view{} : file.substr(dot),
                        bytes))
        continue;
      // Asked for the sound "hit", a bundle with non-empty "a/hit.wav" and "b/hit.ogg" gives
      // nothing rather than a guess.
      if (found && found != &bytes) return nullptr;  // ambiguous
      found = &bytes;
      *entryName = entry;
    }
  }
  return found;
}

std::shared_ptr<Asset> Bundle::LoadAsset(std::string_view name, AssetType type, Log& log,
                                         const AssetLoaders* loaders) {
  if (unloaded_) {
    log.Warning(label_ + ": LoadAsset(\"" + std::string(name) + "\") on an unloaded bundle");
    return nullptr;
  }
  std::string entry;
  const std::string* bytes = FindEntry(name, type, &entry);
  if (!bytes) {
    log.Warning(label_ + ": no " + AssetTypeName(type) + " named \"" + std::string(name) + "\"");
    return nullptr;
  }
  // Keyed by entry: the full and the short name give the same asset.
  auto key = std::make_pair(entry, type);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // The asset gets its own copy of the bytes, so it can outlive entries_. A hook that fails leaves
  // nothing in the cache, and the next call tries again.
  auto asset = std::make_shared<Asset>(std::string(name), type, *bytes, label_ + ":" + entry);
  if (loaders && !loaders->Apply(*asset, log)) return nullptr;
  loaded_.push_back(asset);
  cache_[std::move(key)] = asset;
  return asset;
}

std::vector<std::string> Bundle::AllAssetNames() const {
  std::vector<std::string> names;
  for (auto& [name, bytes] : entries_) names.push_back(name);
  return names;
}

std::vector<std::string> Bundle::SceneNames() const {
  // The 12 below is 7 for "scenes/" and 5 for ".json": the 16 characters of "scenes/e_01.json"
  // leave the 4 of "e_01".
  std::vector<std::string> names;
  for (auto& [name, bytes] : entries_)
    if (name.rfind("scenes/", 0) == 0 && name.size() > 12 && name.ends_with(".json"))
      names.push_back(name.substr(7, name.size() - 12));
  return names;
}

bool Bundle::HasScene(std::string_view name) const {
  return !unloaded_ && IsSafeRelativeName(name) &&
         entries_.count("scenes/" + std::string(name) + ".json") > 0;
}

std::optional<std::string> Bundle::SceneText(std::string_view name) const {
  if (!HasScene(name)) return std::nullopt;
  return entries_.find("scenes/" + std::string(name) + ".json")->second;
}

TemplateDoc Bundle::Template(std::string_view name, Log& log) {
  if (unloaded_) return {};
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  std::string entry;
  const std::string* bytes = FindEntry(name, AssetType::Json, &entry);
  if (!bytes || entry.rfind("scenes/", 0) == 0) return {};
  TemplateDoc doc;
  doc.label = label_ + ":" + entry;
  if (auto parsed = ParseContentJson(*bytes, doc.label, log))
    doc.doc = std::make_shared<const nlohmann::json>(std::move(*parsed));
  // Kept under the name asked for, even when the text did not parse, so it is not parsed again on
  // each request.
  templates_.emplace(std::string(name), doc);
  return doc;
}

void Bundle::Unload(bool unloadObjects) {
  // Has to run before loaded_ is cleared. Without unloadObjects, assets that callers still hold
  // keep their contents; those only the cache held go with it.
  if (unloadObjects)
    for (auto& weak : loaded_)
      if (auto asset = weak.lock()) asset->Destroy();
  loaded_.clear();
  cache_.clear();
  templates_.clear();
  entries_.clear();
  unloaded_ = true;
}

}  // namespace engine
