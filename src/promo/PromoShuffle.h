#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace game {

/// `times` times: the entry at a uniformly random index moves to the front (the promotion's
/// shuffle; the list keeps its length).
inline void MoveRandomToFront(std::vector<std::int32_t>& list, std::size_t times,
                              engine::Random& random) {
  if (list.size() < 2) return;
  for (std::size_t k = 0; k < times; ++k) {
    const auto i = static_cast<std::size_t>(random.RangeHalfOpen(0, static_cast<int>(list.size())));
    const std::int32_t v = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    list.insert(list.begin(), v);
  }
}

/// Removes entries at uniformly random indices until at most `count` are left.
inline void TrimRandomly(std::vector<std::int32_t>& list, std::size_t count,
                         engine::Random& random) {
  while (list.size() > count)
    list.erase(list.begin() + random.RangeHalfOpen(0, static_cast<int>(list.size())));
}

}  // namespace game
