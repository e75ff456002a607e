/*
 * Parses hex colour text one digit pair at a time, returning the fallback if the prefix, the
 * length or a pair is refused.
 */
#include "engine/core/Math.h"

#include <cstdlib>
#include <cstring>

namespace engine {

Color Color::FromHex(const char* hex, Color fallback) {
  if (!hex || hex[0] != '#') return fallback;
  const std::size_t n = std::strlen(hex + 1);
  if (n != 6 && n != 8) return fallback;
  // Alpha starts at 1, so six digits give an opaque colour.
  float channels[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < n / 2; ++i) {
    char pair[3] = {hex[1 + i * 2], hex[2 + i * 2], 0};
    char* end = nullptr;
    const long v = std::strtol(pair, &end, 16);
    if (end != pair + 2) return fallback;
    channels[i] = static_cast<float>(v) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
