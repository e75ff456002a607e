#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"

namespace contentcheck {

class Report;

/// Where the checker reads: content sources, and the data the build made from them.
struct Paths {
  /// content/ (scenes/, resources/, autoplay/, bundles.txt).
  std::string content;
  /// build/data (resources/Atlases, resources/Audios, resources/Skeletons).
  std::string data;
  /// How files are named in messages: paths relative to this folder (the source tree).
  std::string labelBase;
};

/// Every name content may refer to, and which of them something uses (for the warnings).
struct Catalog {
  std::vector<std::string> sprites;  // "atlas/name", sorted
  std::set<std::string> spriteSet;
  std::set<std::string> atlases;
  std::vector<std::string> sounds;  // clip names
  std::set<std::string> soundSet;
  std::map<std::string, std::shared_ptr<const engine::SkeletonData>> skeletons;
  std::vector<std::string> skeletonNames;
  std::map<std::string, std::shared_ptr<const engine::AnimatorController>> animators;
  std::vector<std::string> animatorNames;
  std::vector<std::string> scenes;     // "e_01"
  std::vector<std::string> templates;  // "Prefabs/T-Rex", "App"

  std::set<std::string> usedSprites, usedSounds;

  /// What is wrong with a sprite name ("atlas/name"), with the nearest one; empty when it
  /// exists. Marks it used either way.
  std::string SpriteProblem(const std::string& sprite);
  bool HasScene(const std::string& name) const;
  bool HasTemplate(const std::string& name) const;
  /// The names of a skeleton's animations, in file order.
  std::vector<std::string> AnimationsOf(const engine::SkeletonData& skeleton) const;
};

/// A path as messages show it (relative to the label base when it is inside it).
std::string Label(const Paths& paths, const std::string& path);

/// Reads the built atlases, clips and skeletons and the content's animators, scenes and
/// templates; a file that cannot be read is an error in `report`.
Catalog LoadCatalog(const Paths& paths, Report& report);

}  // namespace contentcheck
