#pragma once

#include <string>
#include <vector>

namespace engine {

/// What to pack: a scene ("scene:e_01", from scenesDir/e_01.json) or a template
/// ("Prefabs/Coconut", from resourcesDir/Prefabs/Coconut.json).
struct PackRequest {
  std::string item;
  std::string resourcesDir;
  std::string scenesDir;
  std::string outDir;
};

struct PackResult {
  bool ok = false;
  std::string error;
  std::string outputPath;
  std::vector<std::string> entries;
  /// The files read (for the build's dependency file).
  std::vector<std::string> inputs;
};

/// Packs the item with what it uses into outDir/NAME.bundle: the templates it instantiates
/// (and theirs), and every resource a string in those files names: "Audios/jump" or "jump" for
/// a sound, "e01/ground" for a sprite of atlas e01 (Atlases/e01.png + .json), a skeleton by
/// name, or any file named by its path without the extension.
PackResult PackBundle(const PackRequest& request);

/// The bundle file name of an item ("e_01" for "scene:e_01", "Coconut" for "Prefabs/Coconut").
std::string BundleNameOf(const std::string& item);

}  // namespace engine
