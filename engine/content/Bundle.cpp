#include "engine/content/Bundle.h"

#include <zip.h>

#include "engine/content/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"

namespace engine {

namespace {

std::string ZipError(zip_error_t* error) {
  const char* s = zip_error_strerror(error);
  return s ? s : "unknown zip error";
}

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

// Reads every entry of an opened archive into `entries`; an error string when one is unsafe,
// too big or damaged.
std::string ReadEntries(zip_t* zip, std::map<std::string, std::string, std::less<>>& entries) {
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  if (count < 0) return "cannot list entries";
  if (static_cast<std::size_t>(count) > Bundle::kMaxEntries) return "too many entries";
  std::size_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0 || !st.name)
      return "cannot read entry " + std::to_string(i);
    std::string name = st.name;
    if (!name.empty() && name.back() == '/') {  // a folder entry
      name.pop_back();
      if (!name.empty() && !IsSafeRelativeName(name)) return "refused entry name \"" + std::string(st.name) + "\"";
      continue;
    }
    if (!IsSafeRelativeName(name)) return "refused entry name \"" + name + "\"";
    if (entries.count(name)) return "duplicate entry \"" + name + "\"";
    if ((st.valid & ZIP_STAT_SIZE) && st.size > Bundle::kMaxEntryBytes)
      return "entry \"" + name + "\" is larger than " + std::to_string(Bundle::kMaxEntryBytes) + " bytes";
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    if (!file) return "cannot open entry \"" + name + "\": " + ZipError(zip_get_error(zip));
    std::string bytes;
    bytes.reserve((st.valid & ZIP_STAT_SIZE) ? static_cast<std::size_t>(st.size) : 0);
    char buffer[16384];
    std::string failure;
    for (;;) {
      const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
      if (n < 0) {
        failure = "entry \"" + name + "\" is damaged: " + ZipError(zip_file_get_error(file));
        break;
      }
      if (n == 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
      if (bytes.size() > Bundle::kMaxEntryBytes) {
        failure = "entry \"" + name + "\" is larger than " + std::to_string(Bundle::kMaxEntryBytes) + " bytes";
        break;
      }
    }
    zip_fclose(file);
    if (!failure.empty()) return failure;
    total += bytes.size();
    if (total > Bundle::kMaxTotalBytes) return "contents larger than " + std::to_string(Bundle::kMaxTotalBytes) + " bytes";
    entries.emplace(std::move(name), std::move(bytes));
  }
  return {};
}

}  // namespace

std::string BundleNameFromLocation(std::string_view location) {
  if (auto q = location.find_first_of("?#"); q != std::string_view::npos) location = location.substr(0, q);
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
    if (rest[i] == '%' && i + 2 < rest.size() + 0 && FromHex(rest[i + 1]) >= 0 && FromHex(rest[i + 2]) >= 0) {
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

std::shared_ptr<Bundle> Bundle::FromBytes(const std::string& bytes, std::string label,
                                          std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<Bundle> {
    if (error) *error = label + ": not a usable bundle: " + why;
    return nullptr;
  };
  if (bytes.size() > kMaxFileBytes) return fail("larger than " + std::to_string(kMaxFileBytes) + " bytes");
  zip_error_t zerr;
  zip_error_init(&zerr);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
  if (!source) {
    std::string why = ZipError(&zerr);
    zip_error_fini(&zerr);
    return fail(why);
  }
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
  if (!zip) {
    std::string why = ZipError(&zerr);
    zip_error_fini(&zerr);
    zip_source_free(source);
    return fail(why + " (truncated or not a zip file)");
  }
  zip_error_fini(&zerr);
  auto bundle = std::shared_ptr<Bundle>(new Bundle());
  std::string why = ReadEntries(zip, bundle->entries_);
  zip_discard(zip);  // frees the source too
  if (why.empty() && bundle->entries_.empty()) why = "it holds nothing";
  if (!why.empty()) return fail(why);
  bundle->label_ = label;
  bundle->name_ = StemOf(label);
  return bundle;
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

const std::string* Bundle::FindEntry(std::string_view name, AssetType type,
                                     std::string* entryName) const {
  if (!IsSafeRelativeName(name)) return nullptr;
  std::vector<std::string> candidates;
  for (const char* ext : ExtensionsFor(type)) candidates.push_back(std::string(name) + ext);
  for (auto& candidate : candidates)
    if (auto it = entries_.find(candidate); it != entries_.end()) {
      auto dot = candidate.rfind('.');
      std::string_view ext = dot == std::string::npos || candidate.find('/', dot) != std::string::npos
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
    const std::string_view file = slash == std::string::npos ? std::string_view(entry)
                                                              : std::string_view(entry).substr(slash + 1);
    for (const char* ext : ExtensionsFor(type)) {
      if (file != std::string(name) + ext) continue;
      const auto dot = file.rfind('.');
      if (!BytesFitType(type, dot == std::string_view::npos ? std::string_view{} : file.substr(dot), bytes)) continue;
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
  templates_.emplace(std::string(name), doc);
  return doc;
}

void Bundle::Unload(bool unloadObjects) {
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
