#include "engine/render/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/Textures.h"

namespace engine {

struct CanvasBlit {
  SDL_FRect dst;
  float u0, v0, u1, v1;
  bool flipX, flipY;
};

namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

// An upright textured quad of one colour, as a blit: where it goes (clipped to the canvas) and
// which part of the texture, in uvs, with the flips. SDL's software renderer draws such
// quads through a scaled blit whose own clipping at the surface edge shifts the picture (a gap
// opens in wide backgrounds), and as two triangles it leaves a seam on the diagonal; clipping
// here and blitting directly gives neither.

bool UprightQuad(const float* xy, const float* uv, const std::uint8_t* rgba, float width,
                 float height, CanvasBlit& out) {
  for (int i = 1; i < 4; ++i)
    for (int c = 0; c < 4; ++c)
      if (rgba[4 * i + c] != rgba[c]) return false;
  float minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, xy[2 * i]), maxX = std::max(maxX, xy[2 * i]);
    minY = std::min(minY, xy[2 * i + 1]), maxY = std::max(maxY, xy[2 * i + 1]);
  }
  if (maxX <= minX || maxY <= minY) return false;
  float uAtMin = 0, uAtMax = 0, vAtMin = 0, vAtMax = 0;
  for (int i = 0; i < 4; ++i) {
    const float x = xy[2 * i], y = xy[2 * i + 1];
    if ((x != minX && x != maxX) || (y != minY && y != maxY)) return false;
    (x == minX ? uAtMin : uAtMax) = uv[2 * i];
    (y == minY ? vAtMin : vAtMax) = uv[2 * i + 1];
  }
  for (int i = 0; i < 4; ++i)
    if (uv[2 * i] != (xy[2 * i] == minX ? uAtMin : uAtMax) ||
        uv[2 * i + 1] != (xy[2 * i + 1] == minY ? vAtMin : vAtMax))
      return false;  // a turned picture on an upright quad
  const float cx0 = std::max(minX, 0.0f), cx1 = std::min(maxX, width);
  const float cy0 = std::max(minY, 0.0f), cy1 = std::min(maxY, height);
  if (cx1 <= cx0 || cy1 <= cy0) {
    out.dst = {0, 0, 0, 0};
    return true;  // nothing of it on the canvas
  }
  auto u = [&](float x) { return uAtMin + (uAtMax - uAtMin) * (x - minX) / (maxX - minX); };
  auto v = [&](float y) { return vAtMin + (vAtMax - vAtMin) * (y - minY) / (maxY - minY); };
  out.dst = {cx0, cy0, cx1 - cx0, cy1 - cy0};
  float ua = u(cx0), ub = u(cx1), va = v(cy0), vb = v(cy1);
  out.flipX = ua > ub;
  out.flipY = va > vb;
  out.u0 = std::min(ua, ub), out.u1 = std::max(ua, ub);
  out.v0 = std::min(va, vb), out.v1 = std::max(va, vb);
  return true;
}
}  // namespace

std::unique_ptr<Canvas> Canvas::Offscreen(Log& log, Textures& textures, int width, int height) {
  std::unique_ptr<Canvas> c(new Canvas(log, textures));
  c->Resize(std::max(width, 1), std::max(height, 1));
  if (!c->renderer_) return nullptr;
  return c;
}

std::unique_ptr<Canvas> Canvas::ForWindow(Log& log, Textures& textures, SDL_Window* window,
                                          bool vsync) {
  std::unique_ptr<Canvas> c(new Canvas(log, textures));
  c->window_ = window;
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  c->renderer_ = SDL_CreateRenderer(window, -1, flags);
  if (!c->renderer_) c->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!c->renderer_) {
    log.Error(std::string("No renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  // What was asked for is not what was given: SDL_RENDER_DRIVER, or a machine without working
  // GL, hands out the software renderer for an accelerated request, and that one needs the
  // software paths of Flush.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(c->renderer_, &info) == 0) {
    c->accelerated_ =
        (info.flags & SDL_RENDERER_ACCELERATED) && !(info.flags & SDL_RENDERER_SOFTWARE);
    c->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    c->driver_ = info.name ? info.name : "";
  }
  SDL_GetRendererOutputSize(c->renderer_, &c->width_, &c->height_);
  textures.onRelease = [raw = c.get()](TextureId id) { raw->Forget(id); };
  return c;
}

Canvas::~Canvas() {
  textures_.onRelease = nullptr;
  if (textures_.canvas == this) textures_.canvas = nullptr;
  DropTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Canvas::DropTextures() {
  for (auto& [id, t] : sdlTextures_) SDL_DestroyTexture(t);
  sdlTextures_.clear();
  for (auto& [id, m] : making_) SDL_DestroyTexture(m.texture);
  making_.clear();
  band_ = {};
  opacity_.clear();
}

void Canvas::Forget(TextureId id) {
  if (auto it = sdlTextures_.find(id); it != sdlTextures_.end()) {
    if (it->second) SDL_DestroyTexture(it->second);
    sdlTextures_.erase(it);
  }
  if (auto it = making_.find(id); it != making_.end()) {
    SDL_DestroyTexture(it->second.texture);
    making_.erase(it);
  }
  opacity_.erase(id);
}

void Canvas::Resize(int width, int height) {
  if (window_) {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    return;
  }
  if (renderer_ && width == width_ && height == height_) return;
  // The software renderer draws onto one surface; a new size needs both anew.
  DropTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  // ARGB8888 is the layout SDL's software blitters have fast paths for; with the pictures in
  // it too, a blit is a straight per-pixel loop instead of the generic converter.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    log_.Error(std::string("No offscreen renderer: ") + SDL_GetError());
    return;
  }
  width_ = width;
  height_ = height;
  textures_.onRelease = [this](TextureId id) { Forget(id); };
}

namespace {
// Sets the bit of each pixel of `row` whose alpha is full.
void MarkOpaque(const Uint32* row, int width, Uint32 amask, std::uint64_t* bits) {
  for (int x = 0; x < width; ++x)
    if ((row[x] & amask) == amask) bits[x / 64] |= std::uint64_t{1} << (x % 64);
}
}  // namespace

void Canvas::NoteOpacity(TextureId id, SDL_Surface* s) {
  if (SDL_LockSurface(s) != 0) return;
  Opacity& o = opacity_[id];
  o = Opacity{};
  o.width = s->w;
  o.height = s->h;
  const std::size_t words = (static_cast<std::size_t>(s->w) + 63) / 64;
  o.bits.assign(words * static_cast<std::size_t>(s->h), 0);
  const Uint32 amask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                      static_cast<std::size_t>(y) * s->pitch);
    MarkOpaque(row, s->w, amask, &o.bits[words * static_cast<std::size_t>(y)]);
  }
  SDL_UnlockSurface(s);
}

void Canvas::ReleaseTexturesExcept(const std::unordered_set<TextureId>& keep) {
  std::vector<TextureId> doomed;
  for (const auto& [id, t] : sdlTextures_)
    if (!keep.count(id)) doomed.push_back(id);
  for (const auto& [id, m] : making_)
    if (!keep.count(id)) doomed.push_back(id);
  for (TextureId id : doomed) Forget(id);
  const bool freed = !doomed.empty();
#if defined(__GLIBC__)
  // Pages are tens of megabytes; hand the freed memory back rather than keep it for later.
  if (freed) malloc_trim(0);
#else
  (void)freed;
#endif
}

SDL_Texture* Canvas::Texture(TextureId id) {
  if (id == 0) return nullptr;
  drawn_.insert(id);
  if (auto it = sdlTextures_.find(id); it != sdlTextures_.end()) return it->second;
  std::size_t all = SIZE_MAX;
  Prepare(id, all);
  return sdlTextures_[id];
}

namespace {
// Rows of a page read and uploaded together: a few hundred kilobytes at most in passing.
constexpr int kBandRows = 16;
}  // namespace

bool Canvas::Prepare(TextureId id, std::size_t& pixels) {
  if (id == 0 || sdlTextures_.count(id)) return true;
  auto it = making_.find(id);
  if (it == making_.end()) {
    if (!StartRows(id)) {
      MakeWhole(id);
      return true;
    }
    it = making_.find(id);
  }
  Making& m = it->second;
  const int w = m.rows->width(), h = m.rows->height();
  const std::size_t words = (static_cast<std::size_t>(w) + 63) / 64;
  band_.resize(static_cast<std::size_t>(w) * kBandRows);
  do {
    const int top = m.rows->row();
    const int n = std::min(kBandRows, h - top);
    std::string why;
    const SDL_Rect rect{0, top, w, n};
    bool ok = m.rows->Read(n, band_.data(), static_cast<std::size_t>(w) * 4, &why);
    if (ok && SDL_UpdateTexture(m.texture, &rect, band_.data(), w * 4) != 0) {
      ok = false;
      why = SDL_GetError();
    }
    if (!ok) {
      // A page that breaks half way is missing as a whole, as one that cannot be decoded.
      textures_.WarnUnreadable(id, why);
      SDL_DestroyTexture(m.texture);
      making_.erase(it);
      sdlTextures_[id] = nullptr;
      return true;
    }
    if (m.noteOpacity)
      for (int y = 0; y < n; ++y)
        MarkOpaque(&band_[static_cast<std::size_t>(y) * w], w, 0xff000000u,
                   &m.opacity.bits[words * static_cast<std::size_t>(top + y)]);
    const std::size_t cost = static_cast<std::size_t>(n) * static_cast<std::size_t>(w);
    pixels = pixels > cost ? pixels - cost : 0;
  } while (m.rows->row() < h && pixels > 0);
  if (m.rows->row() < h) return false;
  SDL_SetTextureBlendMode(m.texture, SDL_BLENDMODE_BLEND);
  sdlTextures_[id] = m.texture;
  if (m.noteOpacity) opacity_[id] = std::move(m.opacity);
  making_.erase(it);
  if (making_.empty()) band_ = {};
  return true;
}

const std::vector<std::uint64_t>* Canvas::opacityBits(TextureId id) const {
  auto it = opacity_.find(id);
  return it == opacity_.end() ? nullptr : &it->second.bits;
}

bool Canvas::StartRows(TextureId id) {
  const Image* image = textures_.image(id);
  if (!image || !renderer_) return false;
  std::unique_ptr<PngRows> rows = PngRows::Open(*image);
  if (!rows) return false;
  // The software renderer's texture is a surface of its own; an accelerated one is uploaded
  // and kept only on the GPU (a streaming texture would keep a second copy in memory).
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                        accelerated_ ? SDL_TEXTUREACCESS_STATIC : SDL_TEXTUREACCESS_STREAMING,
                        rows->width(), rows->height());
  if (!t) return false;
  Making m;
  m.texture = t;
  m.noteOpacity = !accelerated_ && rows->alpha();
  if (m.noteOpacity) {
    m.opacity.width = rows->width();
    m.opacity.height = rows->height();
    m.opacity.bits.assign((static_cast<std::size_t>(rows->width()) + 63) / 64 *
                              static_cast<std::size_t>(rows->height()),
                          0);
  }
  m.rows = std::move(rows);
  making_.emplace(id, std::move(m));
  return true;
}

void Canvas::MakeWhole(TextureId id) {
  SDL_Texture* t = nullptr;
  if (SDL_Surface* s = textures_.MakeSurface(id)) {
    if (!accelerated_ && s->format->BytesPerPixel == 4 && s->format->Amask) NoteOpacity(id, s);
    if (!accelerated_) {
      // Converted straight into the texture's own pixels: no third copy of a big page. A
      // streaming texture, so that the canvas's own blits can read it (BlitOnSurface).
      t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w,
                            s->h);
      void* pixels = nullptr;
      int pitch = 0;
      if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        const bool converted = SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch,
                                                 SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockTexture(t);
        if (!converted) {
          SDL_DestroyTexture(t);
          t = nullptr;
        }
      } else if (t) {
        SDL_DestroyTexture(t);
        t = nullptr;
      }
    }
    if (!t) t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  // A texture that cannot be made is remembered as missing, so it is not retried every frame.
  sdlTextures_[id] = t;
}

void Canvas::Clear(Color color) {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), 255);
  SDL_RenderClear(renderer_);
}

void Canvas::Flush(const DrawList& list, std::size_t from, std::size_t to, bool world,
                   Bounds2 view) {
  if (from >= to) return;
  const auto& items = list.items();
  const auto& verts = list.vertices();
  const auto& indices = list.indices();
  const DrawState& state = items[from].state;
  SDL_Texture* texture = Texture(state.texture);
  if (state.texture != 0 && !texture) return;
  if (texture)
    SDL_SetTextureBlendMode(
        texture, state.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  xy_.clear();
  colors_.clear();
  uv_.clear();
  idx_.clear();
  const Vec2 size = view.size();
  const float sx = world && size.x > 0 ? width_ / size.x : 1.0f;
  const float sy = world && size.y > 0 ? height_ / size.y : 1.0f;
  // Vertices are copied per item: items of a batch share a texture, not a vertex range.
  for (std::size_t i = from; i < to; ++i) {
    const auto& item = items[i];
    int lo = indices[item.firstIndex], hi = lo;
    for (std::uint32_t k = 0; k < item.indexCount; ++k) {
      lo = std::min(lo, indices[item.firstIndex + k]);
      hi = std::max(hi, indices[item.firstIndex + k]);
    }
    const int base = static_cast<int>(xy_.size() / 2);
    for (int v = lo; v <= hi; ++v) {
      const Vertex& vx = verts[static_cast<std::size_t>(v)];
      if (world) {
        xy_.push_back((vx.position.x - view.min.x) * sx);
        xy_.push_back(height_ - (vx.position.y - view.min.y) * sy);
      } else {
        xy_.push_back(vx.position.x);
        xy_.push_back(vx.position.y);
      }
      colors_.insert(colors_.end(),
                     {Byte(vx.color.r), Byte(vx.color.g), Byte(vx.color.b), Byte(vx.color.a)});
      uv_.push_back(vx.uv.x);
      uv_.push_back(vx.uv.y);
    }
    for (std::uint32_t k = 0; k < item.indexCount; ++k)
      idx_.push_back(base + indices[item.firstIndex + k] - lo);
    if (texture && !accelerated_ && hi - lo == 3 && item.indexCount == 6) {
      const std::size_t b = static_cast<std::size_t>(base);
      CanvasBlit blit;
      if (UprightQuad(&xy_[2 * b], &uv_[2 * b], &colors_[4 * b], static_cast<float>(width_),
                      static_cast<float>(height_), blit)) {
        const std::uint8_t* c = &colors_[4 * b];
        const std::uint8_t rgba[4] = {c[0], c[1], c[2], c[3]};
        xy_.resize(2 * b);
        uv_.resize(2 * b);
        colors_.resize(4 * b);
        idx_.resize(idx_.size() - item.indexCount);
        DrawGeometry(texture, state.blend);  // what came before it in the batch
        DrawBlit(texture, state.texture, blit, rgba);
      }
    }
  }
  DrawGeometry(texture, state.blend);
}

void Canvas::DrawGeometry(SDL_Texture* texture, BlendMode blend) {
  if (idx_.empty()) return;
  SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  // SDL's software renderer fills a blended triangle into a picture of its whole bounding box,
  // made anew, then blends that over the canvas (e_01's ground: two triangles of a quarter of
  // the screen each, every frame); an unblended one it fills straight onto the canvas. Opaque
  // colours blend to themselves, so the direct fill leaves the same pixels.
  if (!accelerated_ && !texture && mode == SDL_BLENDMODE_BLEND && !sdlDrawingOnly_) {
    bool opaque = true;
    for (std::size_t i = 3; i < colors_.size() && opaque; i += 4) opaque = colors_[i] == 255;
    if (opaque) mode = SDL_BLENDMODE_NONE;
  }
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  if (mode == SDL_BLENDMODE_NONE) {
    FillOpaqueTriangles();
    return;
  }
  // SDL's software triangle blitter works in 32-bit fixed point and reads outside the texture
  // for textured triangles much larger than the canvas (the meadow's ground and sky quads, some
  // 1800 px wide, crash it when drawn as triangles). Large triangles go to it in small pieces.
  if (!accelerated_ && texture) SplitLargeTriangles();
  if (!(texture && mode == SDL_BLENDMODE_BLEND && DrawTexturedUnblended(texture)))
    SDL_RenderGeometryRaw(renderer_, texture, xy_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(colors_.data()), 4, uv_.data(),
                          2 * sizeof(float), static_cast<int>(xy_.size() / 2), idx_.data(),
                          static_cast<int>(idx_.size()), sizeof(int));
  xy_.clear();
  colors_.clear();
  uv_.clear();
  idx_.clear();
}

namespace {
// Pixel area of the largest textured triangle given to the software renderer (a 181 px square's
// half): far below the sizes that break its blitter, and few pieces for a full-screen picture.
constexpr float kMaxSoftwareTriangleArea = 16384;
// Opacity answers kept per picture before they are forgotten.
constexpr std::size_t kMaxOpacityAnswers = 4096;
constexpr int kMaxSplits = 10;
}  // namespace

void Canvas::SplitLargeTriangles() {
  bool large = false;
  for (std::size_t k = 0; k + 2 < idx_.size() && !large; k += 3) {
    const float* a = &xy_[2 * static_cast<std::size_t>(idx_[k])];
    const float* b = &xy_[2 * static_cast<std::size_t>(idx_[k + 1])];
    const float* c = &xy_[2 * static_cast<std::size_t>(idx_[k + 2])];
    large = std::abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) >
            2 * kMaxSoftwareTriangleArea;
  }
  if (!large) return;
  splitXy_.clear();
  splitColors_.clear();
  splitUv_.clear();
  splitIdx_.clear();
  struct Corner {
    float x, y, u, v, rgba[4];
  };
  auto corner = [&](int i) {
    const auto v = static_cast<std::size_t>(i);
    Corner c{xy_[2 * v], xy_[2 * v + 1], uv_[2 * v], uv_[2 * v + 1], {}};
    for (int ch = 0; ch < 4; ++ch) c.rgba[ch] = colors_[4 * v + static_cast<std::size_t>(ch)];
    return c;
  };
  auto mid = [](const Corner& p, const Corner& q) {
    Corner m{(p.x + q.x) / 2, (p.y + q.y) / 2, (p.u + q.u) / 2, (p.v + q.v) / 2, {}};
    for (int ch = 0; ch < 4; ++ch) m.rgba[ch] = (p.rgba[ch] + q.rgba[ch]) / 2;
    return m;
  };
  auto emit = [&](const Corner& c) {
    splitIdx_.push_back(static_cast<int>(splitXy_.size() / 2));
    splitXy_.insert(splitXy_.end(), {c.x, c.y});
    splitUv_.insert(splitUv_.end(), {c.u, c.v});
    for (float ch : c.rgba) splitColors_.push_back(static_cast<std::uint8_t>(ch + 0.5f));
  };
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  auto split = [&](auto& self, const Corner& a, const Corner& b, const Corner& c,
                   int depth) -> void {
    // Pieces wholly off the canvas are dropped: they draw nothing.
    if (std::max({a.x, b.x, c.x}) < 0 || std::min({a.x, b.x, c.x}) > w ||
        std::max({a.y, b.y, c.y}) < 0 || std::min({a.y, b.y, c.y}) > h)
      return;
    const float area2 = std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    if (area2 <= 2 * kMaxSoftwareTriangleArea || depth >= kMaxSplits) {
      emit(a), emit(b), emit(c);
      return;
    }
    const Corner ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    self(self, a, ab, ca, depth + 1);
    self(self, ab, b, bc, depth + 1);
    self(self, ca, bc, c, depth + 1);
    self(self, ab, bc, ca, depth + 1);
  };
  for (std::size_t k = 0; k + 2 < idx_.size(); k += 3)
    split(split, corner(idx_[k]), corner(idx_[k + 1]), corner(idx_[k + 2]), 0);
  std::swap(xy_, splitXy_);
  std::swap(colors_, splitColors_);
  std::swap(uv_, splitUv_);
  std::swap(idx_, splitIdx_);
}

bool Canvas::Opaque(TextureId id, int x, int y, int width, int height) {
  auto it = opacity_.find(id);
  if (it == opacity_.end()) return false;
  Opacity& o = it->second;
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > o.width || y + height > o.height)
    return false;
  const std::uint64_t key = (std::uint64_t(x) << 48) | (std::uint64_t(y) << 32) |
                            (std::uint64_t(width) << 16) | std::uint64_t(height);
  if (auto known = o.rects.find(key); known != o.rects.end()) return known->second;
  // A scrolling view clips pictures anew each frame: the answers must not pile up.
  if (o.rects.size() >= kMaxOpacityAnswers) o.rects.clear();
  const std::size_t words = (static_cast<std::size_t>(o.width) + 63) / 64;
  bool opaque = true;
  for (int row = y; row < y + height && opaque; ++row) {
    const std::uint64_t* bits = &o.bits[words * static_cast<std::size_t>(row)];
    for (int px = x; px < x + width && opaque; ++px)
      if (px % 64 == 0 && px + 64 <= x + width) {
        opaque = bits[px / 64] == ~std::uint64_t{0};
        px += 63;
      } else {
        opaque = (bits[px / 64] >> (px % 64)) & 1;
      }
  }
  o.rects.emplace(key, opaque);
  return opaque;
}

void Canvas::DrawBlit(SDL_Texture* texture, TextureId id, const CanvasBlit& blit,
                      const std::uint8_t (&rgba)[4]) {
  if (blit.dst.w <= 0 || blit.dst.h <= 0) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const int x0 = static_cast<int>(std::lround(blit.u0 * tw)),
            x1 = static_cast<int>(std::lround(blit.u1 * tw));
  const int y0 = static_cast<int>(std::lround(blit.v0 * th)),
            y1 = static_cast<int>(std::lround(blit.v1 * th));
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
  SDL_SetTextureColorMod(texture, rgba[0], rgba[1], rgba[2]);
  SDL_SetTextureAlphaMod(texture, rgba[3]);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &mode);
  // Alpha blending of an opaque pixel is a copy: skip the blend (additive stays as it is).
  const bool copy =
      mode == SDL_BLENDMODE_BLEND && rgba[3] == 255 && Opaque(id, src.x, src.y, src.w, src.h);
  if (!copy && (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD) &&
      BlitOnSurface(texture, src, blit.dst, blit.flipX, blit.flipY, rgba,
                    mode == SDL_BLENDMODE_ADD)) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return;
  }
  if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const int flip = (blit.flipX ? SDL_FLIP_HORIZONTAL : 0) | (blit.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, texture, &src, &blit.dst, 0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
  if (copy) SDL_SetTextureBlendMode(texture, mode);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

namespace {
bool SameClip(const DrawState& a, const DrawState& b) {
  return a.clipped == b.clipped &&
         (!a.clipped || (a.clip.min == b.clip.min && a.clip.max == b.clip.max));
}
}  // namespace

void Canvas::SetWorldClip(const DrawState& state, Bounds2 view) {
  if (!state.clipped) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Vec2 size = view.size();
  const float sx = size.x > 0 ? width_ / size.x : 1.0f;
  const float sy = size.y > 0 ? height_ / size.y : 1.0f;
  const float left = std::floor((state.clip.min.x - view.min.x) * sx);
  const float right = std::ceil((state.clip.max.x - view.min.x) * sx);
  const float top = std::floor(height_ - (state.clip.max.y - view.min.y) * sy);
  const float bottom = std::ceil(height_ - (state.clip.min.y - view.min.y) * sy);
  // SDL takes an empty rectangle as "no clip": a clip with nothing in it draws nothing.
  SDL_Rect r{static_cast<int>(std::clamp(left, -1.0f, static_cast<float>(width_) + 1)),
             static_cast<int>(std::clamp(top, -1.0f, static_cast<float>(height_) + 1)), 0, 0};
  r.w = static_cast<int>(std::clamp(right, -1.0f, static_cast<float>(width_) + 1)) - r.x;
  r.h = static_cast<int>(std::clamp(bottom, -1.0f, static_cast<float>(height_) + 1)) - r.y;
  if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

void Canvas::DrawWorld(const DrawList& list, Bounds2 view, std::uint32_t mask) {
  if (!renderer_) return;
  const auto& items = list.items();
  std::size_t start = 0;
  bool open = false;
  bool clipSet = false;
  for (std::size_t i = 0; i <= items.size(); ++i) {
    const bool take = i < items.size() && (items[i].layerBit & mask);
    const bool breaks = i == items.size() || !take ||
                        (open && (items[i].state.texture != items[start].state.texture ||
                                  items[i].state.blend != items[start].state.blend ||
                                  !SameClip(items[i].state, items[start].state)));
    if (open && breaks) {
      if (items[start].state.clipped || clipSet) {
        SetWorldClip(items[start].state, view);
        clipSet = items[start].state.clipped;
      }
      Flush(list, start, i, true, view);
      open = false;
    }
    if (take && !open) {
      start = i;
      open = true;
    }
  }
  if (clipSet) SDL_RenderSetClipRect(renderer_, nullptr);
}

void Canvas::DrawPixels(const DrawList& list, const std::vector<Bounds2>& clips) {
  if (!renderer_) return;
  const auto& items = list.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Bounds2 clip = i < clips.size() ? clips[i] : Bounds2{};
    if (clip.min == clip.max) {
      SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
      SDL_Rect r{static_cast<int>(clip.min.x), static_cast<int>(clip.min.y),
                 static_cast<int>(clip.max.x - clip.min.x),
                 static_cast<int>(clip.max.y - clip.min.y)};
      SDL_RenderSetClipRect(renderer_, &r);
    }
    Flush(list, i, i + 1, false, {});
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Canvas::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

std::uint32_t Canvas::ReadPixel(int x, int y) {
  if (!renderer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  if (surface_) {
    SDL_RenderFlush(renderer_);
    Uint32 pixel;
    std::memcpy(&pixel,
                static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4,
                4);
    std::uint8_t p[4] = {};
    SDL_GetRGBA(pixel, surface_->format, &p[0], &p[1], &p[2], &p[3]);
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
  }
  std::uint8_t p[4] = {};
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4);
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

bool Canvas::SavePng(const std::string& path) {
  if (!renderer_) return false;
  SDL_RenderFlush(renderer_);
  SDL_Surface* shot = surface_;
  SDL_Surface* owned = nullptr;
  if (!shot) {
    owned = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!owned || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, owned->pixels,
                                       owned->pitch) != 0) {
      if (owned) SDL_FreeSurface(owned);
      log_.Error("Screenshot failed: cannot read the screen");
      return false;
    }
    shot = owned;
  }
  const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (owned) SDL_FreeSurface(owned);
  if (!ok) log_.Error("Screenshot failed: cannot write " + path + ": " + IMG_GetError());
  return ok;
}

}  // namespace engine
