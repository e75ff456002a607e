// The software canvas's own ways to the pixels SDL's software renderer would draw: blends
// it does per pixel, or lets SDL do the cheap part of, where SDL takes a slow general path.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/render/Canvas.h"
#include "engine/render/SoftwareBlit.h"

namespace engine {

bool Canvas::BlitOnSurface(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                           bool flipX, bool flipY, const std::uint8_t (&rgba)[4], bool additive) {
  if (!surface_ || sdlDrawingOnly_) return false;
  const SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(texture, &scale) != 0 || scale != SDL_ScaleModeNearest) return false;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // SDL cuts its rectangles to whole pixels so, and trims a source beyond its picture first.
  const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                    static_cast<int>(dst.h)};
  if (to.w <= 0 || to.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > tw ||
      src.y + src.h > th || to.w > 0xffff || to.h > 0xffff)
    return false;
  // Where SDL may draw: the canvas, within the clip if one is set.
  SDL_Rect clip{0, 0, width_, height_};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect set{};
    SDL_RenderGetClipRect(renderer_, &set);
    if (!SDL_IntersectRect(&clip, &set, &clip)) return false;
  }
  const bool flipped = flipX || flipY;
  // Unflipped, SDL blits a picture of its own size with a fast per-pixel blend of its own, and
  // one stretched past the clip after moving its source by a rounded fraction: left to it.
  if (!flipped && ((to.w == src.w && to.h == src.h) || to.x < clip.x || to.y < clip.y ||
                   to.x + to.w > clip.x + clip.w || to.y + to.h > clip.y + clip.h))
    return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;  // a static one
  SDL_RenderFlush(renderer_);  // what was drawn before it goes under it
  const softblit::ConstPixels from{static_cast<const std::uint32_t*>(pixels), pitch};
  const softblit::PixelRect part{src.x, src.y, src.w, src.h};
  bool drawn = false;
  if (!flipped) {
    if (SDL_LockSurface(surface_) == 0) {
      softblit::BlendStretched(from, part,
                               {static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch},
                               {to.x, to.y, to.w, to.h}, rgba, additive);
      SDL_UnlockSurface(surface_);
      drawn = true;
    }
  } else {
    // SDL stretches a flipped picture unblended, mirrors it and blends it at its own size; the
    // same steps here, without the three pictures it makes and frees for each one.
    mirrored_.resize(static_cast<std::size_t>(to.w) * static_cast<std::size_t>(to.h));
    softblit::StretchMirrored(from, part, {mirrored_.data(), to.w * 4}, to.w, to.h, flipX, flipY);
    if (SDL_Surface* m = SDL_CreateRGBSurfaceWithFormatFrom(mirrored_.data(), to.w, to.h, 32,
                                                            to.w * 4, SDL_PIXELFORMAT_ARGB8888)) {
      SDL_SetSurfaceBlendMode(m, mode);
      SDL_SetSurfaceColorMod(m, rgba[0], rgba[1], rgba[2]);
      SDL_SetSurfaceAlphaMod(m, rgba[3]);
      SDL_Rect kept{};
      SDL_GetClipRect(surface_, &kept);
      SDL_SetClipRect(surface_, &clip);
      SDL_Rect at = to;
      drawn = SDL_BlitSurface(m, nullptr, surface_, &at) == 0;
      SDL_SetClipRect(surface_, &kept);
      SDL_FreeSurface(m);
    }
  }
  SDL_UnlockTexture(texture);
  return drawn;
}

bool Canvas::DrawTexturedUnblended(SDL_Texture* texture) {
  // SDL's software renderer draws a blended textured triangle through its generic per-pixel
  // path, an unblended one of plain white through a direct texel copy with the same coverage
  // and texel choice. So each untinted triangle (or quad: two sharing an edge, which cannot
  // overlap) is copied unblended, then blended here over what was under it, in SDL's
  // arithmetic; tinted ones are left to SDL, in their turn.
  if (!surface_ || sdlDrawingOnly_) return false;
  SDL_Rect view{0, 0, width_, height_};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!SDL_IntersectRect(&view, &clip, &view)) return true;  // nothing of it drawn
  }
  auto draw = [&](std::size_t first, std::size_t count) {
    SDL_RenderGeometryRaw(renderer_, texture, xy_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(colors_.data()), 4, uv_.data(),
                          2 * sizeof(float), static_cast<int>(xy_.size() / 2), idx_.data() + first,
                          static_cast<int>(count), sizeof(int));
  };
  for (std::size_t k = 0; k + 3 <= idx_.size();) {
    const std::size_t count = k + 6 <= idx_.size() && SharedEdgeApart(k) ? 6 : 3;
    bool white = true;
    for (std::size_t i = k; i < k + count && white; ++i)
      white =
          std::memcmp(&colors_[4 * static_cast<std::size_t>(idx_[i])], "\xff\xff\xff\xff", 4) == 0;
    if (!white) {
      draw(k, count);  // tinted or faded: SDL modulates as it blends, left to it
      k += count;
      continue;
    }
    float minX = xy_[2 * static_cast<std::size_t>(idx_[k])], maxX = minX;
    float minY = xy_[2 * static_cast<std::size_t>(idx_[k]) + 1], maxY = minY;
    for (std::size_t i = k; i < k + count; ++i) {
      const auto v = static_cast<std::size_t>(idx_[i]);
      minX = std::min(minX, xy_[2 * v]), maxX = std::max(maxX, xy_[2 * v]);
      minY = std::min(minY, xy_[2 * v + 1]), maxY = std::max(maxY, xy_[2 * v + 1]);
    }
    // SDL cuts the corners to whole pixels towards zero: one pixel around is ample. Bounds
    // far off the canvas are brought in first, as only what is on it matters.
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const int left = static_cast<int>(std::floor(std::clamp(minX, -2.0f, w + 2))) - 1;
    const int top = static_cast<int>(std::floor(std::clamp(minY, -2.0f, h + 2))) - 1;
    const int right = static_cast<int>(std::ceil(std::clamp(maxX, -2.0f, w + 2))) + 1;
    const int bottom = static_cast<int>(std::ceil(std::clamp(maxY, -2.0f, h + 2))) + 1;
    const SDL_Rect box{left, top, right - left + 1, bottom - top + 1};
    SDL_Rect area{};
    if (!SDL_IntersectRect(&box, &view, &area)) {
      k += count;
      continue;
    }
    SDL_RenderFlush(renderer_);
    const softblit::Pixels canvas{static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch};
    const softblit::PixelRect part{area.x, area.y, area.w, area.h};
    softblit::Save(canvas, part, under_);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    draw(k, count);
    SDL_RenderFlush(renderer_);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (!softblit::BlendOverSaved(canvas, part, under_)) {
      // A texel equal to a translucent pixel under it: covered or not cannot be told apart.
      softblit::Restore(canvas, part, under_);
      draw(k, count);
    }
    k += count;
  }
  return true;
}

bool Canvas::SharedEdgeApart(std::size_t first) const {
  // Two triangles sharing two corners, their third corners on either side of that edge.
  const int* a = &idx_[first];
  const int* b = &idx_[first + 3];
  int shared[2] = {}, n = 0, lone[2] = {-1, -1};
  for (int i = 0; i < 3; ++i) {
    bool found = false;
    for (int j = 0; j < 3; ++j) found = found || a[i] == b[j];
    if (found && n < 2)
      shared[n++] = a[i];
    else if (!found)
      lone[0] = a[i];
  }
  if (n != 2 || lone[0] < 0) return false;
  for (int j = 0; j < 3; ++j)
    if (b[j] != shared[0] && b[j] != shared[1]) lone[1] = b[j];
  if (lone[1] < 0) return false;
  auto x = [&](int v) { return xy_[2 * static_cast<std::size_t>(v)]; };
  auto y = [&](int v) { return xy_[2 * static_cast<std::size_t>(v) + 1]; };
  const float px = x(shared[0]), py = y(shared[0]), qx = x(shared[1]), qy = y(shared[1]);
  auto side = [&](int v) { return (qx - px) * (y(v) - py) - (qy - py) * (x(v) - px); };
  return side(lone[0]) * side(lone[1]) < 0;
}

namespace {
// SDL's software renderer takes triangle corners as whole pixels, cut towards zero, and fills
// the pixel centres inside; an upright rectangle's edges never pass through a centre.
struct Corner {
  int x, y;
  bool operator==(const Corner&) const = default;
};
Corner CornerAt(const std::vector<float>& xy, int vertex) {
  const auto v = static_cast<std::size_t>(vertex);
  return {static_cast<int>(xy[2 * v]), static_cast<int>(xy[2 * v + 1])};
}
}  // namespace

bool Canvas::RectanglePair(std::size_t first, SDL_Rect& out, RectShade& shade) const {
  Corner c[6];
  const std::uint8_t* colour[6];
  for (int i = 0; i < 6; ++i) {
    const int vertex = idx_[first + static_cast<std::size_t>(i)];
    c[i] = CornerAt(xy_, vertex);
    colour[i] = &colors_[4 * static_cast<std::size_t>(vertex)];
  }
  int x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Corner& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (x1 <= x0 || y1 <= y0) return false;
  for (const Corner& p : c)
    if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
  // Each triangle three different corners, the two sharing only a diagonal: together they
  // are the rectangle, each pixel inside filled by one of them.
  auto distinct = [](const Corner* t) { return t[0] != t[1] && t[1] != t[2] && t[0] != t[2]; };
  if (!distinct(c) || !distinct(c + 3)) return false;
  int shared = 0;
  Corner s[3]{};
  for (int i = 0; i < 3; ++i)
    for (int j = 3; j < 6; ++j)
      if (c[i] == c[j] && shared < 3) s[shared++] = c[i];
  if (shared != 2 || s[0].x == s[1].x || s[0].y == s[1].y) return false;
  // One colour per corner, whichever triangle gives it.
  const std::uint8_t* at[2][2] = {};  // [right][bottom]
  for (int i = 0; i < 6; ++i) {
    const std::uint8_t*& slot = at[c[i].x == x1][c[i].y == y1];
    if (slot && std::memcmp(slot, colour[i], 4) != 0) return false;
    slot = colour[i];
  }
  auto same = [](const std::uint8_t* a, const std::uint8_t* b) {
    return std::memcmp(a, b, 4) == 0;
  };
  const bool rows = same(at[0][0], at[1][0]) && same(at[0][1], at[1][1]);
  const bool columns = same(at[0][0], at[0][1]) && same(at[1][0], at[1][1]);
  if (!rows && !columns) return false;
  shade = rows && columns ? RectShade::Flat : rows ? RectShade::Rows : RectShade::Columns;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void Canvas::FillOpaqueTriangles() {
  // Two triangles making an upright rectangle fill it as a rectangle, where SDL would test
  // every pixel of their bounding box against three edges twice and, shaded, work out each
  // pixel's colour (e_01's ground is such a rectangle a quarter of the screen high). The
  // order is kept.
  std::size_t from = 0;
  auto drawTriangles = [&](std::size_t begin, std::size_t end) {
    if (end <= begin) return;
    SDL_RenderGeometryRaw(renderer_, nullptr, xy_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(colors_.data()), 4, uv_.data(),
                          2 * sizeof(float), static_cast<int>(xy_.size() / 2), idx_.data() + begin,
                          static_cast<int>(end - begin), sizeof(int));
  };
  for (std::size_t k = 0; k + 6 <= idx_.size();) {
    SDL_Rect rect{};
    RectShade shade = RectShade::Flat;
    if (!RectanglePair(k, rect, shade) || (shade != RectShade::Flat && !surface_)) {
      k += 3;
      continue;
    }
    drawTriangles(from, k);
    if (shade == RectShade::Flat) {
      const std::uint8_t* c = &colors_[4 * static_cast<std::size_t>(idx_[k])];
      SDL_SetRenderDrawColor(renderer_, c[0], c[1], c[2], c[3]);
      SDL_RenderFillRect(renderer_, &rect);
    } else {
      // Shaded only from top to bottom (or side to side), SDL gives every pixel of a row (or
      // column) the same colour: its own first column (row) of them, copied across.
      SDL_Rect kept{}, view{0, 0, width_, height_}, seen{};
      const bool clipped = SDL_RenderIsClipEnabled(renderer_);
      if (clipped) {
        SDL_RenderGetClipRect(renderer_, &kept);
        SDL_IntersectRect(&view, &kept, &view);
      }
      if (SDL_IntersectRect(&rect, &view, &seen)) {
        const bool rows = shade == RectShade::Rows;
        const SDL_Rect strip =
            rows ? SDL_Rect{seen.x, seen.y, 1, seen.h} : SDL_Rect{seen.x, seen.y, seen.w, 1};
        SDL_RenderSetClipRect(renderer_, &strip);
        drawTriangles(k, k + 6);
        SDL_RenderSetClipRect(renderer_, clipped ? &kept : nullptr);
        SDL_RenderFlush(renderer_);
        if (SDL_LockSurface(surface_) == 0) {
          softblit::Pixels canvas{static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch};
          softblit::SpreadStrip(canvas, {seen.x, seen.y, seen.w, seen.h}, rows);
          SDL_UnlockSurface(surface_);
        }
      }
    }
    k += 6;
    from = k;
  }
  drawTriangles(from, idx_.size());
  xy_.clear();
  colors_.clear();
  uv_.clear();
  idx_.clear();
}

}  // namespace engine
