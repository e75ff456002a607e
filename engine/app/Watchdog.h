#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace engine {

/// Ends the process when a run stops getting on: if Pet() has not been called for `seconds` of
/// wall time (a loop that never ends inside a frame, or frames far slower than they should be),
/// it writes its line, the simulated seconds last reported and the stack to stderr and exits
/// with kExitCode. Only the kernel's timer looks at the wall clock, so the run itself stays
/// deterministic. One at a time in a process: it takes SIGALRM while it lives.
class Watchdog {
 public:
  static constexpr int kExitCode = 124;

  Watchdog(double seconds, std::string line);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  /// False when the timer could not be made (the run then goes on unwatched).
  bool armed() const { return armed_; }
  /// Starts the wait again; `simulatedSeconds` is what the line reports should it expire.
  void Pet(std::int64_t simulatedSeconds);

  /// The signal handler's part (public only for it): write the report and leave.
  [[noreturn]] void Expire() const;

 private:
  std::string line_;
  double seconds_;
  volatile std::int64_t progress_ = 0;
  timer_t timer_{};
  bool armed_ = false;
};

}  // namespace engine
