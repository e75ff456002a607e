/*
 * Resolves "atlas/name" strings to sprites, reading an atlas's JSON index when a lookup first
 * needs it. Find and SpriteNames share one set of atlases already tried, so either can trigger the
 * load and neither repeats it, even after a failure. LoadAtlas parses the index, registers its
 * picture with Textures to learn the page size, and fills the sprite map that both lookups then
 * read.
 */
#include "engine/render/SpriteAtlases.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Textures.h"
#include "engine/scene/JsonParse.h"

namespace engine {

namespace {
// Atlas and sprite names come from content; only plain names may become file names.
bool PlainName(std::string_view name) {
  // "." and ".." pass the character test below, so they need a check of their own; a slash fails
  // it, which keeps the path inside one folder.
  if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
  // The cast matters because isalnum is undefined for negative values, which UTF-8 bytes are where
  // char is signed.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
      return false;
  return true;
}
}  // namespace

const Sprite* SpriteAtlases::Find(std::string_view name) {
  const std::string key(name);
  // Returned pointers stay valid while further atlases load: unordered_map does not move its
  // elements when it rehashes, and nothing here erases one. Loading an atlas again assigns over
  // the same element.
  if (auto it = sprites_.find(key); it != sprites_.end()) return &it->second;
  const auto slash = name.find('/');
  if (slash != std::string_view::npos) {
    const std::string atlas(name.substr(0, slash));
    // The insert marks the atlas as tried before the load runs, so a missing or broken index is
    // opened and logged once by these lookups, not on every one.
    if (PlainName(atlas) && triedAtlases_.insert(atlas).second) {
      LoadAtlas(atlas, dir_ + "/" + atlas + ".json");
      if (auto it = sprites_.find(key); it != sprites_.end()) return &it->second;
    }
  }
  if (missing_.insert(key).second) log_.Warning("Sprite not found: " + key);
  return nullptr;
}

std::vector<std::string> SpriteAtlases::SpriteNames(std::string_view atlas,
                                                    std::string_view prefix) {
  std::vector<std::string> names;
  const std::string name(atlas);
  if (!PlainName(name)) return names;
  if (triedAtlases_.insert(name).second) LoadAtlas(name, dir_ + "/" + name + ".json");
  // The slash keeps atlas "ui" from also matching keys such as "ui2/button".
  const std::string start = name + "/" + std::string(prefix);
  for (const auto& [key, sprite] : sprites_)
    if (key.starts_with(start)) names.push_back(key);
  std::sort(names.begin(), names.end());
  return names;
}

bool SpriteAtlases::LoadAtlas(const std::string& atlasName, const std::string& jsonPath) {
  std::ifstream in(jsonPath);
  if (!in) {
    log_.Warning("Atlas not found: " + jsonPath);
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string why;
  const auto parsed = ParseJson(text, &why);
  if (!parsed) {
    log_.Error("Atlas " + jsonPath + " is broken: " + why);
    return false;
  }
  // A missing key or wrong type throws out of the loop. Sprites stored before that point stay
  // findable although the result is false.
  try {
    const auto& index = *parsed;
    const std::string image = index.value("image", atlasName + ".png");
    if (!PlainName(image)) {
      log_.Error("Atlas " + atlasName + " names a picture outside its folder: " + image);
      return false;
    }
    // "a/b/hero.json" gives "a/b/". Without a slash, npos + 1 wraps to 0 and the folder is empty,
    // so the picture is read relative to the working directory.
    const auto folder = jsonPath.substr(0, jsonPath.find_last_of('/') + 1);
    const TextureId texture = textures_.LoadFile(folder + image);
    if (!texture) return false;
    const int pageW = textures_.width(texture), pageH = textures_.height(texture);
    const float ppu = index.value("pixelsPerUnit", 100.0f);
    for (const auto& [name, s] : index.at("sprites").items()) {
      Sprite sprite;
      sprite.name = atlasName + "/" + name;
      sprite.texture = texture;
      sprite.x = s.at("x").get<int>();
      sprite.y = s.at("y").get<int>();
      sprite.width = s.at("w").get<int>();
      sprite.height = s.at("h").get<int>();
      sprite.pageWidth = pageW;
      sprite.pageHeight = pageH;
      sprite.pixelsPerUnit = s.value("pixelsPerUnit", ppu > 0 ? ppu : 100.0f);
      if (s.contains("pivot"))
        sprite.pivot = {s["pivot"][0].get<float>(), s["pivot"][1].get<float>()};
      // Touching the edge is allowed: on a 256 pixel page, x 200 with w 56 fits and w 57 does not.
      // A bad sprite is dropped alone and the rest still load.
      if (sprite.x < 0 || sprite.y < 0 || sprite.width <= 0 || sprite.height <= 0 ||
          sprite.x + sprite.width > pageW || sprite.y + sprite.height > pageH) {
        log_.Warning("Atlas " + atlasName + ": sprite " + name + " lies outside its page");
        continue;
      }
      sprites_[sprite.name] = sprite;
    }
    return true;
  } catch (const std::exception& e) {
    log_.Error("Atlas " + jsonPath + " is broken: " + e.what());
    return false;
  }
}

}  // namespace engine
