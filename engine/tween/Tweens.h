#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Easing.h"

namespace engine {

class Object;

/// One stretch of a value tween: `apply` gets the eased progress (0..1) every frame for
/// `duration` seconds. `begin` runs when the stretch starts (relative moves read their start
/// value there), `end` when it is done. A zero duration is a plain callback.
struct TweenSegment {
  float duration = 0;
  Ease ease = Ease::Linear;
  std::function<void()> begin;
  std::function<void(float)> apply;
  std::function<void()> end;
};

enum class Axis : std::uint8_t { X, Y, Z };

/// Building blocks for Tweens::Play.
namespace tween {
/// From `from` to `to` over `duration`, handing each value to `set`.
TweenSegment Value(float from, float to, float duration, std::function<void(float)> set,
                   Ease ease = Ease::Linear);
/// Moves one axis of the object's local position by `by`, from wherever it is when this
/// segment starts.
TweenSegment MoveBy(Object& object, Axis axis, float by, float duration, Ease ease = Ease::Linear);
TweenSegment Interval(float seconds);
TweenSegment Call(std::function<void()> fn);
}  // namespace tween

struct TweenOptions {
  float delay = 0;
  /// Runs in real time: on at time scale 0.
  bool realTime = false;
  /// The tween dies with this object (and never touches it after).
  Object* target = nullptr;
  std::function<void()> onComplete;
};

/// Value tweens and sequences of them, advanced once a frame after LateUpdate. Make one per
/// runtime (it provides itself as the `Tweens` service).
class Tweens {
 public:
  using Id = std::uint32_t;

  explicit Tweens(Runtime& runtime);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  static Tweens* Of(Runtime& runtime) { return runtime.Get<Tweens>(); }

  /// Plays the segments one after another; returns an id for Kill / IsPlaying.
  Id Play(std::vector<TweenSegment> segments, TweenOptions options = {});
  Id Play(TweenSegment segment, TweenOptions options = {});
  /// Stops where it is, without completing.
  void Kill(Id id);
  void KillTarget(const Object& target);
  bool IsPlaying(Id id) const;
  std::size_t playing() const;

  /// Advances every tween (scaled or real time as each asks); the Animate phase calls it.
  void Tick();

 private:
  struct Running {
    Id id = 0;
    std::vector<TweenSegment> segments;
    std::size_t index = 0;
    float elapsed = 0;  // in the current segment
    float delay = 0;
    bool realTime = false;
    bool begun = false;
    bool hasTarget = false;
    bool dead = false;
    Ref<Object> target;
    std::function<void()> onComplete;
  };
  void Advance(Running& r, float dt);

  Runtime& runtime_;
  Runtime::SystemId system_ = 0;
  std::vector<Running> running_;
  std::vector<Running> added_;  // started during Tick: they join after it
  Id nextId_ = 1;
  bool ticking_ = false;
};

}  // namespace engine
