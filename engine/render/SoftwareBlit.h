#pragma once

#include <cstdint>
#include <vector>

namespace engine::softblit {

/// A rectangle of pixels, x/y from the top-left.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

/// 32-bit pixels, 0xAARRGGBB in a word (SDL's ARGB8888); `pitch` in bytes between rows.
struct Pixels {
  std::uint32_t* data = nullptr;
  int pitch = 0;
};
struct ConstPixels {
  const std::uint32_t* data = nullptr;
  int pitch = 0;
};

/// `from` of `src` stretched over `to` of `dst`, sampled nearest and alpha-blended (or added)
/// with a colour modulation, to the same pixels as SDL's software blitter gives for a scaled
/// blit (its fixed-point stepping, its integer rounding). Fully opaque pixels are copied and
/// fully transparent ones left alone, which is where the time goes in wide layers with soft
/// edges. Both rectangles must lie inside their pictures.
void BlendStretched(ConstPixels src, PixelRect from, Pixels dst, PixelRect to,
                    const std::uint8_t (&rgba)[4], bool additive);

/// `from` of `src` stretched to a w x h picture at `dst` with the same sampling, unblended and
/// mirrored as asked: what SDL's software renderer blends for a flipped picture.
void StretchMirrored(ConstPixels src, PixelRect from, Pixels dst, int w, int h, bool flipX,
                     bool flipY);

/// Copies the first column of `rect` across each of its rows (`alongRows`), or its first row
/// down the others.
void SpreadStrip(Pixels pixels, PixelRect rect, bool alongRows);

/// Keeps `rect` of `pixels` in `out`; Restore puts it back.
void Save(Pixels pixels, PixelRect rect, std::vector<std::uint32_t>& out);
void Restore(Pixels pixels, PixelRect rect, const std::vector<std::uint32_t>& saved);

/// Where `rect` changed since it was saved, the new pixel was copied over the old unblended:
/// blends it over the old one instead, as SDL blends straight alpha (BlendStretched). False,
/// with some pixels done, where a pixel is unchanged and translucent: whether it was drawn over
/// by an equal texel cannot be told.
bool BlendOverSaved(Pixels pixels, PixelRect rect, const std::vector<std::uint32_t>& saved);

}  // namespace engine::softblit
