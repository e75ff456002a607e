#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// What routines and delayed calls belong to (a Behaviour). The scheduler threads each runner's
/// routines into a list through these fields, so stopping one runner touches only its own, and
/// it needs nothing else from the runner but a name for error lines.
class RoutineRunner {
 public:
  /// Names the runner in the error line of a routine of its that throws.
  virtual std::string RoutineRunnerName() const = 0;

 protected:
  ~RoutineRunner() = default;
  bool hasRoutinesOrInvokes() const { return firstRoutine_ >= 0 || invokeCount_ > 0; }

 private:
  friend class Scheduler;

  std::int32_t firstRoutine_ = -1;  // the scheduler's list of this runner's routines
  std::int32_t invokeCount_ = 0;
};

}  // namespace engine
