#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class Log;
class Textures;

/// Sprites from the packed atlases: `DIR/Atlases/NAME.json` indexes `DIR/Atlases/NAME.png`.
/// An atlas loads the first time one of its sprites is asked for.
///
/// Index format (written by tools/atlas-pack):
///   { "image": "NAME.png", "width": W, "height": H, "pixelsPerUnit": 100,
///     "sprites": { "rex_body": { "x": 0, "y": 0, "w": 64, "h": 64, "pivot": [0.5, 0.5] } } }
class SpriteAtlases {
 public:
  SpriteAtlases(Log& log, Textures& textures, std::string atlasDir)
      : log_(log), textures_(textures), dir_(std::move(atlasDir)) {}

  /// "atlas/name"; nullptr, with one warning per name, when there is no such sprite.
  const Sprite* Find(std::string_view name);
  /// The full names ("atlas/name") of the atlas's sprites whose own name starts with `prefix`
  /// (all of them for an empty prefix), sorted by name; empty for an atlas that is not there.
  std::vector<std::string> SpriteNames(std::string_view atlas, std::string_view prefix);
  /// Loads an index from its path (the directory must hold its image); false when broken.
  bool LoadAtlas(const std::string& atlasName, const std::string& jsonPath);

 private:
  Log& log_;
  Textures& textures_;
  std::string dir_;
  std::unordered_map<std::string, Sprite> sprites_;
  std::unordered_set<std::string> triedAtlases_, missing_;
};

}  // namespace engine
