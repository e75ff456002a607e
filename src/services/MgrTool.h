#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/routine/Routine.h"
#include "src/services/RandomTimer.h"

namespace engine {
class Object;
class Runtime;
class Transform;
}  // namespace engine

namespace game {

struct ShakeEntry;

/// A request's outcome: exactly one of (error, text) is set. An empty body is a text.
using RequestResult = std::function<void(const std::optional<std::string>& error,
                                         const std::optional<std::string>& text)>;
using TextAction = std::function<void(const std::string&)>;

/// One step of a shake: a scale tween to `factor` times the scale at the start, over `seconds`,
/// then a wait of as long.
struct ShakeStep {
  float factor;
  float seconds;
};

/// The shared toolbox on the root: delayed calls, random timers, touch-feedback shakes and other
/// scripted tweens, HTTP requests, whole-file reading and the gesture switches. Everything it
/// starts runs as a routine of this component, so `ResetTools` cancels all of it at once.
///
/// "realtime" arguments pick the clock of every wait in that operation: true waits in unscaled
/// time (goes on at time scale 0, as under a paused dialog), false in scaled game time.
class MgrTool : public engine::Behaviour {
 public:
  /// Seconds of scaled time during which a second shake of the same object is ignored.
  static constexpr float kShakeGuard = 0.5f;
  /// What PostForm's failure action hears when a request reports neither error nor text.
  static constexpr const char* kEmptyResponse = "服务器返回数据为空！";
  /// ReadFileBytes refuses bigger files instead of filling memory.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  void Update() override;

  // ---- time ----------------------------------------------------------------------------
  /// Calls `action` once after `delay` seconds; never before this returns, even for 0.
  engine::RoutineHandle DelayCall(float delay, std::function<void()> action, bool realtime = false);
  /// Calls `action` in this frame's end-of-frame pass.
  void CallAtEndOfFrame(std::function<void()> action);

  /// A timer that fires every [minimum, maximum] seconds of unscaled time while `owner` exists.
  void AddRandomTimer(engine::Object* owner, std::function<void()> action, float minimum,
                      float maximum);
  /// The same; the action gets the interval that just elapsed.
  void AddRandomTimer(engine::Object* owner, std::function<void(float)> action, float minimum,
                      float maximum);
  /// Advances the random timers by this frame; Update calls it.
  void TickRandomTimers();
  const std::vector<RandomTimer>& randomTimers() const { return timers_; }

  // ---- touch feedback and scripted tweens -----------------------------------------------
  /// Scales the target up by `factor` over `duration`, and 0.1 s later back to where it was.
  void PopScale(engine::Object* target, float duration, float factor);
  void ShakeStrong(engine::Object* target, float delay = 0, bool realtime = false);
  void ShakeNormal(engine::Object* target, float delay = 0, bool realtime = false);
  void ShakeLight(engine::Object* target, float delay = 0, bool realtime = false);
  void ShakeSlight(engine::Object* target, float delay = 0, bool realtime = false);
  /// Squash and stretch from scale (1, 1).
  void JellyScale(engine::Object* target, bool realtime = false);
  /// After `delay`, moves `item` under `parent` to its origin over `duration` while `hop`
  /// rises by `hopHeight` and falls back; then calls `onDone`.
  void FlyIntoParent(engine::Transform* parent, engine::Object* item, engine::Object* hop,
                     float hopHeight, float duration, float delay, std::function<void()> onDone,
                     bool realtime = false);

  /// Objects whose shake is running now (each at most once).
  std::vector<engine::Object*> ShakeLists() const;
  engine::Object* lastShaken() const { return lastShaken_.get(); }
  /// Scaled game time when the last shake (or jelly) started.
  double lastShakeTime() const { return lastShakeTime_; }

  // ---- random ----------------------------------------------------------------------------
  /// A random integer in [minimum, maximum) other than `excluded`. A range with no other
  /// value logs an error and returns `minimum` instead of drawing for ever.
  int RandomExcept(int minimum, int maximum, int excluded);

  // ---- requests --------------------------------------------------------------------------
  /// POSTs `form` (a GET when it has no fields) on this component and routes the outcome:
  /// an error to `failure`, a text (also empty) to `success`, neither to `failure` with
  /// kEmptyResponse. Either action may be empty.
  void PostForm(std::string url, engine::HttpForm form, TextAction success, TextAction failure);
  /// The routines below are started by the caller on a component of its choice. A failure is
  /// logged as an error and reported as (error, none); a success as (none, text). Stopping the
  /// routine cancels its request.
  static engine::Routine PostFormRoutine(engine::Runtime& runtime, std::string url,
                                         engine::HttpForm form, RequestResult action);
  /// Failures are only logged; a success calls `action` (if set) with the text.
  static engine::Routine PostFormQuietRoutine(engine::Runtime& runtime, std::string url,
                                              engine::HttpForm form, TextAction action);
  /// GETs `url` with `query` appended (see QueryUrl).
  static engine::Routine GetWithQueryRoutine(engine::Runtime& runtime, std::string url,
                                             std::optional<engine::HttpFields> query,
                                             RequestResult action);
  /// `url` + "?" + "key=value&" for each entry in order, keys and values percent-encoded
  /// (plain ones read as they are); `url` unchanged without a query.
  static std::string QueryUrl(std::string url, const std::optional<engine::HttpFields>& query);
  /// PostForm's routing of one outcome to its two actions.
  static void RouteResult(const std::optional<std::string>& error,
                          const std::optional<std::string>& text, const TextAction& success,
                          const TextAction& failure);

  // ---- files and input -------------------------------------------------------------------
  /// The whole file; an empty array (and an error line naming the path) when it cannot be read.
  std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
  /// Switch the scene's touch gesture recogniser off / on; nothing unless `apply`.
  void DisableGestureInput(bool apply);
  void EnableGestureInput(bool apply);

  /// Drops every running shake and random timer and stops every routine of this component
  /// (pending delayed calls, shakes, PostForm requests). The shake guard keeps its memory.
  void ResetTools();

 private:
  friend struct ShakeEntry;

  void Shake(engine::Object* target, float delay, bool realtime, std::span<const ShakeStep> steps);
  engine::Routine ShakeRoutine(engine::Ref<engine::Object> target, float delay, bool realtime,
                               std::span<const ShakeStep> steps);
  engine::Routine JellyRoutine(engine::Ref<engine::Object> target, bool realtime);
  engine::Routine FlyRoutine(engine::Ref<engine::Object> parent, engine::Ref<engine::Object> item,
                             engine::Ref<engine::Object> hop, float hopHeight, float duration,
                             float delay, std::function<void()> onDone, bool realtime);
  void NoteShake(engine::Object& target);
  bool IsShaking(const engine::Object& target) const;
  void EndShake(const engine::Object* target);
  void CallTimerAction(const char* what, const std::function<void()>& call);

  std::vector<RandomTimer> timers_;
  /// Bumped by ResetTools, so a timer action that resets stops the walk over the list.
  std::uint32_t timerGeneration_ = 0;
  std::vector<engine::Ref<engine::Object>> shakeLists_;
  engine::Ref<engine::Object> lastShaken_;
  double lastShakeTime_ = 0;
};

}  // namespace game
