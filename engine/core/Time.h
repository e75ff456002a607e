#pragma once

#include <cstdint>

namespace engine {

/// The clocks of a run, written only by the main loop. All in seconds.
/// Inside FixedUpdate `deltaTime` reads the fixed step, as game code expects.
struct Time {
  /// Scaled time of this frame (0 while `timeScale` is 0).
  float deltaTime = 0;
  /// Real time of this frame, whatever the time scale.
  float unscaledDeltaTime = 0;
  /// Scaled time since start.
  double time = 0;
  /// Real time since start; in headless runs this is simulated time.
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  /// Scaled time of the fixed steps taken so far.
  double fixedTime = 0;
  /// 0 stops scaled time, physics and scaled waits; real-time waits go on.
  float timeScale = 1;
  /// Length of one physics step, in scaled time.
  float fixedDeltaTime = 0.02f;
  /// A long frame counts as at most this much scaled time (no spiral of death after a stall).
  float maximumDeltaTime = 1.0f / 3.0f;
  /// Frames begun so far; the first frame is 1.
  std::int64_t frameCount = 0;
  /// Fixed steps taken so far.
  std::int64_t fixedStepCount = 0;
  bool inFixedTimeStep = false;
};

}  // namespace engine
