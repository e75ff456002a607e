#include "engine/routine/Scheduler.h"

#include <algorithm>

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

Poll<void> WaitFor(Scheduler& scheduler, RoutineHandle handle) {
  return {[&scheduler, handle] { return !scheduler.IsRunning(handle); }};
}

Scheduler::Scheduler(RoutineClock clock, RoutineErrorSink reportError)
    : time_(clock), reportError_(std::move(reportError)) {}

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
}

std::int32_t& Scheduler::RunnerHead(RoutineRunner* runner) {
  return runner ? runner->firstRoutine_ : engineRunnerHead_;
}

std::int32_t Scheduler::Allocate(Routine::Handle h, RoutineRunner* runner) {
  std::int32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::int32_t>(entries_.size());
    entries_.emplace_back();
    states_.emplace_back();
  }
  states_[slot] = SlotState{};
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
  ++live_;
  return slot;
}

bool Scheduler::Alive(std::int32_t slot, std::uint32_t generation) const {
  return slot >= 0 && static_cast<std::size_t>(slot) < entries_.size() && entries_[slot].handle &&
         entries_[slot].generation == generation && !entries_[slot].finishing;
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  return handle && Alive(handle.slot, handle.generation);
}

RoutineHandle Scheduler::Start(Routine routine, RoutineRunner* runner) {
  if (!routine.valid()) return {};
  const std::size_t mark = ready_.size();
  const std::int32_t slot = Allocate(routine.Release(), runner);
  const RoutineHandle handle{slot, entries_[slot].generation};
  Run(slot);
  Drain(mark);
  return handle;
}

void Scheduler::Run(std::int32_t slot) {
  const Routine::Handle h = entries_[slot].handle;
  SlotState& state = states_[slot];
  state.serial = 0;
  state.running = true;
  // Resuming may start routines and grow the tables: no reference survives this call.
  h.resume();
  Settle(slot, h);
}

void Scheduler::Settle(std::int32_t slot, Routine::Handle h) {
  SlotState& state = states_[slot];
  state.running = false;
  if (h.done()) {
    if (auto error = h.promise().error) LogRoutineError(entries_[slot], error);
    Finish(slot);
    return;
  }
  if (h.promise().stopRequested) {
    Finish(slot);
    return;
  }
  auto& p = h.promise();
  const WaitKind kind = std::exchange(p.request, WaitKind::None);
  switch (kind) {
    case WaitKind::None:  // a foreign awaiter: nothing of ours will wake it
      state.serial = 0;
      return;
    case WaitKind::Child:
      state.serial = 0;
      AwaitChild(slot, std::move(*p.requested.child));
      return;
    case WaitKind::Until: File(slot, h, kind, 0, p.requested.predicate); return;
    case WaitKind::Scaled:
    case WaitKind::Realtime: File(slot, h, kind, p.requested.seconds, nullptr); return;
    default: File(slot, h, kind, 0, nullptr); return;
  }
}

void Scheduler::Drain(std::size_t mark) {
  while (ready_.size() > mark) {
    Ready r = ready_.back();
    ready_.pop_back();
    if (Alive(r.slot, r.generation) && !OnStack(r.slot)) Run(r.slot);
  }
}

void Scheduler::LogRoutineError(const Entry& e, std::exception_ptr error) {
  std::string where = e.runner ? "in a routine on \"" + e.runner->RoutineRunnerName() + "\""
                               : "in an engine routine";
  reportError_(DescribeError(error), where);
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
  states_[slot] = SlotState{};
  // Destroying the frame runs the routine's local destructors, which may call back into us.
  handle.destroy();
  Entry& done = entries_[slot];
  done.handle = {};
  done.runner = nullptr;
  done.finishing = false;
  done.orphan = true;
  --live_;
  free_.push_back(slot);
  // A parent that still names this routine as its child is waiting for it.
  if (Alive(parent, parentGeneration) && entries_[parent].child == slot) {
    entries_[parent].child = -1;
    ready_.push_back({parent, parentGeneration});
  }
}

void Scheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  const std::size_t mark = ready_.size();
  if (OnStack(handle.slot)) {
    entries_[handle.slot].handle.promise().stopRequested = true;
    return;
  }
  Finish(handle.slot);
  Drain(mark);
}

void Scheduler::StopAll(RoutineRunner* runner) {
  const std::size_t mark = ready_.size();
  std::vector<Ready> owned;
  for (std::int32_t slot = RunnerHead(runner); slot >= 0; slot = entries_[slot].nextOfRunner)
    owned.push_back({slot, entries_[slot].generation});
  for (const Ready& r : owned) {
    if (!Alive(r.slot, r.generation)) continue;
    if (OnStack(r.slot)) {
      // It is on the stack: it ends when it next suspends. The runner may be gone by then,
      // so take it off the runner's list now.
      entries_[r.slot].handle.promise().stopRequested = true;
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

void Scheduler::File(std::int32_t slot, Routine::Handle h, WaitKind kind, double seconds,
                     const std::function<bool()>* predicate) {
  std::vector<Waiter>* list;
  std::int64_t armed = time_.frameCount;
  double until = 0;
  switch (kind) {
    case WaitKind::NextFrame:
    case WaitKind::Until: list = &frameWaiters_; break;
    case WaitKind::Scaled:
      until = time_.time + seconds;
      list = &frameWaiters_;
      break;
    case WaitKind::Realtime:
      until = time_.realtimeSinceStartup + seconds;
      list = &frameWaiters_;
      break;
    case WaitKind::Fixed:
      armed = time_.fixedStepCount;
      list = &fixedWaiters_;
      break;
    case WaitKind::EndOfFrame:
      // Awaited before this frame's end-of-frame pass: that pass resumes it.
      armed = inEndOfFrame_ ? time_.frameCount : time_.frameCount - 1;
      list = &endWaiters_;
      break;
    default: return;
  }
  const std::uint32_t serial = NextSerial();
  states_[slot].serial = serial;
  Waiter* w;
  if (slot == inPlaceSlot_ && list == tickingList_) {
    // The routine the pass just resumed waits on the same pass again: it takes back its own
    // place, which is still in cache, instead of growing the list for the next pass.
    w = inPlace_;
    inPlaceSlot_ = -1;
  } else {
    w = &list->emplace_back();
  }
  // Field by field into place: building the waiter on the stack and copying it stalls on
  // store forwarding.
  w->handle = h;
  w->slot = slot;
  w->serial = serial;
  w->armed = armed;
  if (kind == WaitKind::Until)
    w->predicate = predicate;
  else
    w->until = until;
  w->kind = kind;
}

void Scheduler::AwaitChild(std::int32_t parentSlot, Routine child) {
  RoutineRunner* runner = entries_[parentSlot].runner;
  const std::int32_t childSlot = Allocate(child.Release(), runner);
  Entry& parent = entries_[parentSlot];
  parent.child = childSlot;
  parent.childGeneration = entries_[childSlot].generation;
  Entry& c = entries_[childSlot];
  c.parent = parentSlot;
  c.parentGeneration = parent.generation;
  // Run by the Drain of whoever resumed the parent, once the parent has suspended.
  ready_.push_back({childSlot, c.generation});
}

bool Scheduler::PredicateHolds(const Waiter& w) {
  try {
    return w.predicate && (*w.predicate)();
  } catch (...) {
    LogRoutineError(entries_[w.slot], std::current_exception());
    return true;  // let the routine go on rather than poll a broken predicate forever
  }
}

template <WaitKind kPass>
void Scheduler::TickList(std::vector<Waiter>& list) {
  // Take the current waiters; whatever else suspends while we resume lands in `list` afresh.
  // Nothing but this loop grows or shrinks `scratch_`, so its storage stays put while we run.
  scratch_.swap(list);
  tickingList_ = &list;
  Waiter* const waiters = scratch_.data();
  Waiter* const end = waiters + scratch_.size();
  Waiter* keep = waiters;  // where the next waiter that stays goes
  const std::int64_t frame = time_.frameCount;
  const std::int64_t step = time_.fixedStepCount;
  // What this pass's own wait counts in: physics steps or frames.
  const std::int64_t tick = kPass == WaitKind::Fixed ? step : frame;
  const double now = time_.time + kTimeSlack;
  const double real = time_.realtimeSinceStartup + kTimeSlack;
  const std::size_t mark = ready_.size();
  for (Waiter* at = waiters; at != end; ++at) {
    Waiter& w = *at;
    // Most waits are decided from the waiter alone; the slot is looked at only when it is due.
    bool due;
    if (w.kind == kPass) [[likely]] {
      due = tick > w.armed;
    } else {
      switch (w.kind) {
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame: due = frame > w.armed; break;
        case WaitKind::Scaled: due = frame > w.armed && now >= w.until; break;
        case WaitKind::Realtime: due = frame > w.armed && real >= w.until; break;
        case WaitKind::Fixed: due = step > w.armed; break;
        case WaitKind::Until:
          if (!Current(w)) continue;
          resuming_ = -1;  // the predicate may stop the routine resumed last
          due = PredicateHolds(w);
          break;
        default: continue;
      }
    }
    if (!due) {
      if (keep != at) *keep = w;
      ++keep;
      continue;
    }
    if (!Current(w)) continue;  // stopped since
    // Its serial stays the slot's while it runs: no pass looks at a running routine's waiter,
    // and one that takes back its place keeps it. `w` itself stays as it is until the routine
    // is filed below (nothing else writes into this pass's list), so it is read again after.
    // `resuming_` is left naming it after the resume too, until the next resume or anything
    // else that can call us (a predicate, the slow path, the end of the pass) clears it:
    // nothing in between asks whether it runs.
    resuming_ = w.slot;
    w.handle.resume();
    const Routine::Handle h = w.handle;
    // The common loop `for (;;) { ...; co_await NextFrame(); }` resumed by its pass takes back
    // its own place in the list, decided here without leaving the loop. A routine that ended
    // has no request left, so the request alone rules that out. Nothing can be left to drain:
    // every call a routine makes into us drains what it queued before it returns.
    auto& p = h.promise();
    if (p.request == kPass && !p.stopRequested) [[likely]] {
      p.request = WaitKind::None;
      if (keep != at) *keep = w;
      keep->armed = tick;
      ++keep;
      continue;
    }
    resuming_ = -1;
    // Nothing that ran inside the resume could take this place: only this routine may, and it
    // is filed from here.
    const std::int32_t slot = w.slot;
    inPlaceSlot_ = slot;
    inPlace_ = keep;
    Settle(slot, h);
    // A child it started runs now; should it end at once, its parent may still take back
    // its place.
    if (ready_.size() > mark) Drain(mark);
    if (inPlaceSlot_ < 0) ++keep;  // it did
    inPlaceSlot_ = -1;
  }
  resuming_ = -1;
  tickingList_ = nullptr;
  inPlace_ = nullptr;
  scratch_.resize(static_cast<std::size_t>(keep - waiters));
  // The ones still waiting keep their order, ahead of the newly suspended.
  if (!list.empty()) scratch_.insert(scratch_.end(), list.begin(), list.end());
  list.swap(scratch_);
  scratch_.clear();
}

void Scheduler::TickFrame() {
  TickList<WaitKind::NextFrame>(frameWaiters_);

  // Delayed calls.
  tickingInvokes_ = true;
  const std::size_t invokeCount = invokes_.size();
  for (std::size_t i = 0; i < invokeCount; ++i) {
    Invocation* inv = invokes_[i].get();
    if (inv->cancelled || time_.frameCount <= inv->armedFrame || time_.time + kTimeSlack < inv->due)
      continue;
    if (inv->repeat) {
      inv->due += std::max(inv->interval, 0.0);
      inv->armedFrame = time_.frameCount;
    } else {
      inv->cancelled = true;
      if (inv->owner) --inv->owner->invokeCount_;
    }
    // Invocations are boxed and only compacted after this loop, so `inv` outlives its call.
    try {
      inv->fn();
    } catch (const std::exception& ex) {
      reportError_(ex.what(), "in a delayed call \"" + inv->name + "\"");
    } catch (...) {
      reportError_("unknown exception", "in a delayed call \"" + inv->name + "\"");
    }
  }
  tickingInvokes_ = false;
  std::erase_if(invokes_, [](const auto& inv) { return inv->cancelled; });
}

void Scheduler::TickFixed() { TickList<WaitKind::Fixed>(fixedWaiters_); }

void Scheduler::TickEndOfFrame() {
  inEndOfFrame_ = true;
  TickList<WaitKind::EndOfFrame>(endWaiters_);
  inEndOfFrame_ = false;
}

void Scheduler::AddInvoke(RoutineRunner* owner, std::string name, double delay, double interval,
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

void Scheduler::CancelInvokes(RoutineRunner* owner, const std::string* name) {
  if (owner && owner->invokeCount_ == 0) return;
  for (auto& inv : invokes_) {
    if (inv->cancelled || inv->owner != owner) continue;
    if (name && inv->name != *name) continue;
    inv->cancelled = true;
    if (owner) --owner->invokeCount_;
  }
  if (!tickingInvokes_) std::erase_if(invokes_, [](const auto& inv) { return inv->cancelled; });
}

bool Scheduler::IsInvoking(const RoutineRunner* owner, const std::string* name) const {
  if (owner && owner->invokeCount_ == 0) return false;
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& inv) {
    return !inv->cancelled && inv->owner == owner && (!name || inv->name == *name);
  });
}

}  // namespace engine
