/*
 * Plays sequences of timed segments, advanced once a frame by a system in the Animate phase. The
 * tween functions build segments out of begin, apply and end callbacks; Play queues them, and Tick
 * hands each live one to Advance, which carries leftover time from segment to segment. Ending a
 * tween only marks it dead, and Tick erases it after its loop, so callbacks may start or kill
 * tweens while the list is being walked.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

namespace tween {

TweenSegment Value(float from, float to, float duration, std::function<void(float)> set,
                   Ease ease) {
  TweenSegment s;
  s.duration = duration;
  s.ease = ease;
  // k can leave 0..1 with back and elastic curves: from 10 to 20 at k = 1.1 sets 21.
  s.apply = [from, to, set = std::move(set)](float k) { set(from + (to - from) * k); };
  return s;
}

// The start is read when the segment begins, not when it is made, so a move later in a sequence
// sets off from where the earlier ones ended. Each step rereads the position and changes one axis,
// leaving the others free for other tweens. Once the object is gone, both callbacks do nothing.
TweenSegment MoveBy(Object& object, Axis axis, float by, float duration, Ease ease) {
  auto start = std::make_shared<float>(0.0f);
  Ref<Object> target(&object);
  auto component = [axis](Vec3& v) -> float& {
    return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z;
  };
  TweenSegment s;
  s.duration = duration;
  s.ease = ease;
  s.begin = [start, target, component] {
    if (Object* o = target.get()) {
      Vec3 p = o->transform().localPosition();
      *start = component(p);
    }
  };
  s.apply = [start, target, component, by](float k) {
    if (Object* o = target.get()) {
      Vec3 p = o->transform().localPosition();
      component(p) = *start + by * k;
      o->transform().SetLocalPosition(p);
    }
  };
  return s;
}

TweenSegment Interval(float seconds) {
  TweenSegment s;
  s.duration = std::max(seconds, 0.0f);
  return s;
}

TweenSegment Call(std::function<void()> fn) {
  TweenSegment s;
  s.end = std::move(fn);
  return s;
}

}  // namespace tween

Tweens::Tweens(Runtime& runtime) : runtime_(runtime) {
  runtime.Provide<Tweens>(this);
  system_ = runtime.AddSystem(Phase::Animate, [this] { Tick(); });
}

Tweens::~Tweens() {
  runtime_.RemoveSystem(system_);
  // Withdraws the service only if it is still this one, so a replacement provided since then
  // stays.
  if (runtime_.Get<Tweens>() == this) runtime_.Provide<Tweens>(nullptr);
}

Tweens::Id Tweens::Play(TweenSegment segment, TweenOptions options) {
  std::vector<TweenSegment> one;
  one.push_back(std::move(segment));
  return Play(std::move(one), std::move(options));
}

Tweens::Id Tweens::Play(std::vector<TweenSegment> segments, TweenOptions options) {
  Running r;
  r.id = nextId_++;
  r.segments = std::move(segments);
  r.delay = std::max(options.delay, 0.0f);
  r.realTime = options.realTime;
  // Kept apart from the reference, because an empty reference alone could mean either no target or
  // a destroyed one.
  r.hasTarget = options.target != nullptr;
  r.target = options.target;
  r.onComplete = std::move(options.onComplete);
  (ticking_ ? added_ : running_).push_back(std::move(r));
  return nextId_ - 1;
}

// Also finds tweens still waiting in added_. A killed tween does not run its onComplete.
void Tweens::Kill(Id id) {
  for (auto* list : {&running_, &added_})
    for (Running& r : *list)
      if (r.id == id) r.dead = true;
}

void Tweens::KillTarget(const Object& target) {
  for (auto* list : {&running_, &added_})
    for (Running& r : *list)
      if (r.hasTarget && r.target.get() == &target) r.dead = true;
}

bool Tweens::IsPlaying(Id id) const {
  for (auto* list : {&running_, &added_})
    for (const Running& r : *list)
      if (r.id == id && !r.dead) return true;
  return false;
}

std::size_t Tweens::playing() const {
  std::size_t n = 0;
  for (auto* list : {&running_, &added_})
    for (const Running& r : *list) n += r.dead ? 0 : 1;
  return n;
}

void Tweens::Advance(Running& r, float dt) {
  if (r.hasTarget && !r.target) {
    r.dead = true;
    return;
  }
  if (r.delay > 0) {
    r.delay -= dt;
    if (r.delay > 0) return;
    // With a delay of 0.05 left and a frame of 0.08, delay becomes -0.03 and the first segment
    // gets 0.03.
    dt = -r.delay;  // what is left of this frame after the delay
    r.delay = 0;
  }
  while (!r.dead && r.index < r.segments.size()) {
    TweenSegment& s = r.segments[r.index];
    if (!r.begun) {
      r.begun = true;
      if (s.begin) s.begin();
    }
    const float left = s.duration - r.elapsed;
    // A zero-length segment has nothing left, so it skips this branch and its division and
    // finishes at once.
    if (dt < left) {
      r.elapsed += dt;
      if (s.apply) s.apply(Evaluate(s.ease, r.elapsed / s.duration));
      return;
    }
    // This segment ends within the frame; the rest of the frame goes to the next one.
    dt -= std::max(left, 0.0f);
    // Applies exactly 1 without asking the curve, so the segment lands on its end value however
    // long the frame was.
    if (s.apply) s.apply(1.0f);
    if (s.end) s.end();
    ++r.index;
    r.elapsed = 0;
    r.begun = false;
  }
  if (!r.dead) {
    // Marked before the callback, so IsPlaying is already false inside it.
    r.dead = true;
    if (r.onComplete) r.onComplete();
  }
}

void Tweens::Tick() {
  const float scaled = runtime_.time.deltaTime;
  const float real = runtime_.time.unscaledDeltaTime;
  ticking_ = true;
  // Callbacks may start tweens (they wait in added_, so this list never moves while we go)
  // or kill them (marked dead in place).
  for (std::size_t i = 0; i < running_.size(); ++i) {
    Running& r = running_[i];
    if (r.dead) continue;
    try {
      // A standard exception ends only the tween that threw; the rest still advance this frame.
      Advance(r, r.realTime ? real : scaled);
    } catch (const std::exception& e) {
      runtime_.log.Exception(e.what(), "in a tween");
      r.dead = true;
    }
  }
  ticking_ = false;
  std::erase_if(running_, [](const Running& r) { return r.dead; });
  // Tweens started during the loop join here and first advance on the next Tick.
  for (Running& r : added_) running_.push_back(std::move(r));
  added_.clear();
}

}  // namespace engine
