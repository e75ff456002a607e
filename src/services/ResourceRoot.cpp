/*
 * Maps resource kinds to folder prefixes and template names to bundle names, without any state.
 */
#include "src/services/ResourceRoot.h"

#include <algorithm>

#include "engine/net/Http.h"

namespace game {

std::optional<std::string_view> FolderPrefix(ResourceRoot root) {
  switch (root) {
    case ResourceRoot::Root: return std::string_view{};
    case ResourceRoot::JsonRoot: return std::string_view{"Jsons/"};
    case ResourceRoot::PrefabRoot: return std::string_view{"Prefabs/"};
    case ResourceRoot::AnimationRoot: return std::string_view{"Animations/"};
    case ResourceRoot::TextureRoot: return std::string_view{"Textures/"};
    case ResourceRoot::AudioRoot: return std::string_view{"Audios/"};
  }
  return std::nullopt;
}

std::string TemplateBundleName(std::string_view templateName) {
  std::string name = engine::PercentEncode(templateName);
  // PercentEncode escapes a "%" in the name itself as well, so "50%" turns into "50%25" and then
  // "5025".
  std::erase(name, '%');
  return name;
}

}  // namespace game
