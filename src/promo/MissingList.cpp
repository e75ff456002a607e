/*
 * Edits a '|'-separated text by splitting it into whole entries, changing that vector and writing
 * it back. The text is the only state: each call parses it afresh, and Added and Removed return it
 * without empty entries.
 */
#include "src/promo/MissingList.h"

#include <algorithm>

namespace game::MissingList {

std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> entries;
  while (!text.empty()) {
    const std::size_t bar = text.find(kSeparator);
    const std::string_view entry = text.substr(0, bar);
    if (!entry.empty()) entries.emplace_back(entry);
    // With no '|' left this was the last entry; going on would compute npos + 1, which wraps to 0
    // and removes nothing.
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return entries;
}

std::string Join(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) {
    text += entry;
    text += kSeparator;
  }
  return text;
}

bool Contains(std::string_view text, std::string_view name) {
  const std::vector<std::string> entries = Split(text);
  return std::find(entries.begin(), entries.end(), name) != entries.end();
}

std::string Added(std::string_view text, std::string_view name) {
  std::vector<std::string> entries = Split(text);
  // A name holding '|' would come back from Split as two entries.
  if (name.empty() || name.find(kSeparator) != std::string_view::npos ||
      std::find(entries.begin(), entries.end(), name) != entries.end())
    return Join(entries);
  entries.emplace_back(name);
  return Join(entries);
}

std::string Removed(std::string_view text, std::string_view name) {
  std::vector<std::string> entries = Split(text);
  std::erase(entries, std::string(name));
  return Join(entries);
}

}  // namespace game::MissingList
