/*
 * Packs images into one RGBA page by laying them on horizontal shelves, tallest first. Pack sorts
 * indices rather than images, so a placement keeps the index of its image, and lets TryWidth lay
 * them out at doubling widths until the height fits too. Pixels are copied only after a layout
 * fits, so a failed call leaves the output page untouched.
 */
#include "tools/atlas-pack/Packer.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace atlaspack {

namespace {

// Fills shelves left to right: at width 64, a second cell 40 wide opens a new shelf, since 40 + 40
// > 64. On failure the placements may be half written; the next try overwrites them.
bool TryWidth(const std::vector<Image>& images, const std::vector<std::size_t>& order, int width,
              int maxSize, std::vector<Placed>& placed, int& height) {
  int x = 0, y = 0, shelf = 0;
  for (std::size_t i : order) {
    const Image& img = images[i];
    const int w = img.width + 2 * kPadding, h = img.height + 2 * kPadding;
    if (w > width) return false;
    if (x + w > width) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    placed[i] = {img.name,   x + kPadding, y + kPadding, img.width,
                 img.height, img.pivotX,   img.pivotY};
    x += w;
    shelf = std::max(shelf, h);
  }
  height = y + shelf;
  return height <= maxSize;
}

}  // namespace

bool Pack(const std::vector<Image>& images, int maxSize, Page& out) {
  std::vector<std::size_t> order(images.size());
  std::iota(order.begin(), order.end(), 0);
  // With heights descending, the first image on a shelf sets its height. The stable sort keeps
  // input order among equal heights, so the layout is repeatable.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return images[a].height > images[b].height;
  });
  long area = 0;
  for (const Image& img : images)
    area += long(img.width + 2 * kPadding) * (img.height + 2 * kPadding);
  std::vector<Placed> placed(images.size());
  // Widths whose square is below the padded area are skipped: an area of 10000 starts at 128, as
  // 64 * 64 is only 4096.
  int width = 64, height = 0;
  while (width * width < area) width *= 2;
  bool fits = false;
  for (; width <= maxSize; width *= 2)
    if ((fits = TryWidth(images, order, width, maxSize, placed, height))) break;
  if (!fits) return false;

  out.width = width;
  // With no images the height is 0, and the page becomes one transparent row.
  out.height = std::max(height, 1);
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  for (std::size_t i = 0; i < images.size(); ++i) {
    const Image& img = images[i];
    const Placed& p = placed[i];
    // Copy with the edge repeated into the padding.
    for (int y = -kPadding; y < img.height + kPadding; ++y)
      for (int x = -kPadding; x < img.width + kPadding; ++x) {
        // Padding coordinates fall back to the nearest edge pixel: for a width of 4, x = -1 reads
        // column 0 and x = 4 reads column 3.
        const int sx = std::clamp(x, 0, img.width - 1), sy = std::clamp(y, 0, img.height - 1);
        const std::uint8_t* src = &img.rgba[(static_cast<std::size_t>(sy) * img.width + sx) * 4];
        std::uint8_t* dst =
            &out.rgba[(static_cast<std::size_t>(p.y + y) * out.width + p.x + x) * 4];
        std::memcpy(dst, src, 4);
      }
  }
  out.placed = std::move(placed);
  return true;
}

}  // namespace atlaspack
