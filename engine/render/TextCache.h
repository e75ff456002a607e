#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;
class Textures;

/// A line (or lines, split at '\n') of text as a white texture the caller tints by vertex
/// colour. Measuring works without a canvas, so layout and visibility are the same headless.
struct TextImage {
  TextureId texture = 0;
  int width = 0, height = 0;  // pixels
};

/// Text images through SDL_ttf with one font that covers Latin and Chinese (WenQuanYi Micro
/// Hei, face 0). Images are cached by text and pixel size; those unused for a while are freed.
class TextCache {
 public:
  TextCache(Log& log, Textures& textures);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// Empty image for empty text or when no font could be opened (logged once).
  TextImage Get(std::string_view utf8, int pixelSize);
  /// Frees images not asked for since `frames` calls of EndFrame ago.
  void EndFrame(int keepFrames = 120);
  bool hasFont();

  static const char* DefaultFontPath();

 private:
  TTF_Font* Font(int pixelSize);

  Log& log_;
  Textures& textures_;
  bool ttfReady_ = false, fontFailed_ = false;
  std::unordered_map<int, TTF_Font*> fonts_;
  struct Cached {
    TextImage image;
    std::int64_t lastUse = 0;
  };
  std::unordered_map<std::string, Cached> cache_;
  std::int64_t frame_ = 0;
};

}  // namespace engine
