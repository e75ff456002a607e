/*
 * Gathers the names content may refer to by walking the built data folder and the content folder,
 * and answers lookups against them. LoadCatalog passes one Catalog through five loaders, and each
 * fills its own members, so none relies on another having run. Files that do not parse are
 * reported and loading goes on with the next one. Of the lookups, SpriteProblem is the one that
 * changes the catalog: it records the use that the unused-sprite warnings later read.
 */
#include "tools/content-check/Catalog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorJson.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/scene/JsonParse.h"
#include "tools/content-check/Nearest.h"
#include "tools/content-check/Report.h"

namespace contentcheck {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// `ok` tells only whether the file opened; on failure the text is empty, so callers can parse
// first and test afterwards.
std::string ReadText(const fs::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Files of one extension directly in `dir`, sorted so the report's order is stable.
std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> out;
  std::error_code ec;
  // With the error_code overloads a missing folder ends the loop instead of throwing, so it reads
  // as a folder with no files.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == extension) out.push_back(it->path());
  std::sort(out.begin(), out.end());
  return out;
}

void LoadSprites(const Paths& paths, Catalog& catalog, Report& report) {
  const fs::path dir = fs::path(paths.data) / "resources" / "Atlases";
  for (const fs::path& index : FilesIn(dir, ".json")) {
    bool ok = false;
    const std::string text = ReadText(index, ok);
    // A failed parse becomes a discarded value, so the test below handles unreadable, malformed
    // and wrongly shaped files with one message.
    json doc = engine::ParseJson(text).value_or(json::value_t::discarded);
    if (!ok || doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") ||
        !doc["sprites"].is_object()) {
      report.Error(Label(paths, index.string()) + ": an atlas index with a \"sprites\" object");
      continue;
    }
    const std::string atlas = index.stem().string();
    // Recorded even when the atlas holds no sprites, so that SpriteProblem can tell a wrong sprite
    // from a wrong atlas.
    catalog.atlases.insert(atlas);
    for (auto& [name, value] : doc["sprites"].items()) {
      (void)value;
      catalog.sprites.push_back(atlas + "/" + name);
    }
  }
  std::sort(catalog.sprites.begin(), catalog.sprites.end());
  catalog.spriteSet.insert(catalog.sprites.begin(), catalog.sprites.end());
}

void LoadSounds(const Paths& paths, Catalog& catalog) {
  for (const fs::path& wav : FilesIn(fs::path(paths.data) / "resources" / "Audios", ".wav"))
    catalog.sounds.push_back(wav.stem().string());
  catalog.soundSet.insert(catalog.sounds.begin(), catalog.sounds.end());
}

void LoadSkeletons(const Paths& paths, Catalog& catalog, Report& report) {
  for (const fs::path& file : FilesIn(fs::path(paths.data) / "resources" / "Skeletons", ".json")) {
    bool ok = false;
    const std::string text = ReadText(file, ok);
    const std::string name = file.stem().string();
    engine::SkeletonReadResult read = engine::ReadSkeleton(text, name);
    for (const std::string& e : read.errors) report.Error(Label(paths, file.string()) + ": " + e);
    // The name is listed even when no data came back, so `skeletonNames` can hold a name that
    // `skeletons` lacks. Look in the map before using the data. Animators follow the same rule.
    catalog.skeletonNames.push_back(name);
    if (read.data) catalog.skeletons[name] = read.data;
  }
}

void LoadAnimators(const Paths& paths, Catalog& catalog, Report& report) {
  for (const fs::path& file :
       FilesIn(fs::path(paths.content) / "resources" / "Animators", ".json")) {
    bool ok = false;
    const std::string text = ReadText(file, ok);
    const std::string name = file.stem().string();
    engine::AnimatorReadResult read = engine::ReadAnimator(text, name);
    for (const std::string& e : read.errors) report.Error(Label(paths, file.string()) + ": " + e);
    catalog.animatorNames.push_back(name);
    if (read.data) catalog.animators[name] = read.data;
  }
}

void LoadNames(const Paths& paths, Catalog& catalog) {
  for (const fs::path& scene : FilesIn(fs::path(paths.content) / "scenes", ".json"))
    catalog.scenes.push_back(scene.stem().string());
  // Templates are named by their path under resources/ without the extension; animators
  // live there too but are not templates.
  const fs::path resources = fs::path(paths.content) / "resources";
  std::error_code ec;
  for (fs::recursive_directory_iterator it(resources, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    fs::path rel = it->path().lexically_relative(resources);
    // Only the first folder counts: "Animators/Rex.json" is left out, while
    // "Prefabs/Animators/Rex.json" would still be a template.
    if (!rel.empty() && *rel.begin() == "Animators") continue;
    rel.replace_extension();
    catalog.templates.push_back(rel.generic_string());
  }
  // Directory walks come in no fixed order, and HasTemplate's binary search needs this one.
  std::sort(catalog.templates.begin(), catalog.templates.end());
}

}  // namespace

std::string Label(const Paths& paths, const std::string& path) {
  if (paths.labelBase.empty()) return path;
  std::error_code ec;
  // The weakly canonical form also works for files that do not exist. With base "/src",
  // "/src/content/a.json" becomes "content/a.json"; "/tmp/a.json" would become "../tmp/a.json", so
  // it is returned as given.
  const fs::path abs = fs::weakly_canonical(path, ec);
  const fs::path base = fs::weakly_canonical(paths.labelBase, ec);
  const fs::path rel = abs.lexically_relative(base);
  if (rel.empty() || *rel.begin() == "..") return path;
  return rel.generic_string();
}

std::string Catalog::SpriteProblem(const std::string& sprite) {
  usedSprites.insert(sprite);
  if (spriteSet.count(sprite)) return {};
  const auto slash = sprite.find('/');
  const std::string atlas = slash == std::string::npos ? std::string() : sprite.substr(0, slash);
  // The message depends on which part is wrong. If only atlas "ui" is loaded, "ui/x" has no such
  // sprite, "x" lacks its atlas part, and "foo/x" names no atlas.
  const std::string what = atlases.count(atlas) ? "no such sprite \"" + sprite + "\""
                           : slash == std::string::npos
                               ? "no such sprite \"" + sprite + "\" (sprites are \"atlas/name\")"
                               : "no atlas \"" + atlas + "\" for sprite \"" + sprite + "\"";
  return what + DidYouMean(sprite, sprites);
}

bool Catalog::HasScene(const std::string& name) const {
  // A plain scan, because the scenes are in the order of their file names, not of their stems:
  // "a-b.json" sorts before "a.json", yet "a" sorts before "a-b".
  return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
}

bool Catalog::HasTemplate(const std::string& name) const {
  return std::binary_search(templates.begin(), templates.end(), name);
}

std::vector<std::string> Catalog::AnimationsOf(const engine::SkeletonData& skeleton) const {
  std::vector<std::string> out;
  for (const auto& a : skeleton.animations) out.push_back(a.name);
  return out;
}

Catalog LoadCatalog(const Paths& paths, Report& report) {
  Catalog catalog;
  LoadSprites(paths, catalog, report);
  LoadSounds(paths, catalog);
  LoadSkeletons(paths, catalog, report);
  LoadAnimators(paths, catalog, report);
  LoadNames(paths, catalog);
  return catalog;
}

}  // namespace contentcheck
