#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

struct SDL_Surface;

namespace engine {

class Canvas;
class Log;

/// Every texture of the run, by id. A texture is a recipe for its pixels (a PNG file, pixels in
/// memory, a line of text) plus its size; the pixels are only made when a canvas first draws it,
/// so headless runs never decode an image.
class Textures {
 public:
  explicit Textures(Log& log) : log_(log) {}

  /// Larger pictures are refused (Image says why).
  static constexpr int kMaxTextureSide = Image::kMaxSide;

  /// The size is read from the file's header now; 0 (and a warning) when it is not a picture
  /// or a side is over kMaxTextureSide.
  TextureId LoadFile(const std::string& path);
  /// A picture from a file or from memory, decoded when a canvas first draws it; 0 (and a
  /// warning) when it is not valid.
  TextureId Load(const Image& image);
  /// RGBA, 8 bits a channel, rows top to bottom.
  TextureId FromPixels(int width, int height, std::vector<std::uint8_t> rgba);
  /// A texture whose pixels come from `make` (which returns a new surface or nullptr).
  TextureId FromRecipe(int width, int height, std::function<SDL_Surface*()> make);
  void Release(TextureId id);

  bool Exists(TextureId id) const { return entries_.count(id) != 0; }
  /// Textures held now (atlas pages, text images, pictures).
  std::size_t count() const { return entries_.size(); }
  int width(TextureId id) const;
  int height(TextureId id) const;
  /// A new surface with the texture's pixels (the caller frees it), or nullptr.
  SDL_Surface* MakeSurface(TextureId id) const;
  /// The picture a texture is read from (Load, LoadFile), or nullptr: a canvas reads a big
  /// PNG page from it in rows rather than as one surface.
  const Image* image(TextureId id) const;
  /// The warning a picture that cannot be made gives, as MakeSurface logs it.
  void WarnUnreadable(TextureId id, const std::string& why) const;

  /// Called with each released id, so a canvas can free its copy.
  std::function<void(TextureId)> onRelease;
  /// The canvas attached to the run, drawing every frame (RenderModule::AttachCanvas: a
  /// window's), or nullptr: what a scene load makes its pages on before the scene is shown.
  /// A headless screenshot's canvas is not one: taking a picture never changes how a run's
  /// loads go, frame for frame.
  Canvas* canvas = nullptr;

 private:
  struct Entry {
    int width = 0, height = 0;
    std::function<SDL_Surface*()> make;
    std::shared_ptr<const Image> image;
  };
  Log& log_;
  std::unordered_map<TextureId, Entry> entries_;
  TextureId next_ = 1;
};

}  // namespace engine
