#include "src/services/MgrResource.h"

#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"

namespace game {

namespace {
// The order an untyped load tries: a template is JSON too, so it is asked for first.
constexpr engine::AssetType kAnyType[] = {engine::AssetType::Template, engine::AssetType::Skeleton,
                                          engine::AssetType::Json,     engine::AssetType::Audio,
                                          engine::AssetType::Texture,  engine::AssetType::Bytes};
}  // namespace

std::shared_ptr<engine::Asset> MgrResource::Load(std::string_view name, ResourceRoot root) const {
  for (engine::AssetType type : kAnyType)
    if (auto asset = Load(name, root, type)) return asset;
  return nullptr;
}

std::shared_ptr<engine::Asset> MgrResource::Load(std::string_view name, ResourceRoot root,
                                                 engine::AssetType type) const {
  const auto prefix = FolderPrefix(root);
  if (!prefix) return nullptr;
  auto* resources = runtime().Get<engine::Resources>();
  if (!resources) return nullptr;
  // Resources refuses names that would leave its folder ("..", absolute paths).
  return resources->TryLoad(std::string(*prefix) + std::string(name), type);
}

}  // namespace game
