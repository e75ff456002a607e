#include "engine/routine/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Accumulated float frame times land a hair short of exact sums; a wait of 1 s at 60 fps must
// still end on frame 60.
constexpr double kTimeSlack = 1e-5;

std::string DescribeError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

namespace detail {
void Suspend(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate) {
  auto& p = h.promise();
  p.scheduler->Suspend(p.slot, kind, seconds, std::move(predicate));
}
}  // namespace detail

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  auto& p = parent.promise();
  p.scheduler->AwaitChild(p.slot, std::move(child));
  return true;
}

Poll<void> WaitFor(Scheduler& scheduler, RoutineHandle handle) {
  return {[&scheduler, handle] { return !scheduler.IsRunning(handle); }};
}

Scheduler::Scheduler(Time& time, Log& log) : time_(time), log_(log) {}

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
}

std::int32_t& Scheduler::RunnerHead(Behaviour* runner) {
  return runner ? runner->firstRoutine_ : engineRunnerHead_;
}

std::int32_t Scheduler::Allocate(Routine::Handle h, Behaviour* runner) {
  std::int32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::int32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e = Entry{};
  e.handle = h;
  e.runner = runner;
  e.generation = nextGeneration_++;
  if (nextGeneration_ == 0) nextGeneration_ = 1;
  std::int32_t& head = RunnerHead(runner);
  e.nextOfRunner = head;
  if (head >= 0) entries_[head].prevOfRunner = slot;
  head = slot;
  h.promise().scheduler = this;
  h.promise().slot = slot;
  ++live_;
  return slot;
}

bool Scheduler::Alive(std::int32_t slot, std::uint32_t generation) const {
  return slot >= 0 && static_cast<std::size_t>(slot) < entries_.size() &&
         entries_[slot].handle && entries_[slot].generation == generation &&
         !entries_[slot].finishing;
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  return handle && Alive(handle.slot, handle.generation);
}

RoutineHandle Scheduler::Start(Routine routine, Behaviour* runner) {
  if (!routine.valid()) return {};
  const std::size_t mark = ready_.size();
  const std::int32_t slot = Allocate(routine.Release(), runner);
  const RoutineHandle handle{slot, entries_[slot].generation};
  Run(slot);
  Drain(mark);
  return handle;
}

void Scheduler::RunAndDrain(std::int32_t slot) {
  const std::size_t mark = ready_.size();
  Run(slot);
  Drain(mark);
}

void Scheduler::Run(std::int32_t slot) {
  {
    Entry& e = entries_[slot];
    e.wait = WaitKind::None;
    e.predicate = nullptr;
    e.running = true;
  }
  // Resuming may start routines and grow `entries_`: no reference survives this call.
  entries_[slot].handle.resume();
  AfterResume(slot);
}

void Scheduler::AfterResume(std::int32_t slot) {
  Entry& e = entries_[slot];
  e.running = false;
  if (e.handle.done()) {
    if (auto error = e.handle.promise().error) LogRoutineError(e, error);
    Finish(slot);
  } else if (e.stopRequested) {
    Finish(slot);
  }
}

void Scheduler::Drain(std::size_t mark) {
  while (ready_.size() > mark) {
    Ready r = ready_.back();
    ready_.pop_back();
    if (Alive(r.slot, r.generation) && !entries_[r.slot].running) Run(r.slot);
  }
}

void Scheduler::LogRoutineError(const Entry& e, std::exception_ptr error) {
  std::string where = e.runner ? "in a routine on \"" + e.runner->object().name() + "\""
                               : "in an engine routine";
  log_.Exception(DescribeError(error), where);
}

void Scheduler::Finish(std::int32_t slot) {
  if (entries_[slot].finishing) return;
  entries_[slot].finishing = true;
  // The child a stopped routine was waiting for goes with it.
  {
    Entry& e = entries_[slot];
    if (e.child >= 0 && Alive(e.child, e.childGeneration)) {
      entries_[e.child].parent = -1;
      Stop({e.child, e.childGeneration});
    }
  }
  Unlink(slot);
  Entry& e = entries_[slot];
  const std::int32_t parent = e.parent;
  const std::uint32_t parentGeneration = e.parentGeneration;
  Routine::Handle handle = e.handle;
  e.predicate = nullptr;
  // Destroying the frame runs the routine's local destructors, which may call back into us.
  handle.destroy();
  Entry& done = entries_[slot];
  done.handle = {};
  done.runner = nullptr;
  done.finishing = false;
  done.orphan = true;
  --live_;
  free_.push_back(slot);
  if (Alive(parent, parentGeneration) && entries_[parent].wait == WaitKind::Child) {
    entries_[parent].child = -1;
    ready_.push_back({parent, parentGeneration});
  }
}

void Scheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  const std::size_t mark = ready_.size();
  Entry& e = entries_[handle.slot];
  if (e.running) {
    e.stopRequested = true;
    return;
  }
  Finish(handle.slot);
  Drain(mark);
}

void Scheduler::StopAll(Behaviour* runner) {
  const std::size_t mark = ready_.size();
  std::vector<Ready> owned;
  for (std::int32_t slot = RunnerHead(runner); slot >= 0; slot = entries_[slot].nextOfRunner)
    owned.push_back({slot, entries_[slot].generation});
  for (const Ready& r : owned) {
    if (!Alive(r.slot, r.generation)) continue;
    Entry& e = entries_[r.slot];
    if (e.running) {
      // It is on the stack: it ends when it next suspends. The runner may be gone by then,
      // so take it off the runner's list now.
      e.stopRequested = true;
      Unlink(r.slot);
    } else {
      Finish(r.slot);
    }
  }
  Drain(mark);
}

void Scheduler::Unlink(std::int32_t slot) {
  Entry& e = entries_[slot];
  if (e.orphan) return;
  if (e.prevOfRunner >= 0)
    entries_[e.prevOfRunner].nextOfRunner = e.nextOfRunner;
  else
    RunnerHead(e.runner) = e.nextOfRunner;
  if (e.nextOfRunner >= 0) entries_[e.nextOfRunner].prevOfRunner = e.prevOfRunner;
  e.prevOfRunner = e.nextOfRunner = -1;
  e.orphan = true;
}

void Scheduler::Suspend(std::int32_t slot, WaitKind kind, double seconds,
                        std::function<bool()> predicate) {
  Entry& e = entries_[slot];
  e.wait = kind;
  e.predicate = std::move(predicate);
  switch (kind) {
    case WaitKind::Scaled:
      e.until = time_.time + seconds;
      e.armed = time_.frameCount;
      break;
    case WaitKind::Realtime:
      e.until = time_.realtimeSinceStartup + seconds;
      e.armed = time_.frameCount;
      break;
    case WaitKind::Fixed:
      e.armed = time_.fixedStepCount;
      break;
    case WaitKind::EndOfFrame:
      e.armed = inEndOfFrame_ ? time_.frameCount : time_.frameCount - 1;
      break;
    default:
      e.armed = time_.frameCount;
      break;
  }
}

void Scheduler::AwaitChild(std::int32_t parentSlot, Routine child) {
  Behaviour* runner = entries_[parentSlot].runner;
  const std::int32_t childSlot = Allocate(child.Release(), runner);
  Entry& parent = entries_[parentSlot];
  parent.wait = WaitKind::Child;
  parent.child = childSlot;
  parent.childGeneration = entries_[childSlot].generation;
  Entry& c = entries_[childSlot];
  c.parent = parentSlot;
  c.parentGeneration = parent.generation;
  // Run by the Drain of whoever resumed the parent, once the parent has suspended.
  ready_.push_back({childSlot, c.generation});
}

bool Scheduler::IsDue(const Entry& e) {
  switch (e.wait) {
    case WaitKind::NextFrame: return time_.frameCount > e.armed;
    case WaitKind::Scaled:
      return time_.frameCount > e.armed && time_.time + kTimeSlack >= e.until;
    case WaitKind::Realtime:
      return time_.frameCount > e.armed && time_.realtimeSinceStartup + kTimeSlack >= e.until;
    case WaitKind::Until: {
      try {
        return e.predicate && e.predicate();
      } catch (...) {
        LogRoutineError(e, std::current_exception());
        return true;  // let the routine go on rather than poll a broken predicate forever
      }
    }
    default: return false;
  }
}

void Scheduler::TickFrame() {
  const std::size_t mark = ready_.size();
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const auto slot = static_cast<std::int32_t>(i);
    Entry& e = entries_[slot];
    if (!e.handle || e.running || e.finishing) continue;
    if (e.wait == WaitKind::None || e.wait == WaitKind::Fixed || e.wait == WaitKind::EndOfFrame ||
        e.wait == WaitKind::Child)
      continue;
    if (IsDue(e)) RunAndDrain(slot);
  }
  Drain(mark);

  // Delayed calls.
  tickingInvokes_ = true;
  const std::size_t invokeCount = invokes_.size();
  for (std::size_t i = 0; i < invokeCount; ++i) {
    Invocation* inv = invokes_[i].get();
    if (inv->cancelled || time_.frameCount <= inv->armedFrame ||
        time_.time + kTimeSlack < inv->due)
      continue;
    if (inv->repeat) {
      inv->due += std::max(inv->interval, 0.0);
      inv->armedFrame = time_.frameCount;
    } else {
      inv->cancelled = true;
      if (inv->owner) --inv->owner->invokeCount_;
    }
    // Keep the callable alive even if the call cancels and a later compaction frees it.
    auto fn = inv->fn;
    try {
      fn();
    } catch (const std::exception& ex) {
      log_.Exception(ex.what(), "in a delayed call \"" + inv->name + "\"");
    } catch (...) {
      log_.Exception("unknown exception", "in a delayed call \"" + inv->name + "\"");
    }
  }
  tickingInvokes_ = false;
  std::erase_if(invokes_, [](const auto& inv) { return inv->cancelled; });
}

void Scheduler::TickFixed() {
  const std::size_t mark = ready_.size();
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.handle || e.running || e.finishing || e.wait != WaitKind::Fixed) continue;
    if (time_.fixedStepCount > e.armed) RunAndDrain(static_cast<std::int32_t>(i));
  }
  Drain(mark);
}

void Scheduler::TickEndOfFrame() {
  inEndOfFrame_ = true;
  const std::size_t mark = ready_.size();
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.handle || e.running || e.finishing || e.wait != WaitKind::EndOfFrame) continue;
    if (time_.frameCount > e.armed) RunAndDrain(static_cast<std::int32_t>(i));
  }
  Drain(mark);
  inEndOfFrame_ = false;
}

void Scheduler::AddInvoke(Behaviour* owner, std::string name, double delay, double interval,
                          bool repeat, std::function<void()> fn) {
  auto inv = std::make_unique<Invocation>();
  inv->owner = owner;
  inv->name = std::move(name);
  inv->due = time_.time + std::max(delay, 0.0);
  inv->interval = interval;
  inv->repeat = repeat;
  inv->armedFrame = time_.frameCount;
  inv->fn = std::move(fn);
  if (owner) ++owner->invokeCount_;
  invokes_.push_back(std::move(inv));
}

void Scheduler::CancelInvokes(Behaviour* owner, const std::string* name) {
  if (owner && owner->invokeCount_ == 0) return;
  for (auto& inv : invokes_) {
    if (inv->cancelled || inv->owner != owner) continue;
    if (name && inv->name != *name) continue;
    inv->cancelled = true;
    if (owner) --owner->invokeCount_;
  }
  if (!tickingInvokes_) std::erase_if(invokes_, [](const auto& inv) { return inv->cancelled; });
}

bool Scheduler::IsInvoking(const Behaviour* owner, const std::string* name) const {
  if (owner && owner->invokeCount_ == 0) return false;
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& inv) {
    return !inv->cancelled && inv->owner == owner && (!name || inv->name == *name);
  });
}

}  // namespace engine
