/*
 * Reads a picture's size from its header through stb_image and leaves the pixels to SDL_image,
 * which runs only in Decode. FromFile and FromBytes both end in Check, which turns an unreadable
 * or oversized header into a message in problem_. FromDownload tests size and signature first,
 * then goes through FromBytes. An empty problem_ is what counts as valid, and Decode returns early
 * without it.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace engine {

Image Image::FromFile(std::string path) {
  Image image;
  image.name_ = std::move(path);
  int channels = 0;
  image.Check(stbi_info(image.name_.c_str(), &image.width_, &image.height_, &channels) != 0);
  return image;
}

Image Image::FromBytes(std::vector<std::uint8_t> bytes) {
  Image image;
  image.name_ = "bytes in memory";
  image.inMemory_ = true;
  int channels = 0;
  // stb_image takes the length as an int, so the size is tested before the cast.
  const bool readable = !bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT_MAX) &&
                        stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                              &image.width_, &image.height_, &channels) != 0;
  // Moved only after the header was read from it.
  image.bytes_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  image.Check(readable);
  return image;
}

namespace {
bool StartsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> magic) {
  // The length test comes first, so input shorter than the signature is never read past its end.
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}
}  // namespace

Image Image::FromDownload(std::vector<std::uint8_t> bytes) {
  // Told by the signature, not by what the server calls it: a decoder for any other format
  // never sees bytes from outside.
  Format format = Format::Any;
  if (StartsWith(bytes, {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a}))
    format = Format::Png;
  else if (StartsWith(bytes, {0xff, 0xd8, 0xff}))
    format = Format::Jpeg;
  if (bytes.size() > kMaxDownloadBytes || format == Format::Any) {
    Image refused;
    refused.name_ = "downloaded bytes";
    refused.problem_ = bytes.size() > kMaxDownloadBytes
                           ? "too large (" + std::to_string(bytes.size()) + " bytes)"
                           : "neither PNG nor JPEG";
    return refused;
  }
  Image image = FromBytes(std::move(bytes));
  // Set after FromBytes, which gives its own name.
  image.name_ = "downloaded bytes";
  image.format_ = format;
  return image;
}

void Image::Check(bool readable) {
  if (!readable || width_ <= 0 || height_ <= 0) {
    width_ = height_ = 0;
    problem_ = "not found or not readable";
  } else if (width_ > kMaxSide || height_ > kMaxSide) {
    // One this big is refused rather than decoded into hundreds of megabytes.
    problem_ = "too large (" + std::to_string(width_) + "x" + std::to_string(height_) + ")";
    // Zeroed after the message, which needs the real sizes: 5000 by 300 reads "too large
    // (5000x300)".
    width_ = height_ = 0;
  }
}

SDL_Surface* Image::Decode(std::string* why) const {
  if (!valid()) {
    if (why) *why = problem_;
    return nullptr;
  }
  SDL_Surface* surface = nullptr;
  if (inMemory_) {
    // Reads the shared buffer in place, without a copy; bytes_ holds it throughout the decoding.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_->data(), static_cast<int>(bytes_->size()));
    const char* type = format_ == Format::Png ? "PNG" : format_ == Format::Jpeg ? "JPG" : nullptr;
    // The 1 has SDL_image close rw itself, also when loading fails.
    surface = !rw ? nullptr : type ? IMG_LoadTyped_RW(rw, 1, type) : IMG_Load_RW(rw, 1);
  } else {
    surface = IMG_Load(name_.c_str());
  }
  if (!surface && why) *why = IMG_GetError();
  return surface;
}

}  // namespace engine
