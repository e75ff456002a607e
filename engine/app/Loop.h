#pragma once

namespace engine {

class Runtime;

/// The frame, in the one place that knows its order:
///   platform events -> input -> fixed steps (FixedUpdate, physics, fixed waits) -> Update ->
///   routines and delayed calls -> LateUpdate -> tweens and animation -> end-of-frame work ->
///   render -> deferred destroys -> scene switch.
class Loop {
 public:
  explicit Loop(Runtime& runtime) : runtime_(runtime) {}

  /// A stalled frame takes at most this many physics steps; the rest of its time is dropped.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  /// Runs one frame that lasted `seconds` of real time.
  void Frame(double seconds);

 private:
  Runtime& runtime_;
  double accumulator_ = 0;
};

}  // namespace engine
