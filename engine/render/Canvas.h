#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/PngRows.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Log;
class Textures;
struct CanvasBlit;

/// Where a frame is drawn: an SDL renderer on a window, or SDL's software renderer on a
/// surface in memory (screenshots and tests: no video driver, no display).
class Canvas {
 public:
  /// Offscreen, software; nullptr (logged) when SDL cannot make it.
  static std::unique_ptr<Canvas> Offscreen(Log& log, Textures& textures, int width, int height);
  /// On a window: accelerated with vsync where the machine has it, software otherwise.
  static std::unique_ptr<Canvas> ForWindow(Log& log, Textures& textures, SDL_Window* window,
                                           bool vsync);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  /// Matches the output size (a resized window; an offscreen canvas gets a new surface).
  void Resize(int width, int height);
  /// As SDL reports the renderer it gave (SDL_GetRendererInfo), not as it was asked for.
  bool accelerated() const { return accelerated_; }
  bool vsync() const { return vsync_; }
  /// SDL's name of the renderer ("software", "opengl", ...); empty offscreen.
  const std::string& driver() const { return driver_; }

  void Clear(Color color);
  /// Draws the items whose layer bit is in `mask`, mapping world `view` onto the whole canvas.
  void DrawWorld(const DrawList& list, Bounds2 view, std::uint32_t mask);
  /// Draws items given in pixels, y down; `clips` per item (min == max: none).
  void DrawPixels(const DrawList& list, const std::vector<Bounds2>& clips);
  void Present();

  /// The textures drawn since the last ForgetDrawn (each frame's draw starts with one).
  const std::unordered_set<TextureId>& texturesDrawn() const { return drawn_; }
  void ForgetDrawn() { drawn_.clear(); }
  /// Frees this canvas's copy of every texture not in `keep`; one drawn again is made anew.
  void ReleaseTexturesExcept(const std::unordered_set<TextureId>& keep);
  /// Whether this canvas has made its copy of a texture (or found that it cannot be made).
  bool Holds(TextureId id) const { return sdlTextures_.count(id) != 0; }
  /// Makes this canvas's copy of a texture before it is first drawn. A PNG page is read a band
  /// of rows at a time, each band's pixels taken from `pixels` (at least one band a call); true
  /// once the copy is made or cannot be. Other pictures are made whole at once.
  bool Prepare(TextureId id, std::size_t& pixels);
  /// The opacity noted for an uploaded picture's pixels (rows of (width + 63) / 64 words, a bit
  /// set per fully opaque pixel), or nullptr when none was.
  const std::vector<std::uint64_t>* opacityBits(TextureId id) const;

  /// Everything drawn as SDL's software renderer draws it by itself, without the canvas's own
  /// blits and unblended opaque fills: the pixels those must match, for tests and benches to
  /// compare against.
  void SetSdlDrawingOnly(bool on) { sdlDrawingOnly_ = on; }

  /// Pixel from the top-left, as RGBA 0..255 packed 0xRRGGBBAA (what was last drawn).
  std::uint32_t ReadPixel(int x, int y);
  /// Writes what was drawn as a PNG; false (logged) when that fails.
  bool SavePng(const std::string& path);

 private:
  Canvas(Log& log, Textures& textures) : log_(log), textures_(textures) {}
  SDL_Texture* Texture(TextureId id);
  /// Decodes the picture whole and uploads it (pictures not read in rows).
  void MakeWhole(TextureId id);
  /// Begins reading a PNG page in rows into a new texture; false when it is not read that way.
  bool StartRows(TextureId id);
  /// Frees this canvas's copy of a texture, made or half made.
  void Forget(TextureId id);
  void Flush(const DrawList& list, std::size_t from, std::size_t to, bool world, Bounds2 view);
  void DropTextures();
  /// Clips to the state's rectangle (world units seen through `view`), or not at all.
  void SetWorldClip(const DrawState& state, Bounds2 view);
  void DrawGeometry(SDL_Texture* texture, BlendMode blend);
  void SplitLargeTriangles();
  /// Blended textured triangles on the offscreen surface (see there); false where SDL must
  /// draw them.
  bool DrawTexturedUnblended(SDL_Texture* texture);
  /// Whether the two triangles from index `first` share an edge and lie on either side of it.
  bool SharedEdgeApart(std::size_t first) const;
  /// Untextured triangles of opaque colours, unblended (see there).
  void FillOpaqueTriangles();
  /// How the colour runs over a rectangle of two triangles: one colour, the same along each
  /// row, or the same down each column.
  enum class RectShade : std::uint8_t { Flat, Rows, Columns };
  /// Whether the two triangles from index `first` make an upright rectangle, as SDL's software
  /// renderer sees them, shaded in one of those ways; `out` is its pixels.
  bool RectanglePair(std::size_t first, SDL_Rect& out, RectShade& shade) const;
  void DrawBlit(SDL_Texture* texture, TextureId id, const CanvasBlit& blit,
                const std::uint8_t (&rgba)[4]);
  /// Draws a blended blit straight into the offscreen surface, to SDL's pixels; false where
  /// SDL must draw it (see there).
  bool BlitOnSurface(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool flipX,
                     bool flipY, const std::uint8_t (&rgba)[4], bool additive);
  void NoteOpacity(TextureId id, SDL_Surface* surface);
  /// Whether every pixel of that part of an uploaded picture is fully opaque.
  bool Opaque(TextureId id, int x, int y, int width, int height);

  Log& log_;
  Textures& textures_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen only
  SDL_Window* window_ = nullptr;
  int width_ = 0, height_ = 0;
  bool accelerated_ = false;
  bool vsync_ = false;
  std::string driver_;
  std::unordered_map<TextureId, SDL_Texture*> sdlTextures_;
  // Which pixels of each picture the software renderer got are fully opaque, a bit each: an
  // upright quad over opaque pixels is copied without blending, which is several times cheaper
  // there and gives the same pixels.
  struct Opacity {
    int width = 0, height = 0;
    std::vector<std::uint64_t> bits;                // rows of (width + 63) / 64 words
    std::unordered_map<std::uint64_t, bool> rects;  // answers so far, by packed rect
  };
  std::unordered_map<TextureId, Opacity> opacity_;
  // Pages being read in rows: not drawn until whole (a draw finishes one first).
  struct Making {
    std::unique_ptr<PngRows> rows;
    SDL_Texture* texture = nullptr;
    bool noteOpacity = false;
    Opacity opacity;
  };
  std::unordered_map<TextureId, Making> making_;
  std::vector<std::uint32_t> band_;  // the rows read last, on their way into the texture
  std::unordered_set<TextureId> drawn_;
  bool sdlDrawingOnly_ = false;
  std::vector<std::uint32_t> mirrored_;  // a flipped picture, stretched, before it is blended
  std::vector<std::uint32_t> under_;     // what a turned picture is drawn over
  std::vector<float> xy_;
  std::vector<std::uint8_t> colors_;  // SDL_Color per vertex
  std::vector<float> uv_;
  std::vector<int> idx_;
  // A batch with its large triangles split, for the software renderer (SplitLargeTriangles).
  std::vector<float> splitXy_;
  std::vector<std::uint8_t> splitColors_;
  std::vector<float> splitUv_;
  std::vector<int> splitIdx_;
};

}  // namespace engine
