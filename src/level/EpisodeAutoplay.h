#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/input/TouchScript.h"

namespace engine {
class Object;
}

namespace game {

class Destination;
class MgrLevel;

/// How an episode played by its touch script ended.
struct AutoplayResult {
  std::string scene;
  /// Seconds from the script's start until the goal's second trigger was reached.
  std::optional<double> reachedAt;
  /// The level asked for "selectmap".
  bool mapRequested = false;
  /// The scene change away from the episode happened.
  bool sceneChanged = false;
  /// The time limit passed before the run ended.
  bool timedOut = false;
  /// Where the T-Rex stood last time it was seen in the episode.
  std::optional<engine::Vec2> rexPosition;

  bool won() const { return reachedAt.has_value() && mapRequested; }
  /// "won e_01 at 41.37 s" or "not won e_01 (T-Rex at x 12.3, y -1.0)".
  std::string Line() const;
};

/// Plays the loaded episode with its touch script and watches for the end: the destination's
/// second trigger, the request for "selectmap" and the scene change that follows. It runs as an
/// input source and a per-frame system of the runtime, so any loop (headless, a window, a test's
/// Sim) drives it. It must go before the runtime's Input does.
class EpisodeAutoplay {
 public:
  struct Setup {
    /// Ask the runtime to quit once the run has ended (headless runs stop there).
    bool quitWhenDone = false;
  };

  explicit EpisodeAutoplay(engine::Runtime& runtime) : EpisodeAutoplay(runtime, Setup{}) {}
  EpisodeAutoplay(engine::Runtime& runtime, Setup setup);
  ~EpisodeAutoplay();
  EpisodeAutoplay(const EpisodeAutoplay&) = delete;
  EpisodeAutoplay& operator=(const EpisodeAutoplay&) = delete;

  /// Loads the script file and starts it; false, with `error` saying why, when the file is
  /// broken, the active scene is not the script's, or there is no input to feed.
  bool Start(const std::string& scriptPath, std::string* error = nullptr);
  /// Starts the script already read into script().
  bool Start(std::string* error = nullptr);

  engine::TouchScript& script() { return script_; }
  bool started() const { return system_ != 0; }
  /// The scene changed after the map was requested, or the time limit passed.
  bool finished() const { return finished_; }
  /// Simulated seconds since Start.
  double elapsed() const { return script_.elapsed(); }
  const AutoplayResult& result() const { return result_; }

 private:
  void Watch();

  engine::Runtime& runtime_;
  Setup setup_;
  engine::TouchScript script_;
  engine::Runtime::SystemId system_ = 0;
  double scaledStart_ = 0;
  engine::Ref<Destination> destination_;
  engine::Ref<MgrLevel> level_;
  engine::Ref<engine::Object> rex_;
  AutoplayResult result_;
  bool finished_ = false;
};

}  // namespace game
