#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/FieldVisitor.h"

namespace game {

/// The folder kinds of built-in resources, as MgrResource::Load takes them.
enum class ResourceRoot : std::int32_t {
  Root = 0,           // the name is used unchanged
  JsonRoot = 1,       // "Jsons/"
  PrefabRoot = 2,     // "Prefabs/"
  AnimationRoot = 3,  // "Animations/"
  TextureRoot = 4,    // "Textures/"
  AudioRoot = 5,      // "Audios/"
};

/// Where an object template comes from.
enum class LoadSource : std::int32_t {
  Auto = 0,       // the root's _AssetType decides
  Resources = 1,  // the built-in "Prefabs/" + name
  Bundle = 2,     // the asset of that name in the bundle named after the template
};

/// The folder prefix of a kind ("" for Root); nothing for a value outside the six.
std::optional<std::string_view> FolderPrefix(ResourceRoot root);

/// The bundle a template is packed into: its name address-escaped, every "%" then dropped, so
/// "Coconut" stays "Coconut" and "Dino Egg" becomes "Dino20Egg". What is left is only letters,
/// digits and "-._~", so no template name can lead outside the bundles folder.
std::string TemplateBundleName(std::string_view templateName);

}  // namespace game

template <>
struct engine::EnumNames<game::ResourceRoot> {
  static constexpr std::pair<game::ResourceRoot, const char*> kValues[] = {
      {game::ResourceRoot::Root, "Root"},
      {game::ResourceRoot::JsonRoot, "JsonRoot"},
      {game::ResourceRoot::PrefabRoot, "PrefabRoot"},
      {game::ResourceRoot::AnimationRoot, "AnimationRoot"},
      {game::ResourceRoot::TextureRoot, "TextureRoot"},
      {game::ResourceRoot::AudioRoot, "AudioRoot"}};
};

template <>
struct engine::EnumNames<game::LoadSource> {
  static constexpr std::pair<game::LoadSource, const char*> kValues[] = {
      {game::LoadSource::Auto, "Auto"},
      {game::LoadSource::Resources, "Resources"},
      {game::LoadSource::Bundle, "Bundle"}};
};
