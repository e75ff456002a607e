/*
 * Finds the known name nearest to a misspelt one and words it as a question to append to an error.
 * DidYouMean calls Nearest, which scores each candidate through EditDistance unless only the case
 * differs. No match comes back as empty text, so callers can append the result without testing it.
 */
#include "tools/content-check/Nearest.h"

#include <algorithm>
#include <cctype>

namespace contentcheck {

int EditDistance(std::string_view a, std::string_view b) {
  // Optimal string alignment: a swapped pair of letters is one slip, as people type them.
  const std::size_t n = a.size(), m = b.size();
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= m; ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // "ab" against "ba" costs 2 by replacements alone; this step takes d[0][0] + 1 and makes it
      // 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[n][m];
}

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string Nearest(std::string_view name, const std::vector<std::string>& candidates) {
  if (name.empty()) return {};
  const std::string lowered = Lower(name);
  // A nine-letter name allows 3 edits; the floor of 1 keeps names under three letters from
  // allowing none.
  const int limit = std::max(1, static_cast<int>(name.size()) / 3);
  std::string best;
  int bestDistance = limit + 1;
  for (const std::string& c : candidates) {
    if (c == name) continue;
    // A difference of case only is the likeliest slip of all.
    const int distance = Lower(c) == lowered ? 0 : EditDistance(name, c);
    // Equal distances go to the alphabetically first candidate, so the order of the list does not
    // change the suggestion.
    if (distance < bestDistance || (distance == bestDistance && !best.empty() && c < best)) {
      bestDistance = distance;
      best = c;
    }
  }
  return bestDistance <= limit ? best : std::string();
}

std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates) {
  const std::string best = Nearest(name, candidates);
  return best.empty() ? std::string() : "; did you mean \"" + best + "\"?";
}

}  // namespace contentcheck
