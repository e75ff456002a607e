/*
 * Runs the game under seeded touches and decides whether it kept going. Start attaches the touches
 * and adds Check as a system, which times white screens, scene changes and the loading screen from
 * frame to frame. Those limits and the errors heard through Watch all end in Fail, which keeps the
 * first failure and asks the game to quit. A separate watchdog covers the case where frames stop
 * coming and Check can't run. Verdict turns the outcome into one line.
 */
#include "src/level/Soak.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/Services.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "src/core/QuitApp.h"
#include "src/level/FadeScene.h"
#include "src/level/MgrLevel.h"

namespace game {

namespace {

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

// Back on a screen where it leaves the game would end the soak early: there it only closes a
// popup.
bool BackKeepsTheGame(engine::World& world) {
  const auto* quit = world.FindObjectOfType<QuitApp>();
  if (!quit || quit->m_BackType != BackType::Quit) return true;
  // One live entry is enough: back then has a popup to close.
  for (const auto& view : quit->m_ViewLists)
    if (view) return true;
  return false;
}

bool IsError(engine::LogType type) {
  return type == engine::LogType::Error || type == engine::LogType::Assert ||
         type == engine::LogType::Exception;
}

// The touches of a seed differ from scene to scene, so runs that end up in the same place do
// not go on to play the same game.
std::uint64_t TouchSeed(std::uint64_t seed, const std::string& scene) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (const char c : scene) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  // The same seed and scene name give the same touches again, so a failed run can be repeated from
  // its verdict.
  return seed ^ h;
}

}  // namespace

// The touch seed is read from setup_, since the parameter has been moved from by then; setup_ must
// therefore stay declared before touches_. A hangSeconds of zero or less means no watchdog.
Soak::Soak(Setup setup) : setup_(std::move(setup)), touches_(TouchSeed(setup_.seed, setup_.scene)) {
  if (setup_.hangSeconds > 0)
    watchdog_ = std::make_unique<engine::Watchdog>(
        setup_.hangSeconds, "soak failed: " + Who() + ": hang: a simulated second took over " +
                                Seconds(setup_.hangSeconds) + " s of wall time");
}

std::string Soak::Who() const {
  return "seed " + std::to_string(setup_.seed) + ", scene " +
         (setup_.scene.empty() ? "(start)" : setup_.scene);
}

void Soak::Watch(engine::Runtime& runtime) {
  tap_ = runtime.log.Tap(
      [this, &runtime](const std::string& message, const std::string&, engine::LogType type) {
        // Errors the game itself survives still fail the soak.
        if (IsError(type)) Fail(runtime, "an error was logged: " + message);
      });
}

void Soak::Start(engine::Services& services) {
  engine::Runtime& runtime = services.runtime();
  touches_.SetBackAllowed([&runtime] { return BackKeepsTheGame(runtime.world()); });
  if (setup_.touches) touches_.Attach(services.input(), runtime.time);
  system_ = runtime.AddSystem(engine::Phase::SceneSwitch, [this, &runtime] { Check(runtime); });
  auto* scenes = runtime.Get<engine::Scenes>();
  if (scenes)
    loaded_ = scenes->OnLoaded([this](const std::string& scene) {
      // "Loading" is only a stop on the way, so its arrival leaves the wait running.
      if (scene != MgrLevel::kLoadingScene) requested_ = false;
    });
  // The touches and the watch go before the services they use.
  services.AtShutdown([this, &runtime] {
    touches_.Detach();
    runtime.RemoveSystem(system_);
    system_ = 0;
    runtime.log.Unsubscribe(tap_);
    if (auto* scenes = runtime.Get<engine::Scenes>()) scenes->RemoveOnLoaded(loaded_);
  });
}

void Soak::Check(engine::Runtime& runtime) {
  const engine::Time& time = runtime.time;
  // Pets once per whole simulated second, not per frame: going from 12.98 to 13.01 pets with 13,
  // and further frames within second 13 do nothing.
  if (const auto second = static_cast<std::int64_t>(time.unscaledTime); second != lastSecond_) {
    lastSecond_ = second;
    if (watchdog_) watchdog_->Pet(second);
  }
  // Found again when gone (a few times a second is enough to notice a new one).
  engine::World& world = runtime.world();
  const bool look = time.frameCount % 15 == 0;
  if (!fade_ && look) fade_ = engine::Ref<FadeScene>(world.FindObjectOfType<FadeScene>(true));
  if (!level_ && look) level_ = engine::Ref<MgrLevel>(world.FindObjectOfType<MgrLevel>(true));

  const double dt = time.unscaledDeltaTime;
  const FadeScene* fade = fade_.get();
  // Only an unbroken stretch counts: a single frame that isn't fully white starts it again from 0.
  white_ = fade && fade->fullyWhite() ? white_ + dt : 0;
  const MgrLevel* level = level_.get();
  const bool loading = level && level->loading();
  // Only the rise of the flag starts a count. MgrLevel keeps it up for a moment after the new
  // scene has loaded, and that tail must not pass for a new request. A recovery inside MgrLevel
  // drops and raises it within one call, so the count runs on under the first scene's name.
  if (loading && !wasLoading_ && !requested_) {
    requested_ = true;
    waited_ = waitedRunning_ = 0;
    requestedScene_ = level->targetScene();
  }
  wasLoading_ = loading;
  if (requested_) {
    waited_ += dt;
    // Two clocks: this one stands still while the game is paused, so a pause is judged by the
    // separate limit on waited_.
    if (time.timeScale > 0) waitedRunning_ += dt;
  }
  const auto* scenes = runtime.Get<engine::Scenes>();
  // Needs no request, so a loading screen that nobody asked to leave is caught too.
  loadingScreen_ =
      scenes && scenes->activeScene() == MgrLevel::kLoadingScene ? loadingScreen_ + dt : 0;

  // A paused game is worth saying: a wait in scaled time then never ends.
  const std::string paused = time.timeScale == 0 ? " (time scale 0)" : "";
  if (white_ > kWhiteSeconds)
    Fail(runtime, "stuck: the screen has been white for " + Seconds(white_) + " s" + paused);
  else if (requested_ && (waitedRunning_ > kChangeSeconds || waited_ > kPausedChangeSeconds))
    Fail(runtime, "stuck: the change to scene \"" + requestedScene_ + "\" asked for " +
                      Seconds(waited_) + " s ago has not happened" + paused);
  else if (loadingScreen_ > kChangeSeconds)
    Fail(runtime,
         "stuck: the loading screen has been shown for " + Seconds(loadingScreen_) + " s" + paused);
}

void Soak::Fail(engine::Runtime& runtime, const std::string& what) {
  // The first failure stands; later ones are often just its consequences.
  if (failure_) return;
  // The verdict is one line, whatever the message held.
  std::string line = what;
  std::replace(line.begin(), line.end(), '\n', ' ');
  const auto* scenes = runtime.Get<engine::Scenes>();
  // Time and scene are noted now, as both may change before the verdict is written.
  failure_ =
      Failure{std::move(line), runtime.time.unscaledTime, scenes ? scenes->activeScene() : ""};
  runtime.RequestQuit();
}

std::string Soak::Verdict(const engine::Runtime& runtime) const {
  // A failure outranks the quit, which Fail itself requests; without one, a quit by the game still
  // passes and is only mentioned.
  if (failure_)
    return "soak failed: " + Who() + ", at " + Seconds(failure_->at) + " s in \"" + failure_->in +
           "\": " + failure_->what;
  return "soak passed: " + Who() + ", " + Seconds(runtime.time.unscaledTime) + " s simulated, " +
         std::to_string(touches_.total()) + " gestures" +
         (runtime.quitRequested() ? " (the game quit)" : "");
}

}  // namespace game
