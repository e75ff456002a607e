/*
 * Plays the states of an AnimatorController on an object and its children. Enter makes a state
 * current, resolves the target of each track and poses time 0; each Tick then goes through
 * Advance, which moves the clock, fires the events passed and poses the result. A state that ends
 * hands its unused time to its next state, or stays finished until another is entered. Events and
 * property setters run outside code that can change the state midway, so Advance and FireEvents
 * compare state_ with the one they began with.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

namespace {
// Highest pass index whose events fire in one step; indexes start at 0, so a huge step runs 65
// passes at most.
constexpr int kMaxPassesPerFrame = 64;
constexpr int kMaxChainedStates = 8;
}  // namespace

void Animator::Fields(FieldVisitor& v) {
  v("controller", controllerName);
  v("unscaledTime", unscaledTime);
  v("speed", speed);
}

void Animator::Awake() {
  system_ = runtime().Get<AnimationSystem>();
  if (!system_) {
    log().Warning("Animator on \"" + object().name() +
                  "\" has no AnimationSystem to run it; it stays still");
    return;
  }
  // A controller handed over in code before this point wins over the name.
  if (!controller_ && !controllerName.empty()) controller_ = system_->Controller(controllerName);
}

void Animator::OnEnable() {
  if (system_ && !registered_) {
    system_->Add(this);
    registered_ = true;
  }
  // A clip that switches this object off and on again (while posing) keeps its place; starting
  // over from there would switch it again, without end.
  if (controller_ && !posing_) Enter(controller_->Default());
}

// The state and clock are left as they are; it is OnEnable that starts over from the default
// state.
void Animator::OnDisable() {
  if (system_ && registered_) system_->Remove(this);
  registered_ = false;
}

void Animator::OnDestroy() { OnDisable(); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // state_ points into the controller just released, so it must not outlive it.
  state_ = nullptr;
  targets_.clear();
  // If the object is not live yet, OnEnable enters the default state instead.
  if (controller_ && live()) Enter(controller_->Default());
}

bool Animator::Play(std::string_view stateName) {
  const AnimatorStateData* s = controller_ ? controller_->Find(stateName) : nullptr;
  if (!s) {
    log().Warning("Animator on \"" + object().name() + "\" has no state \"" +
                  std::string(stateName) + "\"");
    return false;
  }
  Enter(s);
  return true;
}

std::string_view Animator::currentState() const {
  return state_ ? std::string_view(state_->name) : std::string_view();
}

void Animator::Enter(const AnimatorStateData* state) {
  state_ = state;
  time_ = 0;
  finished_ = false;
  fresh_ = true;
  targets_.clear();
  if (!state_) return;
  for (const PropertyTrack& track : state_->tracks) {
    Object* target = &object();
    if (!track.path.empty()) {
      Transform* t = transform().Find(track.path);
      target = t ? &t->object() : nullptr;
      if (!target)
        WarnOnce("Animator on \"" + object().name() + "\": no child \"" + track.path + "\"");
    }
    // A missing child still gets an empty entry: targets_ and the state's tracks are matched by
    // index.
    targets_.emplace_back(target);
  }
  Pose(0);
}

void Animator::Tick(float scaledDelta, float unscaledDelta) {
  Advance(unscaledTime ? unscaledDelta : scaledDelta, 0);
}

void Animator::Advance(float seconds, int chained) {
  if (!state_ || finished_) return;
  const float rate = ClampClipSpeed(speed * state_->speed);
  const float delta = seconds * rate;
  const float length = state_->length;
  const float prev = time_;
  if (state_->loop && length > 0) {
    // Counted from the pass the clock is in, and the clock kept within one pass: a long play,
    // a tiny length or a huge step never overflow the pass count or lose the clock's precision.
    const double span = length;
    // With length 1, clock 0.9 and delta 0.3, from is 0.9, to is 1.2 and last is 1. Pass 0 covers
    // (0.9, 1], pass 1 covers -0.1 to 0.2, and the clock ends at 0.2. A step that lands below zero
    // gives last = -1, so no events fire.
    const double from = prev - std::floor(prev / span) * span;
    const double to = from + delta;
    const auto last = static_cast<std::int64_t>(
        std::clamp(std::floor(to / span), -1.0, double{kMaxPassesPerFrame}));
    double wrapped = std::fmod(to, span);
    if (wrapped < 0) wrapped += span;
    time_ = static_cast<float>(wrapped);
    const AnimatorStateData* playing = state_;
    for (std::int64_t pass = 0; pass <= last && state_ == playing; ++pass) {
      const double start = static_cast<double>(pass) * span;
      FireEvents(static_cast<float>(from - start), static_cast<float>(std::min(to - start, span)));
    }
    // Narrowing to float can round the clock up to the full length; fmod brings that back to 0.
    if (state_ == playing) Pose(std::fmod(time_, length));
    return;
  }
  // States that play once come here, and so does a looping state of no length, which ends on its
  // first step.
  time_ += delta;
  const bool ends = time_ >= length;
  const AnimatorStateData* playing = state_;
  FireEvents(prev, std::min(time_, length));
  // Entering the other state has already posed it; posing on would use the old time.
  if (state_ != playing) return;  // an event played another state
  if (!ends) {
    Pose(time_);
    return;
  }
  Pose(length);
  if (!state_->next.empty() && controller_) {
    // What is left of this frame, in seconds, goes to the next state at its own speed. States
    // of no length that lead round in a ring stop after a few hops a frame.
    const float leftover = rate > 0 ? (time_ - length) / rate : 0;
    // An unknown name gives null, and Advance then does nothing until another state is entered.
    Enter(controller_->Find(state_->next));
    if (leftover > 0 && chained < kMaxChainedStates) Advance(leftover, chained + 1);
    return;
  }
  finished_ = true;
}

void Animator::FireEvents(float from, float to) {
  // Due in (from, to], and at time 0 on the first step of the state.
  const bool fresh = fresh_;
  fresh_ = false;
  if (!system_) return;
  const AnimatorStateData* playing = state_;
  for (const ClipEvent& e : playing->events) {
    if (state_->loop && e.time >= state_->length) continue;  // the next pass's start
    // A negative from means the pass began within this step, so an event at time 0 is due.
    if (!((fresh || from < 0) ? e.time >= from : e.time > from) || e.time > to) continue;
    if (system_->operations().Send(object(), e.function, e.argument) == 0)
      WarnOnce("Animator on \"" + object().name() + "\": no behaviour handles the event \"" +
               e.function + "\"");
    if (state_ != playing) return;  // the event changed the state; its list may be gone
  }
}

void Animator::Pose(float time) {
  // Only the outermost call clears the flag; a pose nested inside a setter must not lift the guard
  // that OnEnable checks.
  const bool outer = !posing_;
  posing_ = true;
  PoseTracks(time);
  if (outer) posing_ = false;
}

void Animator::PoseTracks(float time) {
  for (std::size_t i = 0; i < state_->tracks.size() && i < targets_.size(); ++i) {
    Object* target = targets_[i].get();
    if (!target) continue;
    const PropertyTrack& track = state_->tracks[i];
    if (!track.keys.empty()) SetProperty(*target, track, SampleKeys(track.keys, time), {});
    if (!track.frames.empty()) {
      // The last listed frame not later than time wins, so frames must be in time order; before
      // the first key, the first frame shows.
      const FrameKey* shown = &track.frames.front();
      for (const FrameKey& f : track.frames)
        if (f.time <= time) shown = &f;
      SetProperty(*target, track, 0, shown->sprite);
    }
  }
}

// Built-in names are matched before registered ones, and transform and active values are written
// only when they differ.
void Animator::SetProperty(Object& target, const PropertyTrack& track, float value,
                           std::string_view text) {
  const std::string& p = track.property;
  Transform& t = target.transform();
  if (p.starts_with("position.")) {
    Vec3 v = t.localPosition();
    if (p == "position.x")
      v.x = value;
    else if (p == "position.y")
      v.y = value;
    else if (p == "position.z")
      v.z = value;
    if (!(v == t.localPosition())) t.SetLocalPosition(v);
    return;
  }
  if (p == "rotation") {
    if (t.localRotation() != value) t.SetLocalRotation(value);
    return;
  }
  if (p == "scale" || p == "scale.x" || p == "scale.y") {
    Vec3 s = t.localScale();
    // Plain "scale" drives both x and y; z keeps its value.
    if (p != "scale.y") s.x = value;
    if (p != "scale.x") s.y = value;
    if (!(s == t.localScale())) t.SetLocalScale(s);
    return;
  }
  if (p == "active") {
    const bool on = value > 0.5f;
    if (target.activeSelf() != on) target.SetActive(on);
    return;
  }
  if (const PropertySetter* setter = system_ ? system_->FindProperty(p) : nullptr) {
    (*setter)(target, value, text);
    return;
  }
  WarnOnce("Animator on \"" + object().name() + "\": nothing can animate \"" + p + "\"");
}

void Animator::WarnOnce(const std::string& message) {
  if (warned_.insert(message).second) log().Warning(message);
}

}  // namespace engine
