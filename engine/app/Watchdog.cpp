/*
 * Arms a one-shot POSIX timer that each Pet() restarts; if it runs out, SIGALRM reaches OnAlarm,
 * which finds the watchdog in the signal's value and calls Expire() to report and end the process.
 * Expire() runs inside the signal handler, so its text goes out through raw write() calls.
 */
#include "engine/app/Watchdog.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define REX_SANITIZER_STACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define REX_SANITIZER_STACK 1
#endif
#endif
#ifdef REX_SANITIZER_STACK
#include <sanitizer/common_interface_defs.h>
#endif

namespace engine {

namespace {

// write() may take only part of the text, so the rest is sent again; an error ends the attempt, as
// there is nowhere left to report it.
void WriteAll(const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDERR_FILENO, text, size);
    if (n <= 0) return;
    text += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Only async-signal-safe calls from here on: no allocation, no stdio.
void WriteNumber(std::int64_t value) {
  // Digits fill the buffer from its end: 120 puts '0', '2', '1' at indexes 23, 22, 21, and output
  // starts at 21. Negative values print as 0.
  char digits[24];
  std::size_t n = 0;
  std::uint64_t v = value < 0 ? 0 : static_cast<std::uint64_t>(value);
  do {
    digits[sizeof digits - 1 - n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0 && n < sizeof digits);
  WriteAll(digits + sizeof digits - n, n);
}

// The timer's value carries the watchdog, so the handler needs no state of its own.
void OnAlarm(int signal, siginfo_t* info, void* /*context*/) {
  // An alarm from any other source falls through to the default action, which ends the process.
  if (info && info->si_code == SI_TIMER && info->si_value.sival_ptr)
    static_cast<const Watchdog*>(info->si_value.sival_ptr)->Expire();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// 2.5 becomes 2 s and 500000000 ns.
timespec ToTimespec(double seconds) {
  timespec t{};
  t.tv_sec = static_cast<time_t>(seconds);
  t.tv_nsec = static_cast<long>((seconds - std::floor(seconds)) * 1e9);
  return t;
}

}  // namespace

// Zero or negative seconds become 1, because a zero timer value would disarm the timer instead of
// starting it.
Watchdog::Watchdog(double seconds, std::string line)
    : line_(std::move(line)), seconds_(seconds > 0 ? seconds : 1) {
  // Loads the unwinder now: the first backtrace() may allocate, which a handler must not.
  void* frames[1];
  ::backtrace(frames, 1);
  struct sigaction action {};
  action.sa_sigaction = OnAlarm;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  if (::sigaction(SIGALRM, &action, nullptr) != 0) return;
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGALRM;
  event.sigev_value.sival_ptr = this;
  if (::timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) return;
  armed_ = true;
  Pet(0);
}

Watchdog::~Watchdog() {
  // The timer goes before the handler, or a late expiry would meet the default action and kill the
  // process.
  if (armed_) ::timer_delete(timer_);
  ::signal(SIGALRM, SIG_DFL);
}

void Watchdog::Pet(std::int64_t simulatedSeconds) {
  // Stored before the timer restarts, so a report carries the latest value; volatile because the
  // handler reads it.
  progress_ = simulatedSeconds;
  if (!armed_) return;
  itimerspec when{};
  when.it_value = ToTimespec(seconds_);
  ::timer_settime(timer_, 0, &when, nullptr);
}

void Watchdog::Expire() const {
  WriteAll(line_.data(), line_.size());
  // The lengths are byte counts of the literals and must change with them.
  WriteAll(" (after ", 8);
  WriteNumber(progress_);
  WriteAll(" s simulated)\n", 14);
#ifdef REX_SANITIZER_STACK
  __sanitizer_print_stack_trace();
#else
  void* frames[64];
  ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), STDERR_FILENO);
#endif
  ::_exit(kExitCode);
}

}  // namespace engine
