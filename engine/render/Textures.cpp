/*
 * Keeps a table from texture id to a size and a function that makes the pixels. Files, images and
 * raw pixels all end in FromRecipe, which hands out an id without making anything; MakeSurface
 * runs the function later.
 */
#include "engine/render/Textures.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace engine {

TextureId Textures::LoadFile(const std::string& path) { return Load(Image::FromFile(path)); }

TextureId Textures::Load(const Image& image) {
  if (!image.valid()) {
    log_.Warning("Picture " + image.problem() + ": " + image.name());
    return 0;
  }
  // The recipe and the entry share this one copy, so the caller's image may go away before the
  // pixels are decoded.
  auto kept = std::make_shared<const Image>(image);
  // The recipe captures this for its log, so the Textures object must stay at the same address
  // while its entries exist.
  const TextureId id = FromRecipe(image.width(), image.height(), [kept, this]() -> SDL_Surface* {
    std::string why;
    SDL_Surface* s = kept->Decode(&why);
    if (!s) log_.Warning("Cannot load picture " + kept->name() + ": " + why);
    return s;
  });
  // FromRecipe leaves the image null, so it is filled in here; the recipe holds its own reference
  // and is unaffected by the move.
  entries_[id].image = std::move(kept);
  return id;
}

const Image* Textures::image(TextureId id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.image.get();
}

void Textures::WarnUnreadable(TextureId id, const std::string& why) const {
  const Image* picture = image(id);
  log_.Warning("Cannot load picture " + (picture ? picture->name() : std::to_string(id)) + ": " +
               why);
}

TextureId Textures::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  // The sign tests come first because a negative side would turn into a huge size_t. A 2 x 3
  // picture needs exactly 24 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return 0;
  return FromRecipe(width, height, [width, height, pixels = std::move(rgba)]() -> SDL_Surface* {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Copied by rows because SDL may pad them, making pitch larger than width * 4.
    for (int row = 0; row < height; ++row)
      std::memcpy(static_cast<std::uint8_t*>(s->pixels) + row * s->pitch,
                  pixels.data() + static_cast<std::size_t>(row) * width * 4,
                  static_cast<std::size_t>(width) * 4);
    return s;
  });
}

TextureId Textures::FromRecipe(int width, int height, std::function<SDL_Surface*()> make) {
  // Ids count up from 1 and are not reused after Release, so 0 can mean no texture and a stale id
  // does not find another picture.
  const TextureId id = next_++;
  entries_[id] = Entry{width, height, std::move(make), nullptr};
  return id;
}

void Textures::Release(TextureId id) {
  // The entry is gone before the callback runs, so the listener can no longer look up its size.
  // Releasing an unknown id, or the same one twice, calls nothing.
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
  // Each call runs the recipe again; no surface is kept here.
  if (it == entries_.end() || !it->second.make) return nullptr;
  return it->second.make();
}

}  // namespace engine
