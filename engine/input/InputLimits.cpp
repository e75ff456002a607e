/*
 * Checks numbers from outside before they are converted, and cuts text into lines. The number
 * helpers return an empty optional rather than clamp, and ScreenSide builds on WholeNumberIn with
 * the shared screen limits. InputLines keeps its place between calls, so one object reads its text
 * once, front to back.
 */
#include "engine/input/InputLimits.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace engine {

std::optional<std::int64_t> WholeNumberIn(const nlohmann::json& value, std::int64_t min,
                                          std::int64_t max) {
  // Only numbers written as integers: converting a float such as 1e30 is undefined.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    // Tested before the cast: 9223372036854775808 is one past the signed maximum and would turn
    // negative.
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return {};
    const auto s = static_cast<std::int64_t>(v);
    if (s < min || s > max) return {};
    return s;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v < min || v > max) return {};
    return v;
  }
  return {};
}

std::optional<std::uint64_t> UnsignedNumber(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
    return static_cast<std::uint64_t>(value.get<std::int64_t>());
  return {};
}

bool IsScreenSide(std::int64_t pixels) {
  return pixels >= InputLimits::kMinScreenSide && pixels <= InputLimits::kMaxScreenSide;
}

std::optional<int> ScreenSide(const nlohmann::json& value) {
  const auto v = WholeNumberIn(value, InputLimits::kMinScreenSide, InputLimits::kMaxScreenSide);
  if (!v) return {};
  return static_cast<int>(*v);
}

std::string ScreenSideRange() {
  return "from " + std::to_string(InputLimits::kMinScreenSide) + " to " +
         std::to_string(InputLimits::kMaxScreenSide) + " pixels each way";
}

bool InputLines::Next(std::string_view& line) {
  if (tooLong_ || start_ >= text_.size()) return false;
  auto end = text_.find('\n', start_);
  if (end == std::string_view::npos) end = text_.size();
  ++number_;
  // The newline isn't counted: 4096 bytes pass, 4097 stop the reader for good, with number_
  // already on that line.
  if (end - start_ > InputLimits::kMaxLineBytes) {
    tooLong_ = true;
    return false;
  }
  line = text_.substr(start_, end - start_);
  // Steps over the newline, so "a\n" gives "a" and then ends, without an empty last line.
  start_ = end + 1;
  return true;
}

}  // namespace engine
