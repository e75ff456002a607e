#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

/// A picture in a file or in memory (a download). Its header is read when it is made, so its
/// size is known in headless runs, which never decode; Decode makes the pixels. Every picture
/// the engine shows (textures, UI textures) is read and decoded here.
class Image {
 public:
  /// Larger pictures are refused: every renderer can hold this much, and it bounds the memory a
  /// picture from outside can take.
  static constexpr int kMaxSide = 4096;

  /// Downloads bigger than this are refused unread: a full-size poster is a few hundred KB.
  static constexpr std::size_t kMaxDownloadBytes = 8u << 20;

  static Image FromFile(std::string path);
  static Image FromBytes(std::vector<std::uint8_t> bytes);
  /// Bytes from outside the game (a server's picture): only PNG or JPEG, at most
  /// kMaxDownloadBytes, and the header's size checked as for a file, all before any decoding.
  static Image FromDownload(std::vector<std::uint8_t> bytes);

  /// A readable picture with no side over kMaxSide.
  bool valid() const { return problem_.empty(); }
  /// Why not, as the end of a warning line.
  const std::string& problem() const { return problem_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// The file's path, or "bytes in memory".
  const std::string& name() const { return name_; }
  /// Bytes in memory (a download), not a file.
  bool inMemory() const { return inMemory_; }

  /// A new surface with the pixels (the caller frees it), or nullptr with `why` set.
  SDL_Surface* Decode(std::string* why = nullptr) const;

 private:
  void Check(bool readable);

  enum class Format : std::uint8_t { Any, Png, Jpeg };

  std::string name_;
  bool inMemory_ = false;
  Format format_ = Format::Any;
  // Shared, so the copy a texture keeps for decoding later costs no second buffer.
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  int width_ = 0, height_ = 0;
  std::string problem_;
};

}  // namespace engine
