// Whole bundle files through the bundle reader: opened at once and a few bytes a step (the two
// must agree), then every entry asked for as every asset type.

#include <cstdlib>
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleReader.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

int FuzzBundle(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string whole;
  auto bundle = engine::Bundle::FromBytes(bytes, "fuzz.bundle", &whole);

  engine::BundleReader reader(bytes, "fuzz.bundle");
  int steps = 0;
  while (!reader.Step(1 + static_cast<std::size_t>(steps % 7) * 4096)) ++steps;
  std::string sliced;
  auto stepped = reader.Take(&sliced);
  // A slow read is the same read: the same bundle or the same refusal.
  if ((bundle == nullptr) != (stepped == nullptr) || (!bundle && whole != sliced)) std::abort();
  if (!bundle) return 0;
  if (bundle->AllAssetNames() != stepped->AllAssetNames()) std::abort();

  engine::Log log;
  log.SetTerminalOutput(false);
  for (const std::string& scene : bundle->SceneNames())
    if (!bundle->SceneText(scene)) std::abort();
  for (const std::string& entry : bundle->AllAssetNames()) {
    const auto dot = entry.rfind('.');
    const std::string stem = dot == std::string::npos ? entry : entry.substr(0, dot);
    for (const auto type :
         {engine::AssetType::Template, engine::AssetType::Audio, engine::AssetType::Texture,
          engine::AssetType::Skeleton, engine::AssetType::Json, engine::AssetType::Bytes})
      bundle->LoadAsset(stem, type, log);
    bundle->Template(stem, log);
  }
  bundle->Unload(true);
  return 0;
}

}  // namespace fuzz
