// Template JSON instantiated as the game would: copied into a running scene and run.

#include <string>

#include "engine/content/Bundles.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/scene/Scenes.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

int FuzzTemplate(const std::uint8_t* data, std::size_t size) {
  const std::string text = Text(data, size);
  gametest::GameSim game(GameData());
  Offline(game.services());
  engine::Content& content = game.sim().content();
  engine::Log& log = game.sim().log();
  const engine::TemplateDoc fuzzed = engine::ParseTemplateDoc(text, "Prefabs/Fuzz.json", log);
  if (!fuzzed.doc) return 0;
  // The fuzzed template under its own name (so it may name itself); the rest as built.
  content.scenes().SetTemplateLookup([&fuzzed, &content](std::string_view name) {
    if (name == "Prefabs/Fuzz" || name == "Fuzz") return fuzzed;
    if (auto doc = content.bundles().FindTemplate(name); doc.doc) return doc;
    return content.resources().Template(name);
  });
  content.scenes().Instantiate("Prefabs/Fuzz");
  game.sim().Step(kFrames);
  return 0;
}

}  // namespace fuzz
