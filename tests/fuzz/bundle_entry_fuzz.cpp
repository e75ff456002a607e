// One bundle entry's bytes as the game meets them: packed into a bundle by our writer, opened
// by a run's bundles and asked for as every asset type, so the run's loaders (sounds,
// skeletons) and the template and scene readers see them. The first byte picks the entry's
// name, so each loader gets the extension it expects.

#include <array>
#include <map>
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleWriter.h"
#include "engine/content/Bundles.h"
#include "engine/content/Content.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

constexpr std::array<const char*, 8> kEntryNames = {
    "Prefabs/Fuzz.json", "Audios/Fuzz.wav", "Audios/Fuzz.ogg",  "Skeletons/Fuzz.json",
    "Atlases/Fuzz.png",  "Data/Fuzz.txt",   "scenes/fuzz.json", "Fuzz"};

}  // namespace

int FuzzBundleEntry(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string entry = kEntryNames[data[0] % kEntryNames.size()];
  engine::testing::Sim sim(EngineData());
  Offline(sim.services());
  const std::string path = (sim.dataPath() / "fuzz.bundle").string();
  std::string error;
  if (!engine::WriteBundleFile(path, {{entry, Text(data + 1, size - 1)}}, &error)) return 0;
  engine::Bundles& bundles = sim.content().bundles();
  auto bundle = bundles.LoadFromFile(path);
  if (!bundle) return 0;
  const std::string stem = entry.substr(0, entry.rfind('.'));
  for (const auto type :
       {engine::AssetType::Template, engine::AssetType::Audio, engine::AssetType::Texture,
        engine::AssetType::Skeleton, engine::AssetType::Json, engine::AssetType::Bytes}) {
    bundles.LoadAsset(bundle, stem, type);
    bundles.LoadAsset(bundle, "Fuzz", type);
  }
  bundles.FindTemplate(stem);
  if (bundles.FindScene("fuzz")) sim.content().scenes().LoadNow("fuzz");
  sim.Step(2);
  bundles.UnloadAll(true);
  return 0;
}

}  // namespace fuzz
