#include "engine/render/Textures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stb_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

TextureId Textures::LoadFile(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info(path.c_str(), &w, &h, &channels) || w <= 0 || h <= 0) {
    log_.Warning("Picture not found or not readable: " + path);
    return 0;
  }
  // Pictures may come from outside (the promotion cache): one this big is refused rather than
  // decoded into hundreds of megabytes.
  if (w > kMaxTextureSide || h > kMaxTextureSide) {
    log_.Warning("Picture too large (" + std::to_string(w) + "x" + std::to_string(h) +
                 "): " + path);
    return 0;
  }
  return FromRecipe(w, h, [path, this]() -> SDL_Surface* {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) log_.Warning("Cannot load picture " + path + ": " + IMG_GetError());
    return s;
  });
}

TextureId Textures::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return 0;
  return FromRecipe(width, height, [width, height, pixels = std::move(rgba)]() -> SDL_Surface* {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int row = 0; row < height; ++row)
      std::memcpy(static_cast<std::uint8_t*>(s->pixels) + row * s->pitch,
                  pixels.data() + static_cast<std::size_t>(row) * width * 4,
                  static_cast<std::size_t>(width) * 4);
    return s;
  });
}

TextureId Textures::FromRecipe(int width, int height, std::function<SDL_Surface*()> make) {
  const TextureId id = next_++;
  entries_[id] = Entry{width, height, std::move(make)};
  return id;
}

void Textures::Release(TextureId id) {
  if (entries_.erase(id) && onRelease) onRelease(id);
}

int Textures::width(TextureId id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? 0 : it->second.width;
}

int Textures::height(TextureId id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? 0 : it->second.height;
}

SDL_Surface* Textures::MakeSurface(TextureId id) const {
  auto it = entries_.find(id);
  if (it == entries_.end() || !it->second.make) return nullptr;
  return it->second.make();
}

}  // namespace engine
