#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace atlaspack {

struct Image {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  float pivotX = 0.5f, pivotY = 0.5f;
};

struct Placed {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  float pivotX = 0.5f, pivotY = 0.5f;
};

struct Page {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  std::vector<Placed> placed;  // in the order of the input
};

/// Kept around every sprite; its edge pixels are repeated into it so filtering never picks
/// up a neighbour.
inline constexpr int kPadding = 2;

/// Shelf packing, tallest first, on the narrowest power-of-two width that keeps the page
/// roughly square. False when it does not fit within maxSize.
bool Pack(const std::vector<Image>& images, int maxSize, Page& out);

}  // namespace atlaspack
