#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Only the declarations: the game sees this header, and the parser stays in the engine's sources.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {

/// A scene file's text and the label its messages name (a path, or "bundle:entry").
struct SceneText {
  std::string text;
  std::string label;
};
/// Finds a scene by name; nothing when there is no such scene.
using SceneLookup = std::function<std::optional<SceneText>(std::string_view name)>;

/// An asynchronous scene load. Copies name the same load.
///
///   SceneLoad load = scenes.LoadAsync("e_01");
///   load.SetAllowSceneActivation(false);
///   while (load.progress() < 0.85f) co_await NextFrame();
///   load.SetAllowSceneActivation(true);
///   co_await load;
class SceneLoad {
 public:
  struct State {
    std::string name;
    float progress = 0;
    bool allowSceneActivation = true;
    bool done = false;
    bool failed = false;
  };

  SceneLoad() = default;
  explicit SceneLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool valid() const { return state_ != nullptr; }
  const std::string& name() const;
  /// 0 to 1; stops at 0.9 while activation is held back.
  float progress() const { return state_ ? state_->progress : 1.0f; }
  bool isDone() const { return !state_ || state_->done; }
  /// Done, and the scene could not be loaded.
  bool failed() const { return !state_ || state_->failed; }
  bool allowSceneActivation() const { return state_ && state_->allowSceneActivation; }
  void SetAllowSceneActivation(bool allow) const {
    if (state_) state_->allowSceneActivation = allow;
  }

  /// Resumes once the load is done; yields whether the scene was loaded.
  Poll<bool> operator co_await() const {
    auto s = state_;
    return {[s] { return !s || s->done; }, [s] { return s && !s->failed; }};
  }

 private:
  std::shared_ptr<State> state_;
};

/// Scene loading by name, the active scene, and copies of templates and objects. A service
/// (`runtime.Get<Scenes>()`); the switch itself happens at the end of the frame.
class Scenes {
 public:
  Scenes(Runtime& runtime, const ComponentRegistry& registry);
  ~Scenes();
  Scenes(const Scenes&) = delete;
  Scenes& operator=(const Scenes&) = delete;

  void SetSceneLookup(SceneLookup lookup) { scenes_ = std::move(lookup); }
  void SetTemplateLookup(TemplateLookup lookup) { templates_ = std::move(lookup); }
  const TemplateLookup& templateLookup() const { return templates_; }
  const ComponentRegistry& registry() const { return registry_; }

  bool Exists(std::string_view name) const;
  /// Switches at the end of this frame: the previous scene's objects (not the survivors) go,
  /// the new one is built and woken, then the loaded notification runs.
  void Load(std::string_view name);
  /// Switches now. For start-up, tools and tests; never from a hook of an object the switch
  /// destroys. False (one error line) when the scene is missing or unreadable.
  bool LoadNow(std::string_view name);
  /// Builds the scene a part at a time over the following frames; see SceneLoad.
  SceneLoad LoadAsync(std::string_view name);

  const std::string& activeScene() const { return active_; }

  /// What a preparer is shown: the scene's objects as built (asleep, not yet in the world's
  /// roots for an asynchronous load) and whether this is its first call for this load.
  struct Preparation {
    const std::string& scene;
    const std::vector<Object*>& tops;
    bool first;
    /// A whole-frame switch: nothing is on screen to keep smooth, so it may do all at once, and
    /// the old scene has gone already (what only it used can be freed first).
    bool wholeFrame;
  };
  /// Work a load does for its scene before it is woken, so the scene's first frames do not
  /// (pictures decoded, sounds read). Called once a frame while the asynchronous load waits
  /// for its activation, and over again within a whole-frame switch; returns true once it has
  /// nothing left for this scene. Activation waits for every preparer.
  using Preparer = std::function<bool(const Preparation& preparation)>;
  std::uint32_t AddPreparer(Preparer preparer);
  void RemovePreparer(std::uint32_t id);

  using LoadedHandler = std::function<void(const std::string& scene)>;
  std::uint32_t OnLoaded(LoadedHandler handler);
  void RemoveOnLoaded(std::uint32_t id);

  /// A copy of a template, woken at once, named after it plus "(Clone)". Position is the world
  /// position (none: as stored).
  Object* Instantiate(std::string_view templateName, Object* parent = nullptr,
                      std::optional<Vec3> position = {});
  /// A deep copy of an object ("Name(Clone)"); references inside the copy point into the copy,
  /// references to anything outside it stay as they were.
  Object* Instantiate(const Object& original, Object* parent = nullptr,
                      std::optional<Vec3> position = {});

  /// The scene as it is now (roots that are not survivors), in the scene file format.
  nlohmann::json WriteScene() const;
  /// Builds a scene description without ever running it and counts the problems (each
  /// warned about as a load would). -1 when the file is missing, not JSON or refused (too many
  /// objects).
  int Check(std::string_view name);
  /// What a check built, shown before the scratch world goes: its top objects, references
  /// resolved, nothing woken (a content checker looks at the values).
  using CheckInspector = std::function<void(const SceneBuilder& built)>;
  int Check(std::string_view name, const CheckInspector& inspect);

  /// Objects an asynchronous load builds per frame (tests make it small).
  void SetObjectsPerFrame(std::size_t n) { objectsPerFrame_ = n ? n : 1; }

 private:
  struct AsyncJob;

  std::optional<nlohmann::json> ReadScene(std::string_view name, std::string& label);
  bool SwitchNow(std::string_view name);
  void Tick();
  void StepAsync(AsyncJob& job);
  void Activate(AsyncJob& job);
  void Fail(AsyncJob& job, const std::string& message);
  void Announce(const std::string& name);
  struct PrepareProgress {
    std::vector<std::uint32_t> started, done;  // preparer ids
  };
  /// One call of each preparer not yet done with this load; true once all are.
  bool Prepare(const std::string& scene, const std::vector<Object*>& tops,
               PrepareProgress& progress, bool wholeFrame);
  Object* Copy(const std::function<Object*(SceneBuilder&)>& build, std::optional<Vec3> position,
               const std::string& label);

  Runtime& runtime_;
  const ComponentRegistry& registry_;
  SceneLookup scenes_;
  TemplateLookup templates_;
  std::string active_;
  std::vector<std::string> requests_;
  std::vector<std::unique_ptr<AsyncJob>> jobs_;
  std::vector<std::pair<std::uint32_t, LoadedHandler>> handlers_;
  std::vector<std::pair<std::uint32_t, Preparer>> preparers_;
  std::uint32_t nextHandler_ = 1;
  std::size_t objectsPerFrame_ = 250;
  Runtime::SystemId system_ = 0;
};

/// Parses JSON text; on failure one error line names the label and the parser's position.
std::optional<nlohmann::json> ParseContentJson(std::string_view text, const std::string& label,
                                               Log& log);
/// A template file's text parsed for SceneBuilder; an empty doc (and one error line) when it is
/// not JSON.
TemplateDoc ParseTemplateDoc(std::string_view text, const std::string& label, Log& log);

}  // namespace engine
