#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Image;

/// A PNG read a few rows at a time, each row as ARGB8888 pixels, so a big atlas page can go
/// into its texture band by band with no whole decoded copy beside it. Only plain pictures
/// (8-bit RGB or RGBA, not interlaced, no transparency chunk) are read this way; the others go
/// through Image::Decode as a whole.
class PngRows {
 public:
  /// Nullptr when the picture is not a PNG of that kind (or its header is unreadable): the
  /// caller decodes it whole, which reports the problem as before.
  static std::unique_ptr<PngRows> Open(const Image& image);
  ~PngRows();
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  /// The file has an alpha channel (otherwise every pixel comes out opaque).
  bool alpha() const { return alpha_; }
  /// Rows read so far.
  int row() const { return row_; }

  /// The next `count` rows (fewer at the end) into `pixels`, `pitch` bytes apart; false with
  /// `why` set when the file turns out broken (then nothing more can be read).
  bool Read(int count, std::uint32_t* pixels, std::size_t pitch, std::string* why);

  /// libpng's side of the reading (defined with it).
  struct State;

 private:
  PngRows() = default;

  std::unique_ptr<State> state_;
  int width_ = 0, height_ = 0;
  bool alpha_ = false;
  int row_ = 0;
  bool broken_ = false;
};

}  // namespace engine
