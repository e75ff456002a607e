#pragma once

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scenes.h"
#include "tools/content-check/Catalog.h"
#include "tools/content-check/Report.h"

namespace contentcheck {

/// Builds scenes and templates through the real registry and field reader without ever waking
/// them, turns every problem the builder warns about into an error (with the nearest name when
/// one was misspelt), then reads the built components' values: sprite, sound, skeleton,
/// animation, animator, scene and template names, lever ids, tags and layers.
class SceneCheck {
 public:
  SceneCheck(engine::Scenes& scenes, engine::Log& log, Catalog& catalog, Report& report);

  /// One scene, by the name the scenes service finds it under; `file` names it in messages.
  void Scene(const std::string& name, const std::string& file);
  /// A template standing alone; its faults are not repeated for each scene that uses it.
  void Template(const std::string& name, const std::string& file);

 private:
  struct Built;

  void Run(const std::string& name, const std::string& file, bool isTemplate);
  void Inspect(const engine::SceneBuilder& built, Built& out);
  void Walk(engine::Object& object, const std::string& path, Built& out);
  void CheckComponent(engine::Component& component, const engine::ComponentRegistry::Entry& entry,
                      const std::string& path, Built& out);
  void CheckName(const std::string& value, const std::string& type, const std::string& field,
                 int kind, const std::string& skeleton, const std::string& path, Built& out);
  void CheckAnimatedPaths(engine::Object& object, const std::string& animator,
                          const std::string& field, const std::string& path, Built& out);
  void Finding(Built& out, const std::string& path, const std::string& field,
               const std::string& what);
  std::string Suggest(const std::string& message, const Built& built);
  std::vector<std::string> FieldNames(const std::string& type);
  std::vector<std::string> EnumNames(const std::string& type, const std::string& field);
  std::string SkeletonOf(engine::Component& component);

  engine::Scenes& scenes_;
  engine::Log& log_;
  const engine::ComponentRegistry& registry_;
  Catalog& catalog_;
  Report& report_;
  /// The builder's messages that name a misspelt thing, by what they name.
  struct Patterns {
    std::regex type{R"re(unknown component type "([^"]*)")re"};
    std::regex field{R"re(: ([A-Za-z0-9_]+): unknown field "([^"]*)"$)re"};
    std::regex enumValue{R"re(: ([A-Za-z0-9_]+)\.([A-Za-z0-9_]+): no value named "([^"]*)")re"};
    std::regex reference{R"re(reference "([^"]*)" does not resolve)re"};
    std::regex templateName{R"re(no template named "([^"]*)")re"};
    std::regex objectField{R"re(unknown object field "([^"]*)")re"};
  };

  std::vector<std::string> componentNames_;
  std::vector<std::string> tags_;
  Patterns patterns_;
  std::map<std::string, std::vector<std::string>> fieldNames_;
  /// A template's own findings, by "path below its root|field|what".
  std::set<std::string> templateFindings_;
};

/// Tags content may give objects: the ones the engine and the game's code compare against.
std::vector<std::string> DefinedTags();

}  // namespace contentcheck
