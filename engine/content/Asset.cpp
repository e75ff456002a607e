/*
 * Holds the rules that decide what a named file or entry may be used as. A name is checked by
 * IsSafeRelativeName, ExtensionsFor gives the endings to try, BytesFitType judges a candidate's
 * contents, and AssetLoaders::Apply lets a registered hook build an object from the loaded asset.
 */
#include "engine/content/Asset.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/JsonParse.h"

namespace engine {

const char* AssetTypeName(AssetType type) {
  switch (type) {
    case AssetType::Template: return "template";
    case AssetType::Audio: return "audio clip";
    case AssetType::Texture: return "texture";
    case AssetType::Skeleton: return "skeleton";
    case AssetType::Json: return "JSON text";
    case AssetType::Bytes: return "bytes";
  }
  return "asset";
}

bool AssetLoaders::Apply(Asset& asset, Log& log) const {
  auto it = loaders_.find(static_cast<int>(asset.type()));
  // No hook is not a failure: the asset is handed on with its bytes alone.
  if (it == loaders_.end() || !it->second) return true;
  try {
    auto object = it->second(asset, log);
    if (!object) return false;
    asset.SetObject(std::move(object));
    // Dropped only now, as the hook may need to read the bytes to make the object.
    if (replacing_.count(static_cast<int>(asset.type()))) asset.DropBytes();
    return true;
  } catch (const std::exception& e) {
    log.Warning(asset.label() + ": cannot load as " + AssetTypeName(asset.type()) + ": " +
                e.what());
    return false;
  }
}

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  std::size_t start = 0;
  // The test is <= so that the empty part after a trailing slash is seen: for "a/" the second pass
  // starts at 2, the size, and refuses the name.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == '\\' || c == '\0' || c == ':') return false;
    start = end + 1;
  }
  return true;
}

std::span<const char* const> ExtensionsFor(AssetType type) {
  static constexpr const char* kJson[] = {".json"};
  static constexpr const char* kAudio[] = {".wav", ".ogg"};
  static constexpr const char* kTexture[] = {".png", ".jpg"};
  static constexpr const char* kBytes[] = {"", ".bytes", ".txt", ".json", ".png", ".wav", ".bin"};
  switch (type) {
    case AssetType::Template:
    case AssetType::Skeleton:
    case AssetType::Json: return kJson;
    case AssetType::Audio: return kAudio;
    case AssetType::Texture: return kTexture;
    case AssetType::Bytes: return kBytes;
  }
  return {};
}

bool BytesFitType(AssetType type, std::string_view ext, std::string_view bytes) {
  if (type == AssetType::Bytes) return true;
  if (type == AssetType::Audio || type == AssetType::Texture) return !bytes.empty();
  if (ext != ".json") return false;
  // The text is not parsed here, so a caller asking for JSON has to handle a parse failure itself.
  if (type == AssetType::Json) return true;
  // Text that does not parse becomes a discarded value, which is no object, so the next test
  // refuses it.
  const auto doc = ParseJson(bytes).value_or(nlohmann::json::value_t::discarded);
  if (!doc.is_object()) return false;
  if (type == AssetType::Skeleton) return doc.contains("bones");
  // A template is one object description.
  return !doc.contains("bones") && !doc.contains("objects") &&
         (doc.contains("components") || doc.contains("children") || doc.contains("template") ||
          doc.contains("name"));
}

}  // namespace engine
