#pragma once

#include <memory>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "src/services/ResourceRoot.h"

namespace game {

/// One of the root's managers: built-in resources by folder kind and name. Every sound the
/// audio manager plays and every built-in template comes through here.
///
/// Loads are quiet: a missing resource is nothing, and the caller says what it was missing
/// (the audio manager's warning, for one).
class MgrResource : public engine::Behaviour {
 public:
  /// The resource at the kind's folder prefix + `name`, of whatever type it is (a template
  /// before plain JSON, sounds, pictures, then raw bytes). Nothing when there is none, the
  /// kind is not one of the six, or the name would lead outside the resources folder.
  std::shared_ptr<engine::Asset> Load(std::string_view name, ResourceRoot root) const;
  /// The same, as one given type only.
  std::shared_ptr<engine::Asset> Load(std::string_view name, ResourceRoot root,
                                      engine::AssetType type) const;
  template <engine::AssetType kType>
  std::shared_ptr<engine::Asset> Load(std::string_view name, ResourceRoot root) const {
    return Load(name, root, kType);
  }
};

}  // namespace game
