/*
 * Blends and copies rectangles of 32-bit pixels, alpha in the top byte, in integer arithmetic on
 * the CPU. BlendStretched scales and blends in one go, and StretchMirrored only scales and copies.
 * Save, Restore and BlendOverSaved form a set: keep the old pixels, let something overwrite them,
 * then blend the result over the old ones or put those back. Nothing here clips, so rectangles
 * must lie inside their pixels.
 */
#include "engine/render/SoftwareBlit.h"

#include <algorithm>

namespace engine::softblit {

namespace {

// The pitch counts bytes, so the row offset is added to a byte pointer.
std::uint32_t* Row(Pixels p, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(p.data) +
                                          static_cast<std::ptrdiff_t>(y) * p.pitch);
}
const std::uint32_t* Row(ConstPixels p, int y) {
  return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(p.data) +
                                                static_cast<std::ptrdiff_t>(y) * p.pitch);
}

// SDL's scaled blitters step through the source in 16.16 fixed point, starting half a step in.
struct Step {
  std::uint32_t inc, start;
  // Scaling 4 texels to 8 gives a step of 0.5 from 0.25 and reads texels 0, 0, 1, 1 and so on; 4
  // to 2 gives a step of 2 from 1 and reads 1 and 3. The position stays below `from`, which must
  // be under 65536 to fit the shift. Callers rule out a zero `to`.
  Step(int from, int to)
      : inc((static_cast<std::uint32_t>(from) << 16) / static_cast<std::uint32_t>(to)),
        start(inc / 2) {}
};

// Straight alpha over the destination in SDL's integer arithmetic: the colour is weighted by
// its alpha, the destination by what is left, each product divided by 255 and truncated.
std::uint32_t Over(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  // Colour 200 at alpha 128 over 100 gives 100 + 49 = 149. The two weights add up to 255, so no
  // sum can carry into the next channel.
  const std::uint32_t rest = 255 - a;
  const std::uint32_t sr = ((s >> 16) & 0xff) * a / 255, sg = ((s >> 8) & 0xff) * a / 255,
                      sb = (s & 0xff) * a / 255;
  const std::uint32_t dr = sr + rest * ((d >> 16) & 0xff) / 255,
                      dg = sg + rest * ((d >> 8) & 0xff) / 255, db = sb + rest * (d & 0xff) / 255,
                      da = a + rest * (d >> 24) / 255;
  return da << 24 | dr << 16 | dg << 8 | db;
}

// Added light: the weighted colour on top of the destination, each channel saturating; the
// destination keeps its alpha.
std::uint32_t Add(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  // Clamped before the shift, so a bright channel cannot spill into its neighbour: 200 at alpha
  // 128 adds 100, and on top of 180 that stops at 255.
  auto channel = [&](int shift) {
    std::uint32_t c = (s >> shift) & 0xff;
    if (a < 255) c = c * a / 255;
    return std::min<std::uint32_t>(c + ((d >> shift) & 0xff), 255) << shift;
  };
  return (d & 0xff000000u) | channel(16) | channel(8) | channel(0);
}

// A colour modulation as SDL applies it before blending: each channel times its factor / 255.
std::uint32_t Modulate(std::uint32_t s, const std::uint8_t (&rgba)[4]) {
  const std::uint32_t a = (s >> 24) * rgba[3] / 255, r = ((s >> 16) & 0xff) * rgba[0] / 255,
                      g = ((s >> 8) & 0xff) * rgba[1] / 255, b = (s & 0xff) * rgba[2] / 255;
  return a << 24 | r << 16 | g << 8 | b;
}

// Both modes are template flags, so the inner loop carries no test for them.
template <bool kModulated, bool kAdditive>
void Stretch(ConstPixels src, PixelRect from, Pixels dst, PixelRect to,
             const std::uint8_t (&rgba)[4]) {
  const Step sx(from.w, to.w), sy(from.h, to.h);
  std::uint32_t posy = sy.start;
  for (int y = 0; y < to.h; ++y, posy += sy.inc) {
    const std::uint32_t* in = Row(src, from.y + static_cast<int>(posy >> 16)) + from.x;
    std::uint32_t* out = Row(dst, to.y + y) + to.x;
    std::uint32_t posx = sx.start;
    for (int x = 0; x < to.w; ++x, posx += sx.inc) {
      std::uint32_t s = in[posx >> 16];
      if constexpr (kModulated) s = Modulate(s, rgba);
      // Read after the modulation, so that a faded tint counts in the blend.
      const std::uint32_t a = s >> 24;
      if (a == 0) continue;  // leaves the destination as it is, in either mode
      if constexpr (kAdditive)
        out[x] = Add(s, out[x], a);
      else
        out[x] = a == 255 ? s : Over(s, out[x], a);
    }
  }
}

}  // namespace

void BlendStretched(ConstPixels src, PixelRect from, Pixels dst, PixelRect to,
                    const std::uint8_t (&rgba)[4], bool additive) {
  if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
  // The AND is 255 only when all four factors are, and then modulation would change nothing.
  const bool modulated = (rgba[0] & rgba[1] & rgba[2] & rgba[3]) != 255;
  if (additive)
    modulated ? Stretch<true, true>(src, from, dst, to, rgba)
              : Stretch<false, true>(src, from, dst, to, rgba);
  else
    modulated ? Stretch<true, false>(src, from, dst, to, rgba)
              : Stretch<false, false>(src, from, dst, to, rgba);
}

void StretchMirrored(ConstPixels src, PixelRect from, Pixels dst, int w, int h, bool flipX,
                     bool flipY) {
  if (from.w <= 0 || from.h <= 0 || w <= 0 || h <= 0) return;
  const Step sx(from.w, w), sy(from.h, h);
  std::uint32_t posy = sy.start;
  for (int y = 0; y < h; ++y, posy += sy.inc) {
    const std::uint32_t* in = Row(src, from.y + static_cast<int>(posy >> 16)) + from.x;
    // Mirroring turns the writing round and not the reading, so a flipped copy picks the same
    // texels as an unflipped one.
    std::uint32_t* out = Row(dst, flipY ? h - 1 - y : y);
    std::uint32_t posx = sx.start;
    if (flipX)
      for (int x = w - 1; x >= 0; --x, posx += sx.inc) out[x] = in[posx >> 16];
    else
      for (int x = 0; x < w; ++x, posx += sx.inc) out[x] = in[posx >> 16];
  }
}

// Repeats the first pixel of each row across it, or else the first row down the rectangle. That
// row is the source, so it is not copied onto itself.
void SpreadStrip(Pixels pixels, PixelRect rect, bool alongRows) {
  if (rect.w <= 0 || rect.h <= 0) return;
  const std::uint32_t* first = Row(pixels, rect.y) + rect.x;
  for (int y = 0; y < rect.h; ++y) {
    std::uint32_t* row = Row(pixels, rect.y + y) + rect.x;
    if (alongRows)
      std::fill(row + 1, row + rect.w, row[0]);
    else if (y > 0)
      std::copy(first, first + rect.w, row);
  }
}

void Save(Pixels pixels, PixelRect rect, std::vector<std::uint32_t>& out) {
  // Rows are packed with no pitch between them. Restore and BlendOverSaved index by the same
  // width, so they need the rectangle given here.
  out.resize(static_cast<std::size_t>(std::max(rect.w, 0)) *
             static_cast<std::size_t>(std::max(rect.h, 0)));
  for (int y = 0; y < rect.h; ++y) {
    const std::uint32_t* row = Row(pixels, rect.y + y) + rect.x;
    std::copy(row, row + rect.w, out.begin() + static_cast<std::ptrdiff_t>(y) * rect.w);
  }
}

void Restore(Pixels pixels, PixelRect rect, const std::vector<std::uint32_t>& saved) {
  for (int y = 0; y < rect.h; ++y) {
    const auto from = saved.begin() + static_cast<std::ptrdiff_t>(y) * rect.w;
    std::copy(from, from + rect.w, Row(pixels, rect.y + y) + rect.x);
  }
}

// Takes a pixel that differs from its saved value as newly written and blends it over that value.
// An equal pixel that is not opaque could be either untouched or drawn, so the answer is false.
// Pixels before it are blended by then, but `saved` is unchanged and Restore can still bring back
// the old picture.
bool BlendOverSaved(Pixels pixels, PixelRect rect, const std::vector<std::uint32_t>& saved) {
  for (int y = 0; y < rect.h; ++y) {
    std::uint32_t* row = Row(pixels, rect.y + y) + rect.x;
    const std::uint32_t* before = saved.data() + static_cast<std::ptrdiff_t>(y) * rect.w;
    for (int x = 0; x < rect.w; ++x) {
      const std::uint32_t s = row[x], d = before[x];
      if (s == d) {
        // Untouched, or an opaque texel equal to it, which blends to itself.
        if ((d >> 24) != 255) return false;
        continue;
      }
      const std::uint32_t a = s >> 24;
      // A fully transparent texel has overwritten the old pixel, so the saved one is put back.
      row[x] = a == 255 ? s : a == 0 ? d : Over(s, d, a);
    }
  }
  return true;
}

}  // namespace engine::softblit
