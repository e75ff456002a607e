#pragma once

#include <cstdint>
#include <string_view>

namespace game {

/// Which promotion a cached picture or configuration belongs to.
enum class PromoKind : std::int32_t {
  AD = 0,    ///< the promotion wall
  AIAD = 1,  ///< the top promotion panel
};

/// Where a kind lives: on the device (under the persistent data folder), in the settings store
/// and on its content server (under the base URL).
struct PromoPlaces {
  /// The picture cache, relative to the persistent data folder.
  std::string_view textureFolder;
  /// The cached configuration, relative to the persistent data folder.
  std::string_view configPath;
  /// The configuration's file name on the server.
  std::string_view configName;
  /// The settings key of the pictures whose last download failed.
  std::string_view missingKey;
  /// The server's base path after the host.
  std::string_view serverPath;
  /// The folder of the kind's files, relative to the persistent data folder.
  std::string_view folder;
};

constexpr PromoPlaces PlacesOf(PromoKind kind) {
  if (kind == PromoKind::AIAD)
    return {"AIAD/Texture",     "AIAD/AdTopConfig.json",
            "AdTopConfig.json", "AIADMissingTexturePathCollection",
            "/adtop/",          "AIAD"};
  return {"AD/Texture",    "AD/AdConfig.json",
          "AdConfig.json", "ADMissingTexturePathCollection",
          "/ad2/",         "AD"};
}

}  // namespace game
