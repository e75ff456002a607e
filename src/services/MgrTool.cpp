/*
 * Runs timed work for the game: delayed calls, repeating random timers and scripted tweens, along
 * with a random draw and the gesture switches. Update drives only the random timers; the other
 * timed work runs in routines of this component, which hold their objects by Ref and check them
 * again after a wait. Shakes share a list of running targets and the memory of the last shaken
 * object, which together turn away repeats. ResetTools empties the lists and stops the routines,
 * so actions still waiting then do not run.
 */
#include "src/services/MgrTool.h"

#include <algorithm>
#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/GestureInput.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Tweeners.h"

namespace game {

namespace {

// Factors apply to the scale at the start and do not compound: from scale 2 the targets are 2.6,
// 1.8, 2.4, 2.0, 2.1 and 2.0, in 0.45 s altogether. A table has to end with factor 1, or the
// object would not return to its own size.
constexpr ShakeStep kStrongSteps[] = {{1.3f, 0.10f}, {0.9f, 0.09f},  {1.2f, 0.08f},
                                      {1.0f, 0.07f}, {1.05f, 0.06f}, {1.0f, 0.05f}};
constexpr ShakeStep kNormalSteps[] = {{1.1f, 0.10f}, {0.9f, 0.09f}, {1.05f, 0.08f}, {1.0f, 0.07f}};
constexpr ShakeStep kLightSteps[] = {{1.1f, 0.10f}, {1.0f, 0.10f}};
constexpr ShakeStep kSlightSteps[] = {{1.05f, 0.10f}, {1.0f, 0.10f}};

// Unlike in ShakeStep these are absolute scales, not factors. Each x and y in the table add up to
// 2, so one side gains what the other loses, and the last pair settles at (1, 1).
struct JellyStep {
  float x, y, seconds;
};
constexpr JellyStep kJellySteps[] = {{1.12f, 0.88f, 0.10f}, {0.88f, 1.12f, 0.09f},
                                     {1.07f, 0.93f, 0.08f}, {0.93f, 1.07f, 0.07f},
                                     {1.03f, 0.97f, 0.06f}, {1.0f, 1.0f, 0.05f}};

/// PopScale's way back starts this long (scaled) after the way out.
constexpr float kPopReturnDelay = 0.1f;

// Every wait of an operation runs on the clock its caller chose.
engine::Routine WaitOn(float seconds, bool realtime) {
  if (realtime)
    co_await engine::WaitRealtime(seconds);
  else
    co_await engine::Wait(seconds);
}

// The action is taken by value so that it lives in the routine's frame; a reference would dangle
// once DelayCall has returned.
engine::Routine DelayRoutine(float delay, std::function<void()> action, bool realtime) {
  co_await WaitOn(delay, realtime);
  if (action) action();
}

engine::Routine EndOfFrameRoutine(std::function<void()> action) {
  co_await engine::WaitEndOfFrame();
  if (action) action();
}

}  // namespace

// Takes the shaken object off the running list however its routine ends (last step, stop,
// or the tool going away).
struct ShakeEntry {
  engine::Ref<MgrTool> tool;
  engine::Ref<engine::Object> target;
  ~ShakeEntry();
};

void MgrTool::Update() { TickRandomTimers(); }

// ---- time ------------------------------------------------------------------------------

engine::RoutineHandle MgrTool::DelayCall(float delay, std::function<void()> action, bool realtime) {
  return StartRoutine(DelayRoutine(delay, std::move(action), realtime));
}

void MgrTool::CallAtEndOfFrame(std::function<void()> action) {
  StartRoutine(EndOfFrameRoutine(std::move(action)));
}

void MgrTool::AddRandomTimer(engine::Object* owner, std::function<void()> action, float minimum,
                             float maximum) {
  RandomTimer timer;
  timer.owner = owner;
  timer.action = std::move(action);
  timer.minimum = minimum;
  timer.maximum = maximum;
  timer.threshold = random().Range(minimum, maximum);
  timers_.push_back(std::move(timer));
}

void MgrTool::AddRandomTimer(engine::Object* owner, std::function<void(float)> action,
                             float minimum, float maximum) {
  RandomTimer timer;
  timer.owner = owner;
  timer.floatAction = std::move(action);
  timer.minimum = minimum;
  timer.maximum = maximum;
  timer.threshold = random().Range(minimum, maximum);
  timers_.push_back(std::move(timer));
}

void MgrTool::CallTimerAction(const char* what, const std::function<void()>& call) {
  // One failing timer must not stop the others or leave its own entry half-updated.
  try {
    call();
  } catch (const std::exception& e) {
    log().Error(std::string("MgrTool: a random timer's ") + what + " failed: " + e.what());
  } catch (...) {
    log().Error(std::string("MgrTool: a random timer's ") + what + " failed");
  }
}

void MgrTool::TickRandomTimers() {
  if (timers_.empty()) return;
  // ResetTools changes the member, so a difference from this copy after an action means the list
  // was emptied under the walk.
  const std::uint32_t generation = timerGeneration_;
  const float dt = time().unscaledDeltaTime;
  // The step forward is at the end of the body: erasing moves the next timer into slot i, which
  // must then be looked at without advancing.
  for (std::size_t i = 0; i < timers_.size();) {
    if (!timers_[i].owner) {
      timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // A frame either adds time or fires, not both. From elapsed 0 with threshold 1.0 and frames of
    // 0.4 s, elapsed goes 0.4, 0.8, 1.2, and the fourth frame fires. A floatAction then hears the
    // threshold, 1.0, and not 1.2.
    if (timers_[i].elapsed > timers_[i].threshold) {
      // Copies: an action may add timers (moving the list) or reset it.
      const auto action = timers_[i].action;
      const auto floatAction = timers_[i].floatAction;
      const float interval = timers_[i].threshold;
      if (action) CallTimerAction("action", action);
      if (generation != timerGeneration_) return;
      if (floatAction) CallTimerAction("action", [&] { floatAction(interval); });
      if (generation != timerGeneration_) return;
      // Looked up again by index: timers added by the actions go to the end and leave i valid, but
      // may have moved the storage.
      RandomTimer& timer = timers_[i];
      timer.threshold = random().Range(timer.minimum, timer.maximum);
      timer.elapsed = 0;
    } else {
      timers_[i].elapsed += dt;
    }
    ++i;
  }
}

// ---- shakes ----------------------------------------------------------------------------

ShakeEntry::~ShakeEntry() {
  if (MgrTool* t = tool.get()) t->EndShake(target.get());
}

std::vector<engine::Object*> MgrTool::ShakeLists() const {
  std::vector<engine::Object*> out;
  for (const auto& ref : shakeLists_)
    if (ref) out.push_back(ref.get());
  return out;
}

bool MgrTool::IsShaking(const engine::Object& target) const {
  return std::any_of(shakeLists_.begin(), shakeLists_.end(),
                     [&](const auto& ref) { return ref.get() == &target; });
}

// With nullptr this only drops entries whose object no longer exists.
void MgrTool::EndShake(const engine::Object* target) {
  std::erase_if(shakeLists_, [&](const auto& ref) { return !ref || ref.get() == target; });
}

void MgrTool::NoteShake(engine::Object& target) {
  lastShaken_ = &target;
  lastShakeTime_ = time().time;
}

void MgrTool::Shake(engine::Object* target, float delay, bool realtime,
                    std::span<const ShakeStep> steps) {
  if (!target) return;
  // Measured from the start of the last shake: after one at 10.0, a call at 10.4 is ignored and
  // one at 10.5 gets past. Only the latest object is remembered, so the IsShaking check below is
  // still needed when another was shaken in between.
  if (lastShaken_.get() == target && time().time - lastShakeTime_ < kShakeGuard) return;
  if (IsShaking(*target)) return;
  EndShake(nullptr);  // forget shaken objects that are gone
  shakeLists_.emplace_back(target);
  // Without a running routine there is no ShakeEntry to take the target off the list, and it would
  // count as shaking from then on.
  if (!StartRoutine(ShakeRoutine(target, delay, realtime, steps))) EndShake(target);
}

engine::Routine MgrTool::ShakeRoutine(engine::Ref<engine::Object> target, float delay,
                                      bool realtime, std::span<const ShakeStep> steps) {
  ShakeEntry entry{this, target};
  if (!target) co_return;
  NoteShake(*target);
  co_await WaitOn(delay, realtime);
  if (!target) co_return;
  // Read after the delay, so a change of scale made during the wait is what the shake starts from
  // and returns to.
  const engine::Vec3 start = target->transform().localScale();
  for (const ShakeStep& step : steps) {
    if (!target) co_return;
    engine::TweenScale::Begin(*target, step.seconds, start * step.factor);
    co_await WaitOn(step.seconds, realtime);
  }
}

void MgrTool::ShakeStrong(engine::Object* target, float delay, bool realtime) {
  Shake(target, delay, realtime, kStrongSteps);
}
void MgrTool::ShakeNormal(engine::Object* target, float delay, bool realtime) {
  Shake(target, delay, realtime, kNormalSteps);
}
void MgrTool::ShakeLight(engine::Object* target, float delay, bool realtime) {
  Shake(target, delay, realtime, kLightSteps);
}
void MgrTool::ShakeSlight(engine::Object* target, float delay, bool realtime) {
  Shake(target, delay, realtime, kSlightSteps);
}

// ---- other tweens ----------------------------------------------------------------------

void MgrTool::PopScale(engine::Object* target, float duration, float factor) {
  if (!target) return;
  // At once, so the new tween below is a fresh one and not a half-played old one.
  for (engine::TweenScale* old : target->GetComponents<engine::TweenScale>())
    world().DestroyImmediate(old);
  // The way back goes to this scale, not to (1, 1, 1), so an object that is normally larger or
  // smaller keeps its size.
  const engine::Vec3 start = target->transform().localScale();
  engine::TweenScale::Begin(*target, duration, start * factor);
  engine::Ref<engine::Object> ref(target);
  DelayCall(
      kPopReturnDelay,
      [ref, duration, start] {
        if (engine::Object* t = ref.get()) engine::TweenScale::Begin(*t, duration, start);
      },
      false);
}

void MgrTool::JellyScale(engine::Object* target, bool realtime) {
  if (!target) return;
  StartRoutine(JellyRoutine(target, realtime));
}

// A jelly does not enter shakeLists_. What holds off a shake of the same object meanwhile is
// NoteShake with the guard time: 0.5 s against steps of 0.45 s, when both run on the scaled clock.
engine::Routine MgrTool::JellyRoutine(engine::Ref<engine::Object> target, bool realtime) {
  if (!target) co_return;
  NoteShake(*target);
  // The steps are absolute, so the object is brought to their base scale first.
  target->transform().SetLocalScale({1, 1, 1});
  for (const JellyStep& step : kJellySteps) {
    if (!target) co_return;
    engine::TweenScale::Begin(*target, step.seconds, {step.x, step.y, 0});
    co_await WaitOn(step.seconds, realtime);
  }
}

void MgrTool::FlyIntoParent(engine::Transform* parent, engine::Object* item, engine::Object* hop,
                            float hopHeight, float duration, float delay,
                            std::function<void()> onDone, bool realtime) {
  // The parent is followed through its object, because a bare Transform pointer could not show
  // that the parent was destroyed during the delay.
  engine::Ref<engine::Object> parentObject(parent ? &parent->object() : nullptr);
  StartRoutine(
      FlyRoutine(parentObject, item, hop, hopHeight, duration, delay, std::move(onDone), realtime));
}

engine::Routine MgrTool::FlyRoutine(engine::Ref<engine::Object> parent,
                                    engine::Ref<engine::Object> item,
                                    engine::Ref<engine::Object> hop, float hopHeight,
                                    float duration, float delay, std::function<void()> onDone,
                                    bool realtime) {
  co_await WaitOn(delay, realtime);
  // When either is gone only the flight is left out; the waits still run and onDone is still
  // called, after delay + duration in all.
  if (item && parent) {
    item->transform().SetParent(&parent->transform(), true);
    engine::TweenPosition::Begin(*item, duration, {0, 0, 0});
  }
  // Half for the rise and half for the fall: a duration of 0.6 gives 0.3 s each. The second move
  // is relative too, by -hopHeight, so it undoes the first.
  const float half = duration * 0.5f;
  // The hop keeps to the operation's clock so it lands when its waits end.
  engine::TweenOptions hopOptions;
  hopOptions.realTime = realtime;
  hopOptions.target = hop.get();
  engine::Tweens* tweens = engine::Tweens::Of(runtime());
  if (hop && !tweens) log().Warning("MgrTool: no value tweens running; the hop is left out");
  if (hop && tweens)
    tweens->Play(
        engine::tween::MoveBy(*hop, engine::Axis::Y, hopHeight, half, engine::Ease::OutQuad),
        hopOptions);
  co_await WaitOn(half, realtime);
  if (hop && tweens)
    tweens->Play(
        engine::tween::MoveBy(*hop, engine::Axis::Y, -hopHeight, half, engine::Ease::InCubic),
        hopOptions);
  co_await WaitOn(half, realtime);
  if (onDone) onDone();
}

// ---- random ----------------------------------------------------------------------------

int MgrTool::RandomExcept(int minimum, int maximum, int excluded) {
  // Widened before subtracting, since the difference of two ints can overflow: from -2000000000 to
  // 2000000000 the span is 4000000000.
  const long long span = static_cast<long long>(maximum) - minimum;
  const bool excludedInside = excluded >= minimum && excluded < maximum;
  // Both [3, 3) and [3, 4) without 3 end here and return 3, so in the second case the result is
  // the excluded value itself.
  if (span <= 0 || (span == 1 && excludedInside)) {
    log().Error(engine::Format("MgrTool.RandomExcept: [{0}, {1}) holds no value other than {2}",
                               minimum, maximum, excluded));
    return minimum;
  }
  // The check above guarantees another value, so redrawing can end. Each remaining value stays
  // equally likely if the draw is even: [0, 4) without 2 gives 0, 1 or 3.
  int value = random().RangeHalfOpen(minimum, maximum);
  while (value == excluded) value = random().RangeHalfOpen(minimum, maximum);
  return value;
}

// ---- input and reset -------------------------------------------------------------------

void MgrTool::DisableGestureInput(bool apply) {
  auto* gesture = world().FindObjectOfType<engine::GestureInput>();
  // The switch is touched only when its state would change, so repeated calls do nothing more.
  if (gesture && apply && gesture->enabled()) gesture->SetEnabled(false);
}

void MgrTool::EnableGestureInput(bool apply) {
  auto* gesture = world().FindObjectOfType<engine::GestureInput>();
  if (gesture && apply && !gesture->enabled()) gesture->SetEnabled(true);
}

// The lists are emptied before the routines stop, so a ShakeEntry destroyed along with its routine
// finds nothing left to remove. The new generation makes a TickRandomTimers pass that is under way
// return before it uses its index again.
void MgrTool::ResetTools() {
  shakeLists_.clear();
  timers_.clear();
  ++timerGeneration_;
  StopAllRoutines();
}

}  // namespace game
