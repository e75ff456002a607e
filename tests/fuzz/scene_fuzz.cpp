// Scene JSON as a scene of the game: built with the game's components, woken and run.

#include <optional>
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/Bundles.h"
#include "engine/content/Content.h"
#include "engine/content/FileBytes.h"
#include "engine/scene/Scenes.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

int FuzzScene(const std::uint8_t* data, std::size_t size) {
  const std::string text = Text(data, size);
  gametest::GameSim game(GameData());
  Offline(game.services());
  engine::Content& content = game.sim().content();
  // The fuzzed scene under its own name; any scene it asks for next comes from the data folder.
  content.scenes().SetSceneLookup(
      [&text, &content](std::string_view name) -> std::optional<engine::SceneText> {
        if (name == "fuzz") return engine::SceneText{text, "fuzz.json"};
        if (auto found = content.bundles().FindScene(name)) return found;
        if (!engine::IsSafeRelativeName(name)) return std::nullopt;
        const std::string path = content.dataDir() + "/scenes/" + std::string(name) + ".json";
        auto bytes = engine::ReadFileBytes(path, 64u << 20);
        if (!bytes) return std::nullopt;
        return engine::SceneText{std::move(*bytes), path};
      });
  if (content.scenes().LoadNow("fuzz")) game.sim().Step(kFrames);
  return 0;
}

}  // namespace fuzz
