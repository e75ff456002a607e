/*
 * Checks content by building it in a headless engine whose scene and template lookups are answered
 * from the source files. One Run loads the catalog, starts the services and then checks either the
 * whole content folder or the files asked for. Scenes and templates both go through SceneCheck:
 * their text is put into a map under a made-up name, and the engine is then told to load that
 * name. Scripts, animators and bundle lists go to the file checks instead. All of them write to
 * one Report and share one Catalog, whose record of used names grows as they run.
 */
#include "tools/content-check/Checker.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/Services.h"
#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/scene/JsonParse.h"
#include "engine/scene/Scenes.h"
#include "src/register.h"
#include "tools/content-check/FileChecks.h"
#include "tools/content-check/SceneCheck.h"

namespace contentcheck {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> JsonFilesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path());
  std::sort(out.begin(), out.end());
  return out;
}

// Where a file sits below `dir`, or empty when it is not below it.
fs::path Below(const fs::path& file, const fs::path& dir) {
  std::error_code ec;
  // Both sides are resolved first, so links and ".." parts in either path do not hide that one
  // lies inside the other.
  const fs::path rel =
      fs::weakly_canonical(file, ec).lexically_relative(fs::weakly_canonical(dir, ec));
  if (rel.empty() || *rel.begin() == "..") return {};
  return rel;
}

/// A scratch folder for the settings store every run opens; gone with the checker.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "content-check-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer. If it fails,
    // `path_` stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class Run {
 public:
  // The steps build on each other: the services need the setup, and SceneCheck needs the scenes,
  // the log and the loaded catalog. The lookups capture `this`, so a Run must stay where it was
  // constructed.
  Run(const Options& options, Report& report) : paths_(options.paths), report_(report) {
    catalog_ = LoadCatalog(paths_, report_);
    engine::RunSetup setup;
    setup.headless = true;
    setup.realAudio = false;
    setup.dataDir = paths_.data;
    setup.persistentDataPath = scratch_.path();
    // The extra callback is copied into the lambda, so it does not depend on `options` staying
    // alive. It runs after the game's own types are registered.
    setup.registerComponents = [more = options.registerMore](engine::ComponentRegistry& r) {
      game::RegisterAll(r);
      if (more) more(r);
    };
    services_ = std::make_unique<engine::Services>(std::move(setup));
    // Content is read from its sources, so an author's edit is checked before any build.
    engine::Scenes& scenes = services_->content().scenes();
    // Knows only the texts already in `sceneFiles_`, so a scene has to be entered there before
    // SceneCheck is given its name.
    scenes.SetSceneLookup([this](std::string_view name) -> std::optional<engine::SceneText> {
      auto it = sceneFiles_.find(std::string(name));
      if (it == sceneFiles_.end()) return std::nullopt;
      return it->second;
    });
    scenes.SetTemplateLookup([this](std::string_view name) { return FindTemplate(name); });
    check_ = std::make_unique<SceneCheck>(scenes, services_->runtime().log, catalog_, report_);
  }

  void All() {
    const fs::path content = paths_.content;
    // Templates first: a template's own fault is then not repeated for every instance.
    for (const std::string& name : catalog_.templates)
      Template(name, content / "resources" / (name + ".json"));
    for (const fs::path& scene : JsonFilesIn(content / "scenes")) Scene(scene);
    for (const fs::path& script : JsonFilesIn(content / "autoplay"))
      CheckTouchScript(paths_, catalog_, script.string(), report_);
    for (const fs::path& animator : JsonFilesIn(content / "resources" / "Animators"))
      CheckAnimator(paths_, catalog_, animator.string(), report_);
    if (fs::exists(content / "bundles.txt"))
      CheckBundleList(paths_, catalog_, (content / "bundles.txt").string(), report_);
    CheckSkeletons(paths_, catalog_, report_);
    CheckCodeSounds(catalog_, report_);
    CheckCodeScenes(catalog_, report_);
    // Must stay last: the checks above mark names as used while they run, and a name whose check
    // had not run yet would be reported as unused.
    WarnUnused(paths_, catalog_, report_);
  }

  void One(const fs::path& file) {
    const fs::path content = paths_.content;
    if (!fs::is_regular_file(file)) return report_.Error(file.string() + ": no such file");
    if (file.extension() == ".txt")
      return CheckBundleList(paths_, catalog_, file.string(), report_);
    // By where it is, else (a file outside content/) by what it holds.
    const std::string kind = KindOf(file);
    // Animators lie below resources/ too, so both kinds are settled before the template test,
    // which would otherwise take them.
    if (kind == "script") return CheckTouchScript(paths_, catalog_, file.string(), report_);
    if (kind == "animator") return CheckAnimator(paths_, catalog_, file.string(), report_);
    if (fs::path rel = Below(file, content / "resources"); !rel.empty())
      return Template(rel.replace_extension().generic_string(), file);
    Scene(file);
  }

 private:
  std::string KindOf(const fs::path& file) const {
    const fs::path content = paths_.content;
    if (!Below(file, content / "autoplay").empty()) return "script";
    if (!Below(file, content / "resources" / "Animators").empty()) return "animator";
    // Also the answer for templates; One tells them apart afterwards by their place below
    // resources/.
    if (!Below(file, content).empty()) return "scene";
    // Outside content/ the keys decide. A file that cannot be read or parsed ends up as "scene",
    // and Scene then reports it.
    auto text = ReadText(file);
    nlohmann::json doc =
        engine::ParseJson(text ? *text : "").value_or(nlohmann::json::value_t::discarded);
    if (doc.is_object() && doc.contains("touches")) return "script";
    if (doc.is_object() && doc.contains("states")) return "animator";
    return "scene";
  }

  void Scene(const fs::path& file) {
    const std::string label = Label(paths_, file.string());
    auto text = ReadText(file);
    if (!text) return report_.Error(label + ": cannot be read");
    // The "file:" and "template:" prefixes keep the two sorts of entry from overwriting each other
    // in the map.
    const std::string name = "file:" + file.string();
    sceneFiles_[name] = engine::SceneText{std::move(*text), label};
    check_->Scene(name, label);
  }

  void Template(const std::string& name, const fs::path& file) {
    const std::string label = Label(paths_, file.string());
    // A scene holding nothing but one instance: built as any scene's instance would be.
    nlohmann::json scene = {{"objects", nlohmann::json::array({{{"template", name}}})}};
    const std::string sceneName = "template:" + name;
    sceneFiles_[sceneName] = engine::SceneText{scene.dump(), label};
    check_->Template(sceneName, label);
  }

  engine::TemplateDoc FindTemplate(std::string_view name) {
    const std::string key(name);
    if (auto it = templates_.find(key); it != templates_.end()) return it->second;
    engine::TemplateDoc doc;
    // Names are paths below resources/; one that climbs out of it names no template.
    const fs::path rel = fs::path(key + ".json").lexically_normal();
    // "Prefabs/../App" normalises to "App.json" and is accepted; "Prefabs/../../x" becomes
    // "../x.json" and is refused.
    if (!key.empty() && rel.is_relative() && *rel.begin() != "..") {
      const fs::path file = fs::path(paths_.content) / "resources" / rel;
      if (auto text = ReadText(file))
        doc =
            engine::ParseTemplateDoc(*text, Label(paths_, file.string()), services_->runtime().log);
    }
    // Misses are cached as well, as an empty document, so each name is read and parsed at most
    // once in a run.
    return templates_[key] = doc;
  }

  const Paths& paths_;
  Report& report_;
  Catalog catalog_;
  ScratchDir scratch_;
  // Members are destroyed in reverse order, so the checker goes before the services, and the
  // services before the scratch folder they were given.
  std::unique_ptr<engine::Services> services_;
  std::unique_ptr<SceneCheck> check_;
  std::map<std::string, engine::SceneText> sceneFiles_;
  std::map<std::string, engine::TemplateDoc> templates_;
};

}  // namespace

Report Check(const Options& options) {
  Report report;
  Run run(options, report);
  if (options.files.empty()) {
    run.All();
  } else {
    // Unused names are not looked for here: with only some files checked, names used by the others
    // would look unused.
    for (const std::string& file : options.files) run.One(file);
  }
  return report;
}

}  // namespace contentcheck
