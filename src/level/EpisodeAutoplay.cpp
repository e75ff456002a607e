/*
 * Plays a touch script into the running episode and records how it ends. Start checks the script
 * against the active scene, resets the result, attaches the script to the input and registers
 * Watch as a per-frame system. Watch gathers the goal time, the map request and the scene change
 * into result_ until the run is over or out of time. The destructor undoes both registrations.
 */
#include "src/level/EpisodeAutoplay.h"

#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "src/level/Destination.h"
#include "src/level/MgrLevel.h"

namespace game {

namespace {

constexpr const char* kRexName = "T-Rex";
constexpr const char* kMapScene = Destination::kMapScene;

}  // namespace

std::string AutoplayResult::Line() const {
  char text[160];
  if (won()) {
    std::snprintf(text, sizeof text, "won %s at %.2f s", scene.c_str(), *reachedAt);
  } else if (rexPosition) {
    std::snprintf(text, sizeof text, "not won %s (T-Rex at x %.1f, y %.1f)", scene.c_str(),
                  rexPosition->x, rexPosition->y);
  } else {
    std::snprintf(text, sizeof text, "not won %s (no T-Rex in the scene)", scene.c_str());
  }
  return text;
}

EpisodeAutoplay::EpisodeAutoplay(engine::Runtime& runtime, Setup setup)
    : runtime_(runtime), setup_(setup) {}

EpisodeAutoplay::~EpisodeAutoplay() {
  // The system's lambda captures this, so it has to go before the members it reads.
  if (system_) runtime_.RemoveSystem(system_);
  script_.Detach();
}

bool EpisodeAutoplay::Start(const std::string& scriptPath, std::string* error) {
  if (!script_.Load(scriptPath, error)) return false;
  return Start(error);
}

bool EpisodeAutoplay::Start(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // system_ is not reset when a run ends, so an object plays one run only; a start that failed may
  // be tried again.
  if (started()) return fail("autoplay: already started");
  auto* scenes = runtime_.Get<engine::Scenes>();
  const std::string active = scenes ? scenes->activeScene() : std::string();
  if (script_.scene().empty()) return fail("autoplay: no touch script was read");
  if (active != script_.scene())
    return fail("autoplay: the script plays \"" + script_.scene() + "\" but the scene is \"" +
                active + "\"");
  engine::Input* input = engine::Input::Of(runtime_);
  if (!input) return fail("autoplay: there is no input to play the script into");

  result_ = {};
  result_.scene = script_.scene();
  finished_ = false;
  // Goal times are on the runtime's scaled clock: a start at 2.00 s and a goal at 43.37 s give
  // 41.37 s.
  scaledStart_ = runtime_.time.time;
  script_.Attach(*input, runtime_.time);
  // After the scene switch: a frame's last word, so the change to the map is seen at once.
  system_ = runtime_.AddSystem(engine::Phase::SceneSwitch, [this] { Watch(); });
  // Looks once right away, so a goal and T-Rex already in the scene are picked up before the
  // system's first pass.
  Watch();
  return true;
}

void EpisodeAutoplay::Watch() {
  // The system stays registered after the end; returning here freezes the result and lets the quit
  // be asked for only once.
  if (finished_) return;
  engine::World& world = runtime_.world();
  auto* scenes = runtime_.Get<engine::Scenes>();
  const std::string& active = scenes ? scenes->activeScene() : result_.scene;
  const bool inEpisode = active == result_.scene;

  if (inEpisode) {
    if (!destination_)
      destination_ = engine::Ref<Destination>(world.FindObjectOfType<Destination>());
    if (!rex_) rex_ = engine::Ref<engine::Object>(world.Find(kRexName));
    if (engine::Object* rex = rex_.get()) {
      const engine::Vec3 p = rex->transform().position();
      result_.rexPosition = engine::Vec2{p.x, p.y};
    }
  }
  if (Destination* goal = destination_.get(); goal && !result_.reachedAt && goal->reachedTime())
    result_.reachedAt = *goal->reachedTime() - scaledStart_;
  // Found, never made: asking the root for its manager would build it in runs without one.
  if (!level_) level_ = engine::Ref<MgrLevel>(world.FindObjectOfType<MgrLevel>(true));
  if (MgrLevel* level = level_.get();
      level && level->loading() && level->targetScene() == kMapScene)
    result_.mapRequested = true;
  // Covers a change whose loading state was not caught by the once-a-frame look above.
  if (active == kMapScene) result_.mapRequested = true;
  // "Loading" stands between the episode and the map; wherever the change ends, it is over.
  if (result_.mapRequested && !inEpisode && active != MgrLevel::kLoadingScene)
    result_.sceneChanged = true;

  // A scene change wins over the time limit when both fall in the same frame, so timedOut stays
  // false.
  if (result_.sceneChanged) {
    finished_ = true;
  } else if (elapsed() + 1e-9 >= script_.timeLimit()) {
    result_.timedOut = true;
    finished_ = true;
  }
  if (finished_ && setup_.quitWhenDone) runtime_.RequestQuit();
}

}  // namespace game
