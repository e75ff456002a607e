#pragma once

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

namespace testsupport {

/// A w x h picture of one colour, encoded as PNG (or JPEG) in memory, as a server sends it.
inline std::vector<std::uint8_t> EncodedPicture(bool png, int w, int h, std::uint8_t r = 200,
                                                std::uint8_t g = 80, std::uint8_t b = 40) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0; i < px.size(); i += 3) px[i] = r, px[i + 1] = g, px[i + 2] = b;
  std::vector<std::uint8_t> out;
  auto sink = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data),
                  static_cast<std::uint8_t*>(data) + size);
  };
  if (png)
    stbi_write_png_to_func(sink, &out, w, h, 3, px.data(), w * 3);
  else
    stbi_write_jpg_to_func(sink, &out, w, h, 3, px.data(), 95);
  return out;
}

}  // namespace testsupport
