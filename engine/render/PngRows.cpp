/*
 * Reads a PNG file from top to bottom in batches of rows, delivering 32-bit ARGB pixels without
 * holding the whole image. Open accepts only plain 8-bit RGB or RGBA files whose size matches the
 * Image, and returns null for others. Read then continues from the last row delivered. Errors
 * inside libpng jump back to the helper that made the call, which returns false.
 */
#include "engine/render/PngRows.h"

#include <SDL_endian.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/render/Image.h"

namespace engine {

// Plain data only: libpng reports errors with longjmp, which skips destructors, so the
// functions that call into it (with the setjmp) hold nothing that needs one.
struct PngRows::State {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::FILE* file = nullptr;
  // Holds a copy of the error text, so Read can still report it after the jump.
  char message[256] = {};
};

namespace {

constexpr bool kLittleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;

void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngRows::State*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message ? message : "broken PNG");
  // libpng requires its error handler not to return.
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}  // benign chunk trouble: the pixels are fine

struct Header {
  png_uint_32 width, height;
  int depth, color, interlace;
  bool transparencyChunk;
};

// Reads the header and sets the reading up for ARGB8888 rows; false when libpng gave up.
bool ReadHeader(PngRows::State* s, Header* h) {
  // Each helper sets its own jump target, because jumping into a function that has already
  // returned is undefined.
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_init_io(s->png, s->file);
  png_read_info(s->png, s->info);
  png_get_IHDR(s->png, s->info, &h->width, &h->height, &h->depth, &h->color, &h->interlace, nullptr,
               nullptr);
  h->transparencyChunk = png_get_valid(s->png, s->info, PNG_INFO_tRNS) != 0;
  return true;
}

bool SetUpArgb(PngRows::State* s, bool alpha) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  // ARGB8888 is a native-endian word: bytes B, G, R, A on little-endian machines.
  if (!alpha) png_set_filler(s->png, 0xff, kLittleEndian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
  // On big-endian machines the bytes must be A, R, G, B: RGB gets there with the filler in front,
  // RGBA by moving its alpha.
  if (kLittleEndian)
    png_set_bgr(s->png);
  else if (alpha)
    png_set_swap_alpha(s->png);
  // Must follow the transformations above, so that png_get_rowbytes reports the converted row
  // size.
  png_read_update_info(s->png, s->info);
  return true;
}

bool ReadRows(PngRows::State* s, unsigned char* pixels, std::size_t pitch, int count) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  for (int i = 0; i < count; ++i) png_read_row(s->png, pixels + pitch * i, nullptr);
  return true;
}

}  // namespace

std::unique_ptr<PngRows> PngRows::Open(const Image& image) {
  if (!image.valid() || image.inMemory()) return nullptr;
  // From here on, an early return releases whatever was opened so far through the destructor.
  std::unique_ptr<PngRows> rows(new PngRows);
  rows->state_ = std::make_unique<State>();
  State& s = *rows->state_;
  s.file = std::fopen(image.name().c_str(), "rb");
  if (!s.file) return nullptr;
  unsigned char signature[8] = {};
  if (std::fread(signature, 1, sizeof signature, s.file) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0)
    return nullptr;
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, OnError, OnWarning);
  if (!s.png) return nullptr;
  s.info = png_create_info_struct(s.png);
  if (!s.info) return nullptr;
  // Tells libpng that the 8 signature bytes are already consumed; otherwise it would look for them
  // at the current file position.
  png_set_sig_bytes(s.png, sizeof signature);
  Header h{};
  if (!ReadHeader(&s, &h)) return nullptr;
  const bool alpha = h.color == PNG_COLOR_TYPE_RGB_ALPHA;
  if (h.depth != 8 || h.interlace != PNG_INTERLACE_NONE || h.transparencyChunk ||
      (h.color != PNG_COLOR_TYPE_RGB && !alpha) || static_cast<int>(h.width) != image.width() ||
      static_cast<int>(h.height) != image.height())
    return nullptr;
  // Guards the caller's buffer: a row 100 pixels wide must come to exactly 400 bytes.
  if (!SetUpArgb(&s, alpha) || png_get_rowbytes(s.png, s.info) != std::size_t{h.width} * 4)
    return nullptr;
  rows->width_ = static_cast<int>(h.width);
  rows->height_ = static_cast<int>(h.height);
  rows->alpha_ = alpha;
  return rows;
}

PngRows::~PngRows() {
  if (!state_) return;
  if (state_->png)
    png_destroy_read_struct(&state_->png, state_->info ? &state_->info : nullptr, nullptr);
  if (state_->file) std::fclose(state_->file);
}

bool PngRows::Read(int count, std::uint32_t* pixels, std::size_t pitch, std::string* why) {
  // The libpng state cannot be continued after an error, so later calls fail at once.
  if (broken_) {
    if (why) *why = "broken PNG";
    return false;
  }
  // With 100 rows and 96 already read, a request for 8 delivers 4; after the last row, Read
  // succeeds without writing anything.
  if (count > height_ - row_) count = height_ - row_;
  if (count <= 0) return true;
  if (!ReadRows(state_.get(), reinterpret_cast<unsigned char*>(pixels), pitch, count)) {
    broken_ = true;
    if (why) *why = state_->message;
    return false;
  }
  row_ += count;
  return true;
}

}  // namespace engine
