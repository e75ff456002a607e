#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class FieldVisitor;
class AnimationSystem;
class Object;

/// Plays simple state clips on its object and children: keyed numbers (position, rotation,
/// scale, active, and what the render module registers such as alpha), sprite frames, and
/// events that call a named operation (NamedOperations) on the object's behaviours.
///
/// Switching the animator on starts its default state from the beginning; Play jumps to a state.
/// It runs in Phase::Animate through the AnimationSystem, in scaled time unless `unscaledTime`.
class Animator : public Behaviour {
 public:
  // Content fields.
  /// Animator resource name: resources/Animators/NAME.json.
  std::string controllerName;
  /// Runs on real time, so it plays while the game is paused (time scale 0).
  bool unscaledTime = false;
  float speed = 1;

  void Fields(FieldVisitor& v);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  /// Starts the state from its beginning; false, with a warning, when there is no such state.
  bool Play(std::string_view stateName);
  std::string_view currentState() const;
  /// Seconds into the current state's clip.
  float stateTime() const { return time_; }
  /// A played-once clip reached its end (and had no next state).
  bool finished() const { return finished_; }

  /// Advances the clip; the AnimationSystem calls it once a frame.
  void Tick(float scaledDelta, float unscaledDelta);
  void DetachFromSystem() {
    system_ = nullptr;
    registered_ = false;
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Enter(const AnimatorStateData* state);
  void Advance(float seconds, int chained);
  void Pose(float time);
  void PoseTracks(float time);
  void FireEvents(float from, float to);
  void SetProperty(Object& target, const PropertyTrack& track, float value, std::string_view text);
  void WarnOnce(const std::string& message);

  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorStateData* state_ = nullptr;
  std::vector<Ref<Object>> targets_;  // per track of the state
  float time_ = 0;
  bool finished_ = false;
  bool fresh_ = true;
  bool posing_ = false;  // switching our own object back on from a clip must not re-enter it
  AnimationSystem* system_ = nullptr;
  bool registered_ = false;
  std::unordered_set<std::string> warned_;
};

}  // namespace engine
