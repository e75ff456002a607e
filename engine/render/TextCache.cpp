/*
 * Measures text with SDL_ttf and hands out textures for it. Get opens one font per pixel size on
 * demand, works out the image size at once, and leaves the pixels to a recipe that Textures runs
 * later. EndFrame advances the frame counter that Get stamps on entries, and now and then releases
 * the stale ones. Fonts stay open until the destructor, because pending recipes hold raw font
 * pointers.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Textures.h"

namespace engine {

const char* TextCache::DefaultFontPath() {
  return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

TextCache::TextCache(Log& log, Textures& textures) : log_(log), textures_(textures) {}

// Textures go first because their recipes point at the fonts, and fonts must close before
// TTF_Quit. The Textures object has to outlive this cache.
TextCache::~TextCache() {
  for (auto& [key, c] : cache_) textures_.Release(c.image.texture);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

bool TextCache::hasFont() { return Font(24) != nullptr; }

TTF_Font* TextCache::Font(int pixelSize) {
  // One failure at any size stops font lookups for every size, including those already open;
  // images already cached are still returned by Get.
  if (fontFailed_) return nullptr;
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  if (!ttfReady_) {
    if (TTF_Init() != 0) {
      fontFailed_ = true;
      log_.Error(std::string("Text is off: SDL_ttf did not start: ") + TTF_GetError());
      return nullptr;
    }
    ttfReady_ = true;
  }
  TTF_Font* font = TTF_OpenFontIndex(DefaultFontPath(), pixelSize, 0);
  if (!font) {
    fontFailed_ = true;
    log_.Error(std::string("Text is off: no font at ") + DefaultFontPath());
    return nullptr;
  }
  fonts_[pixelSize] = font;
  return font;
}

TextImage TextCache::Get(std::string_view utf8, int pixelSize) {
  // Clamping before the key is built lets sizes 256 and 300 share one entry.
  pixelSize = std::clamp(pixelSize, 4, 256);
  if (utf8.empty()) return {};
  // For example "48:Hi". The digits end at the first colon, so colons in the text cannot make two
  // keys collide.
  std::string key = std::to_string(pixelSize) + ":";
  key.append(utf8);
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUse = frame_;
    return it->second.image;
  }
  TTF_Font* font = Font(pixelSize);
  if (!font) return {};
  // Size the lines now; rasterise only when a canvas draws it.
  std::string text(utf8);
  int width = 0, lines = 0;
  std::size_t start = 0;
  // The <= gives a trailing newline its empty last line: for "A\n", start goes 0, 2, 3 and two
  // lines are counted. The recipe's loop must split the same way or lines would fall outside the
  // image.
  while (start <= text.size()) {
    const auto end = std::min(text.find('\n', start), text.size());
    int w = 0, h = 0;
    const std::string line = text.substr(start, end - start);
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    width = std::max(width, w);
    ++lines;
    start = end + 1;
  }
  const int lineSkip = TTF_FontLineSkip(font);
  TextImage image;
  image.width = std::max(width, 1);
  image.height = std::max(lines * lineSkip, 1);
  const int imgW = image.width, imgH = image.height;
  image.texture =
      textures_.FromRecipe(imgW, imgH, [font, text, lineSkip, imgW, imgH]() -> SDL_Surface* {
        SDL_Surface* out =
            SDL_CreateRGBSurfaceWithFormat(0, imgW, imgH, 32, SDL_PIXELFORMAT_RGBA32);
        if (!out) return nullptr;
        // Transparent white rather than transparent black, so filtering at glyph edges mixes no
        // dark into the text.
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
        std::size_t start = 0;
        int y = 0;
        while (start <= text.size()) {
          const auto end = std::min(text.find('\n', start), text.size());
          const std::string line = text.substr(start, end - start);
          if (!line.empty()) {
            if (SDL_Surface* s =
                    TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
              // Glyph pixels are copied with their alpha unchanged instead of being blended onto
              // the background.
              SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
              SDL_Rect dst{0, y, s->w, s->h};
              SDL_BlitSurface(s, nullptr, out, &dst);
              SDL_FreeSurface(s);
            }
          }
          y += lineSkip;
          start = end + 1;
        }
        return out;
      });
  cache_[key] = Cached{image, frame_};
  return image;
}

void TextCache::EndFrame(int keepFrames) {
  ++frame_;
  // The sweep runs every 60th frame, so entries can outlive keepFrames: with 120, one last used at
  // frame 1 is 119 old at frame 120 and goes at frame 180.
  if (frame_ % 60 != 0) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUse > keepFrames) {
      textures_.Release(it->second.image.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
