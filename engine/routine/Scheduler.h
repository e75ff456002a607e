#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

/// The clocks a scheduler reads, as live references into the run's clocks (the main loop writes
/// them; routine sits below core, so it does not know the run's Time).
struct RoutineClock {
  const double& time;  // scaled seconds
  const double& realtimeSinceStartup;
  const std::int64_t& frameCount;
  const std::int64_t& fixedStepCount;
};

/// Told of a routine or delayed call that threw: what was thrown and where it ran.
using RoutineErrorSink = std::function<void(const std::string& what, const std::string& where)>;

/// Runs every routine and delayed call of a runtime from the main loop.
///
/// The scheduler stays flat: a routine is only ever resumed from here, and a child routine that
/// ends wakes its parent through a run queue instead of resuming it from inside the child, so
/// long chains of awaits never deepen the stack.
class Scheduler {
 public:
  Scheduler(RoutineClock clock, RoutineErrorSink reportError);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Runs `routine` at once up to its first wait. `runner` may be null for engine-owned routines.
  RoutineHandle Start(Routine routine, RoutineRunner* runner);
  /// Ends a routine (and the child it waits for); its locals are destroyed. A routine that stops
  /// itself ends at its next wait.
  void Stop(RoutineHandle handle);
  void StopAll(RoutineRunner* runner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t routineCount() const { return live_; }

  /// The routine pass after Update: frames, scaled and real-time waits, predicates, delayed calls.
  void TickFrame();
  /// After each physics step.
  void TickFixed();
  void TickEndOfFrame();

  void AddInvoke(RoutineRunner* owner, std::string name, double delay, double interval, bool repeat,
                 std::function<void()> fn);
  /// Cancels the owner's delayed calls: all of them, or those of one name.
  void CancelInvokes(RoutineRunner* owner, const std::string* name = nullptr);
  bool IsInvoking(const RoutineRunner* owner, const std::string* name = nullptr) const;

 private:
  /// The cold part of a routine: who owns it and how it links to others, touched when it starts,
  /// stops, ends or hands over to a child, not when it resumes.
  struct Entry {
    Routine::Handle handle;
    RoutineRunner* runner = nullptr;
    std::uint32_t generation = 0;
    bool finishing = false;
    bool orphan = false;       // off its runner's list
    std::int32_t parent = -1;  // a routine waiting for this one as its child
    std::uint32_t parentGeneration = 0;
    std::int32_t child = -1;
    std::uint32_t childGeneration = 0;
    std::int32_t prevOfRunner = -1, nextOfRunner = -1;
  };
  /// The part a pass reads and writes on every resume, dense so ten thousand fit in L1/L2.
  struct SlotState {
    /// Names the current suspension, unique in the run; 0 while waiting for a child or finished.
    /// A waiter whose serial differs is stale (its routine was stopped since).
    std::uint32_t serial = 0;
    bool running = false;  // resumed by Run (a start or a handoff), not by a pass
  };
  struct Ready {
    std::int32_t slot;
    std::uint32_t generation;
  };
  /// One suspended routine in the list of the pass that will check it. It carries everything a
  /// due routine needs to be resumed, so a pass walks this list and the slot states only.
  struct Waiter {
    Routine::Handle handle;
    std::int32_t slot;
    std::uint32_t serial;
    std::int64_t armed;  // the frame (or fixed step) of suspension
    union {
      double until;                            // for timed waits
      const std::function<bool()>* predicate;  // WaitUntil's, owned by its awaiter
    };
    WaitKind kind;
  };
  struct Invocation {
    RoutineRunner* owner;
    std::string name;
    double due;
    double interval;
    bool repeat;
    bool cancelled = false;
    std::int64_t armedFrame;
    std::function<void()> fn;
  };

  std::int32_t Allocate(Routine::Handle h, RoutineRunner* runner);
  /// Resumes one routine and files what it asked for; whatever it queued is left for the
  /// caller's Drain, which keeps handoffs between parents and children in a loop instead of on
  /// the stack.
  void Run(std::int32_t slot);
  /// After a resume: ends the routine when it is done or was stopped, else files its request.
  void Settle(std::int32_t slot, Routine::Handle h);
  void File(std::int32_t slot, Routine::Handle h, WaitKind kind, double seconds,
            const std::function<bool()>* predicate);
  /// Starts `child` for the routine in `parentSlot`, which then waits for it.
  void AwaitChild(std::int32_t parentSlot, Routine child);
  void Finish(std::int32_t slot);
  void Unlink(std::int32_t slot);
  void Drain(std::size_t mark);
  bool Alive(std::int32_t slot, std::uint32_t generation) const;
  bool Current(const Waiter& w) const { return states_[w.slot].serial == w.serial; }
  /// Resumed and not yet suspended again: stopping it must wait until it suspends.
  bool OnStack(std::int32_t slot) const { return states_[slot].running || slot == resuming_; }
  std::uint32_t NextSerial() {
    if (++nextSerial_ == 0) nextSerial_ = 1;
    return nextSerial_;
  }
  bool PredicateHolds(const Waiter& w);
  /// Resumes the due waiters of one pass; `kPass` is the wait that pass re-arms in place.
  template <WaitKind kPass>
  void TickList(std::vector<Waiter>& list);
  void LogRoutineError(const Entry& e, std::exception_ptr error);
  std::int32_t& RunnerHead(RoutineRunner* runner);

  RoutineClock time_;
  RoutineErrorSink reportError_;
  std::vector<Entry> entries_;
  std::vector<SlotState> states_;  // by slot, beside entries_
  std::vector<std::int32_t> free_;
  std::vector<Ready> ready_;
  std::vector<Waiter> frameWaiters_, fixedWaiters_, endWaiters_;
  std::vector<Waiter> scratch_;  // the waiters of the pass being ticked
  std::vector<Waiter>* tickingList_ = nullptr;
  std::int32_t inPlaceSlot_ = -1;       // the routine that pass is resuming
  Waiter* inPlace_ = nullptr;           // where it may take back its place in `scratch_`
  std::int32_t resuming_ = -1;          // the routine a pass has resumed, while it runs
  std::int32_t engineRunnerHead_ = -1;  // routines without a runner
  std::size_t live_ = 0;
  bool inEndOfFrame_ = false;
  std::uint32_t nextGeneration_ = 1;
  std::uint32_t nextSerial_ = 1;

  std::vector<std::unique_ptr<Invocation>> invokes_;
  bool tickingInvokes_ = false;
};

}  // namespace engine
