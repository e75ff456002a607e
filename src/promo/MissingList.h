#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A list of picture names as the settings store keeps it: each entry followed by '|'
/// ("a.png|b.jpg|"). Entries are compared whole: "a.png" is not in "ba.png|".
namespace MissingList {

inline constexpr char kSeparator = '|';

/// The non-empty entries, in order (a text without a final '|' reads the same).
std::vector<std::string> Split(std::string_view text);
/// The entries written back, each followed by '|'.
std::string Join(const std::vector<std::string>& entries);
bool Contains(std::string_view text, std::string_view name);
/// `text` with `name` appended once (unchanged when it is already there).
std::string Added(std::string_view text, std::string_view name);
/// `text` without any entry equal to `name`; every other entry stays whole.
std::string Removed(std::string_view text, std::string_view name);

}  // namespace MissingList

}  // namespace game
