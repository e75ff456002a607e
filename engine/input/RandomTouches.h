#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

/// Seeded random touches for soaking a run: taps, holds, swipes, two-finger touches and back
/// presses at random spots of the screen (a quarter of them near a corner, where the buttons
/// are), with short pauses between them. Attached to an Input it pushes each event at the start
/// of the first frame whose unscaled time has reached it, like a touch script. It draws from its
/// own generator, so the run's random source sees the same draws as without it; the same seed
/// and screen give the same touches.
class RandomTouches {
 public:
  enum class Gesture : std::uint8_t { Tap, Hold, Swipe, TwoFingers, Back, Pause };
  static constexpr std::size_t kGestureCount = 6;

  explicit RandomTouches(std::uint64_t seed) : random_(seed) {}
  ~RandomTouches() { Detach(); }
  RandomTouches(const RandomTouches&) = delete;
  RandomTouches& operator=(const RandomTouches&) = delete;

  /// Asked before each back press; when it says no, the press becomes a tap (a soak keeps the
  /// back key from ending the game it plays). Unset: every back press goes through.
  void SetBackAllowed(std::function<bool()> allowed) { backAllowed_ = std::move(allowed); }

  /// Starts now, on the input's screen.
  void Attach(Input& input, const Time& time);
  /// Stops; a finger still down is lifted on the next input phase.
  void Detach();
  bool attached() const { return input_ != nullptr; }

  /// Gestures begun so far, by kind (Gesture as the index).
  const std::array<std::uint32_t, kGestureCount>& counts() const { return counts_; }
  std::uint32_t total() const;

 private:
  /// One planned event: a finger's or the back key's.
  struct Planned {
    double at = 0;
    bool isKey = false;
    FingerEvent finger;
    KeyEvent key;
  };

  void Feed(Input& input);
  /// Plans the next gesture from `start` on.
  void PlanNext(double start);
  Gesture Choose();
  Vec2 Spot();
  void AddFinger(double at, int id, Vec2 p, FingerPhase phase);
  void AddKey(double at, bool down);
  /// A finger down at `from`, moved to `to` in `steps` moves over `seconds`, then up.
  void Stroke(double at, int id, Vec2 from, Vec2 to, int steps, double seconds);

  Random random_;
  std::function<bool()> backAllowed_;
  std::vector<Planned> planned_;
  std::size_t next_ = 0;
  /// When the next gesture may begin (seconds since Attach).
  double nextGesture_ = 0;
  std::array<std::uint32_t, kGestureCount> counts_{};
  Vec2 screen_{1280, 720};
  double start_ = 0;
  const Time* time_ = nullptr;
  Input* input_ = nullptr;
  Input::SourceId source_ = 0;
};

}  // namespace engine
