#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace contentcheck {

/// Edits (insert, delete, replace, swap of neighbours) between two names.
int EditDistance(std::string_view a, std::string_view b);

/// The candidate closest to a misspelt `name`, or empty when none is close enough to be the
/// likely intent (about a third of the name's letters may differ).
std::string Nearest(std::string_view name, const std::vector<std::string>& candidates);

/// "; did you mean \"NAME\"?" for the nearest candidate, or nothing.
std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace contentcheck
