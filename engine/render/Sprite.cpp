#include "engine/render/Sprite.h"

#include <utility>

namespace engine {

void Sprite::Uvs(Vec2 (&out)[4], bool flipX, bool flipY) const {
  float u0 = static_cast<float>(x) / pageWidth, u1 = static_cast<float>(x + width) / pageWidth;
  // Image rows run top to bottom, so the bottom of the sprite has the larger v.
  float vBottom = static_cast<float>(y + height) / pageHeight;
  float vTop = static_cast<float>(y) / pageHeight;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vBottom, vTop);
  out[0] = {u0, vBottom};
  out[1] = {u1, vBottom};
  out[2] = {u1, vTop};
  out[3] = {u0, vTop};
}

}  // namespace engine
