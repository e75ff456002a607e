#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Watchdog.h"
#include "engine/core/Ref.h"
#include "engine/input/RandomTouches.h"

namespace engine {
class Runtime;
class Services;
}  // namespace engine

namespace game {

class FadeScene;
class MgrLevel;

/// --soak: seeded random touches (taps, holds, swipes, two fingers, back presses) into a run,
/// and the watch that fails it. A run fails on the first of: an error line in the log; the
/// scene fade holding the screen at full white for more than kWhiteSeconds; a scene change the
/// level manager took on that has not arrived after kChangeSeconds of running game (or after
/// kPausedChangeSeconds in all: while a question pauses the game, its waits wait for the
/// answer), or the loading screen shown kChangeSeconds; and, with a
/// watchdog, a simulated second taking more than `hangSeconds` of wall time (which ends the
/// process). A failure stops the run. Back is never pressed where it would leave the game.
class Soak {
 public:
  static constexpr double kWhiteSeconds = 5;
  static constexpr double kChangeSeconds = 30;
  static constexpr double kPausedChangeSeconds = 120;
  /// The executable's watchdog: far longer than a simulated second needs, sanitizers and all.
  static constexpr double kHangSeconds = 30;

  struct Setup {
    std::uint64_t seed = 1;
    /// The --scene given; empty for the start of the chain.
    std::string scene = {};
    /// Wall seconds a simulated second may take before the process is ended; 0: no watchdog.
    double hangSeconds = 0;
    /// False: the watch alone, no touches (tests make their own trouble).
    bool touches = true;
  };

  explicit Soak(Setup setup);
  Soak(const Soak&) = delete;
  Soak& operator=(const Soak&) = delete;

  /// From the run's first moment (RunSetup::onRuntime), so errors while it starts count too.
  void Watch(engine::Runtime& runtime);
  /// The touches and the checks begin with the next frame; the services' shutdown ends them.
  void Start(engine::Services& services);

  bool failed() const { return failure_.has_value(); }
  /// The run's verdict: "soak passed: seed 7, scene e_01, 60.00 s simulated, 52 gestures" or
  /// "soak failed: seed 7, scene e_01, at 12.50 s in "selectmap": WHAT".
  std::string Verdict(const engine::Runtime& runtime) const;
  const engine::RandomTouches& touches() const { return touches_; }

 private:
  void Check(engine::Runtime& runtime);
  void Fail(engine::Runtime& runtime, const std::string& what);
  /// "seed 7, scene e_01"
  std::string Who() const;

  Setup setup_;
  std::unique_ptr<engine::Watchdog> watchdog_;
  engine::RandomTouches touches_;
  std::uint32_t tap_ = 0;
  std::uint32_t system_ = 0;
  std::uint32_t loaded_ = 0;
  engine::Ref<FadeScene> fade_;
  engine::Ref<MgrLevel> level_;
  double white_ = 0, loadingScreen_ = 0;
  /// The level manager's loading flag last frame: a rise is a request it took on.
  bool wasLoading_ = false;
  /// Since the oldest request taken on after the last scene (other than the loading screen)
  /// came: the seconds in all, and those the game was not paused.
  bool requested_ = false;
  double waited_ = 0, waitedRunning_ = 0;
  std::string requestedScene_;
  std::int64_t lastSecond_ = 0;
  struct Failure {
    std::string what;
    double at;
    std::string in;
  };
  std::optional<Failure> failure_;
};

}  // namespace game
