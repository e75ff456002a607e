#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The bounds every reader of a run's input from outside keeps to: the --size option, touch
/// scripts and recordings. A value past them makes the file (or the option) broken; it never
/// becomes a number to convert or a size to allocate.
struct InputLimits {
  /// Screen sides in pixels, for --size, a script's "screen" and a recording's screen alike.
  static constexpr int kMinScreenSide = 16;
  static constexpr int kMaxScreenSide = 16384;
  /// Finger numbers: 0 is the mouse; touches count up from 1 and reuse free numbers.
  static constexpr int kMaxFinger = 1000;
  /// A touch script is a few hundred touches at most.
  static constexpr std::size_t kMaxScriptBytes = 4u << 20;
  /// A dragged finger records about 4 KiB a second: this is hours of play.
  static constexpr std::size_t kMaxRecordingBytes = 64u << 20;
  /// One recorded event is well under a hundred bytes.
  static constexpr std::size_t kMaxLineBytes = 4096;
  /// Frame numbers of a recording: over six months at 60 frames a second.
  static constexpr std::int64_t kMaxFrame = 1'000'000'000;
};

/// `value` as a whole number from `min` to `max`; nothing for anything else (a fraction, text,
/// a number out of the range such as 1e30).
std::optional<std::int64_t> WholeNumberIn(const nlohmann::json& value, std::int64_t min,
                                          std::int64_t max);
/// `value` as a whole number from 0 up to the largest 64-bit one (a seed).
std::optional<std::uint64_t> UnsignedNumber(const nlohmann::json& value);
/// `value` as a screen side in pixels (a whole number from kMinScreenSide to kMaxScreenSide).
std::optional<int> ScreenSide(const nlohmann::json& value);
bool IsScreenSide(std::int64_t pixels);
/// "from 16 to 16384 pixels each way": what a screen size may be, for messages.
std::string ScreenSideRange();

/// The lines of a text read whole (the last one may lack its newline), one at a time, so a
/// file of a million empty lines costs no more than its bytes.
class InputLines {
 public:
  explicit InputLines(std::string_view text) : text_(text) {}
  /// The next line; false at the end, or at a line longer than InputLimits::kMaxLineBytes
  /// (tooLong() then says so and number() is that line's).
  bool Next(std::string_view& line);
  /// 1-based number of the line Next gave (or stopped at).
  std::size_t number() const { return number_; }
  bool tooLong() const { return tooLong_; }

 private:
  std::string_view text_;
  std::size_t start_ = 0;
  std::size_t number_ = 0;
  bool tooLong_ = false;
};

}  // namespace engine
