/*
 * Expands numbered placeholders in one left-to-right pass; inserted arguments go straight to the
 * output and are not scanned for braces.
 */
#include "engine/core/Format.h"

namespace engine::detail {

std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Tested first, so "{{0}}" gives "{0}" and not an argument.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      auto close = pattern.find('}', i);
      // Skips "{}", whose empty text would pass the digit test and make stoul throw.
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = pattern.substr(i + 1, close - i - 1);
        bool numeric = digits.find_first_not_of("0123456789") == std::string_view::npos;
        // At most three digits keeps stoul from overflowing.
        if (numeric && digits.size() < 4) {
          std::size_t index = std::stoul(std::string(digits));
          if (index < args.size()) {
            out += args[index];
            i = close;
            continue;
          }
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace engine::detail
