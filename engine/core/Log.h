#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Assert, Exception };

const char* LogTypeName(LogType type);

/// The engine log. Messages are UTF-8 and may carry rich-text colour tags
/// ("<color=#ff0000>...</color>"); sinks decide how to show them.
///
/// `enabled` is the global switch: while it is off, subscribers and the terminal see nothing.
/// Taps see every message regardless, because the trace must record errors even in release runs.
class Log {
 public:
  /// (message, stack trace or empty, type)
  using Handler = std::function<void(const std::string&, const std::string&, LogType)>;
  using HandlerId = std::uint32_t;

  Log();

  void Info(std::string_view message) { Write(LogType::Log, message); }
  void Warning(std::string_view message) { Write(LogType::Warning, message); }
  void Error(std::string_view message) { Write(LogType::Error, message); }
  void Exception(std::string_view message, std::string_view stackTrace = {}) {
    Write(LogType::Exception, message, stackTrace);
  }
  void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }

  /// Receives messages while the log is enabled (the debug console, the test harness).
  HandlerId Subscribe(Handler handler);
  /// Receives every message, also while the log is switched off (the trace).
  HandlerId Tap(Handler handler);
  void Unsubscribe(HandlerId id);

  /// Writes enabled messages to stderr: colour tags become ANSI colours on a terminal and are
  /// stripped elsewhere. On by default.
  void SetTerminalOutput(bool on) { terminal_ = on; }

 private:
  struct Entry {
    HandlerId id;
    Handler handler;
    bool always;
  };
  std::vector<Entry> handlers_;
  HandlerId nextId_ = 1;
  bool enabled_ = true;
  bool terminal_ = true;
  bool colourTerminal_;
  int depth_ = 0;
};

/// Removes the rich-text tags the engine understands (color, b, i, size), keeping the text.
std::string StripRichText(std::string_view text);
/// Turns colour tags into 24-bit ANSI escapes and drops the other tags.
std::string RichTextToAnsi(std::string_view text);

}  // namespace engine
