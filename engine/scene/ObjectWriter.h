#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonFields.h"

namespace engine {

class Log;

/// Writes live objects back as descriptions SceneBuilder reads: a scene file, or the full copy
/// description Instantiate builds from. Only registered component types are written.
class ObjectWriter {
 public:
  ObjectWriter(const ComponentRegistry& registry, Log* log = nullptr)
      : registry_(registry), log_(log) {}

  /// {"name": ..., "objects": [...]}; references are paths from the scene's roots.
  nlohmann::json WriteScene(const std::string& name, const std::vector<Object*>& roots);
  /// One object and everything below it. References into the copy are written by position
  /// ("$node", "$component"); references to anything outside are listed in `externals`.
  nlohmann::json WriteCopy(const Object& root, std::vector<RefTarget>& externals);

 private:
  nlohmann::json WriteObject(const Object& object, const RefWriter& refs, bool copy);
  void Number(const Object& object);

  const ComponentRegistry& registry_;
  Log* log_;
  // For copies: preorder position of each object and written position of each component.
  std::unordered_map<const Object*, std::size_t> nodes_;
  std::unordered_map<const Component*, std::size_t> componentIndex_;
};

/// The path of names from the object's root down to it ("Cage/Switch").
std::string PathOf(const Object& object);

}  // namespace engine
