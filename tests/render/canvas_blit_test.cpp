// The software canvas draws blended upright pictures with blits of its own (stretched,
// flipped, tinted, added) and fills opaque colours unblended; each must leave the same pixels
// as SDL's software renderer does by itself, which is what the screenshots were made with.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Textures.h"

#include "tests/render/RenderFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Bounds2;
using engine::Vec2;

// The background has exactly this size, so it covers the canvas pixel for pixel. Cases with
// coordinates outside 0..48 or 0..32 test the cropping at the edges.
constexpr int kCanvasW = 48, kCanvasH = 32;
constexpr int kPictureW = 24, kPictureH = 16;

// One picture to draw over the background. The defaults mean upright, untinted, blended, unclipped
// and a single copy, so a case names only what it changes, in the order of the fields here.
struct BlitCase {
  const char* name;
  Bounds2 at;  // pixels, y down; past the canvas where the case is about its edge
  bool flipX = false, flipY = false;
  engine::Color tint = engine::Color::White();
  bool additive = false;
  Bounds2 clip{};  // min == max: none
  float turn = 0;  // radians about the centre: drawn as triangles
  Vec2 again{};    // non-zero: a second copy this far off, in the same batch
  engine::Color againTint = engine::Color::White();
};

// GoogleTest finds this by argument lookup and prints the name when a case fails; without it the
// struct would be shown as raw bytes.
void PrintTo(const BlitCase& c, std::ostream* os) { *os << c.name; }

// Every alpha in the soft rim, a wholly opaque middle, and clear pixels that keep a colour
// (which a blend must not show).
std::vector<std::uint8_t> SoftEdgedPicture() {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kPictureW) * kPictureH * 4);
  for (int y = 0; y < kPictureH; ++y)
    for (int x = 0; x < kPictureW; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kPictureW + x) * 4];
      // The unsigned product wraps, which is well defined, so the picture looks random but is the
      // same in every run and for both drawings being compared.
      const unsigned h = static_cast<unsigned>(x * 73 + y * 151) * 2654435761u;
      p[0] = static_cast<std::uint8_t>(h >> 24), p[1] = static_cast<std::uint8_t>(h >> 16);
      p[2] = static_cast<std::uint8_t>(h >> 8);
      const bool middle = x >= 5 && x < kPictureW - 5 && y >= 4 && y < kPictureH - 4;
      const bool rim = x == 0 || y == 0 || x == kPictureW - 1 || y == kPictureH - 1;
      // The middle, x 5..18 and y 4..11, is opaque. On the outermost ring a pixel whose x + y
      // divides by 3 is clear, so (3, 0) has alpha 0 but keeps its hashed colour; the other pixels
      // take their alpha from the hash.
      p[3] = middle ? 255 : rim && (x + y) % 3 == 0 ? 0 : static_cast<std::uint8_t>(h >> 4);
    }
  return rgba;
}

// An opaque, busy background drawn at its own size, so blending meets every kind of pixel.
std::vector<std::uint8_t> Background() {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kCanvasW) * kCanvasH * 4);
  // Each fourth byte is alpha and stays 255, so nothing beneath the background shows through and
  // the result depends only on what is drawn over it.
  for (std::size_t i = 0; i < rgba.size(); ++i)
    rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>((i * 2246822519u) >> 13);
  return rgba;
}

// Appends the picture to the list as two triangles per copy. Position, turn and flips are all
// worked out here in the vertices, so the canvas gets plain triangles and has to recognise by
// itself which of them form an upright picture.
void AddPicture(engine::DrawList& list, engine::TextureId texture, Bounds2 at, bool flipX,
                bool flipY, engine::Color tint, bool additive, float turn = 0, Vec2 again = {},
                engine::Color againTint = engine::Color::White()) {
  engine::DrawState state;
  state.texture = texture;
  state.blend = additive ? engine::BlendMode::Additive : engine::BlendMode::Alpha;
  // Corners bottom-left, bottom-right, top-right, top-left of the image; y grows downwards.
  const Vec2 corners[4] = {{at.min.x, at.max.y}, at.max, {at.max.x, at.min.y}, at.min};
  // A flip swaps the texture coordinates and leaves the corners alone. With flipX, u0 = 1 and u1 =
  // 0, so the left corners sample the picture's right edge.
  const float u0 = flipX ? 1.0f : 0.0f, u1 = 1 - u0, v0 = flipY ? 1.0f : 0.0f, v1 = 1 - v0;
  const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  const Vec2 centre = at.center();
  const float c = std::cos(turn), s = std::sin(turn);
  std::vector<engine::Vertex> vertices;
  std::vector<int> indices;
  // A zero offset means one copy, so a second copy exactly on top of the first cannot be asked
  // for.
  for (int copy = 0; copy < (again == Vec2{} ? 1 : 2); ++copy) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) {
      const Vec2 d = corners[i] - centre;
      // Rotates the corner about the centre and then shifts it; copy 0 is shifted by nothing. As y
      // grows downwards, a positive turn looks clockwise. A turn of 0 has cosine 1 and sine 0.
      const Vec2 p = centre + Vec2{d.x * c - d.y * s, d.x * s + d.y * c} + again * float(copy);
      vertices.push_back({p, copy == 0 ? tint : againTint, uvs[i]});
    }
    // Both triangles share the diagonal from corner 0 to corner 2. The second copy has base 4 and
    // so uses 4, 5, 6 and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }
  // Both copies go in with one call, which is what puts them in the same batch; the second must
  // still be blended over the first.
  list.AddTriangles(state, vertices, indices);
}

// A small canvas with the background drawn on it, drawing by itself or as SDL alone does; the
// cases draw over it and compare every pixel.
class OverBackgroundTest : public rendertest::RenderTest {
 protected:
  // Starts a drawing from a known state: mode set, canvas cleared, background drawn. The canvas
  // and background texture are made on the first call and reused, so the two drawings of a test
  // differ only in sdlOnly.
  engine::Canvas& CanvasWithBackground(bool sdlOnly) {
    auto& textures = renderer().textures();
    if (!background_) background_ = textures.FromPixels(kCanvasW, kCanvasH, Background());
    if (!canvas_) canvas_ = engine::Canvas::Offscreen(sim_.log(), textures, kCanvasW, kCanvasH);
    // Comes before the clear and the background, so that they too are drawn in the chosen mode.
    canvas_->SetSdlDrawingOnly(sdlOnly);
    canvas_->Clear({0, 0, 0, 1});
    engine::DrawList under;
    AddPicture(under, background_, {{0, 0}, {kCanvasW, kCanvasH}}, false, false,
               engine::Color::White(), false);
    canvas_->DrawPixels(under, {});
    return *canvas_;
  }
  // Row by row from the top, so pixel (x, y) is at index y * kCanvasW + x. ExpectSamePixels turns
  // an index back into a position by the same rule.
  std::vector<std::uint32_t> Pixels() {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kCanvasH; ++y)
      for (int x = 0; x < kCanvasW; ++x) pixels.push_back(canvas_->ReadPixel(x, y));
    return pixels;
  }

  // 0 until the texture is made.
  engine::TextureId background_ = 0;
};

// Draws the case's picture over a fresh background and returns the whole canvas. The picture
// texture is also made once and shared by both modes.
class CanvasBlitTest : public OverBackgroundTest, public ::testing::WithParamInterface<BlitCase> {
 protected:
  std::vector<std::uint32_t> Draw(bool sdlOnly) {
    if (!picture_)
      picture_ = renderer().textures().FromPixels(kPictureW, kPictureH, SoftEdgedPicture());
    engine::Canvas& canvas = CanvasWithBackground(sdlOnly);
    const BlitCase& c = GetParam();
    engine::DrawList over;
    AddPicture(over, picture_, c.at, c.flipX, c.flipY, c.tint, c.additive, c.turn, c.again,
               c.againTint);
    // A case without a clip passes the empty rectangle, which stands for no clipping and not for
    // hiding everything.
    canvas.DrawPixels(over, {c.clip});
    return Pixels();
  }

  engine::TextureId picture_ = 0;
};

// The background as ReadPixel gives it: what a frame shows when nothing was drawn over it.
std::vector<std::uint32_t> BareBackground() {
  std::vector<std::uint32_t> b;
  const std::vector<std::uint8_t> bg = Background();
  for (std::size_t i = 0; i < bg.size(); i += 4)
    b.push_back(std::uint32_t{bg[i]} << 24 | std::uint32_t{bg[i + 1]} << 16 |
                std::uint32_t{bg[i + 2]} << 8 | bg[i + 3]);
  return b;
}

// Counts the differences instead of stopping at the first, so a failure tells a stray pixel from a
// wrong picture. The last check is needed because two drawings that both left the background
// untouched would also agree.
void ExpectSamePixels(const std::vector<std::uint32_t>& own,
                      const std::vector<std::uint32_t>& sdl) {
  // The loop indexes both vectors by the length of the first, so unequal lengths must end the
  // check here.
  ASSERT_EQ(own.size(), sdl.size());
  int differing = 0, first = -1;
  for (std::size_t i = 0; i < own.size(); ++i)
    if (own[i] != sdl[i]) {
      if (first < 0) first = static_cast<int>(i);
      ++differing;
    }
  // The message is evaluated only on failure. That matters because first is still -1 when all
  // pixels agree, and would index far outside the vectors. Index 100, for example, is reported as
  // x 4, y 2, since 100 = 2 * 48 + 4.
  EXPECT_EQ(differing, 0) << "first at x " << first % kCanvasW << " y " << first / kCanvasW << ": "
                          << std::hex << own[static_cast<std::size_t>(first)] << " instead of "
                          << sdl[static_cast<std::size_t>(first)];
  // Something was drawn at all over the background.
  EXPECT_NE(own, BareBackground());
}

// C++ does not fix which argument is evaluated first. Either order works, because each Draw sets
// its own mode, repaints everything and returns a copy of the pixels.
TEST_P(CanvasBlitTest, DrawsThePixelsSdlDraws) { ExpectSamePixels(Draw(false), Draw(true)); }

// Fractional corners fall between pixels and test the rounding; {10, 8} to {34, 24} is exactly
// 24x16, the picture's own size. Clips appear both wholly around the picture and cutting it: {8,
// 6} to {30, 20} removes part of all four sides. A non-zero turn rules out an upright blit.
const BlitCase kCases[] = {
    {.name = "stretched up between pixels", .at = {{3.4f, 2.7f}, {40.3f, 29.9f}}},
    {.name = "shrunk", .at = {{5, 6}, {18, 15}}},
    {.name = "at its own size", .at = {{10, 8}, {34, 24}}},
    {.name = "flipped across", .at = {{3.4f, 2.7f}, {40.3f, 29.9f}}, .flipX = true},
    {.name = "flipped upside down", .at = {{6, 1}, {29, 30}}, .flipY = true},
    {.name = "flipped both ways and shrunk",
     .at = {{2.5f, 3.5f}, {20.5f, 14.5f}},
     .flipX = true,
     .flipY = true},
    {.name = "flipped at its own size", .at = {{10, 8}, {34, 24}}, .flipX = true},
    {.name = "tinted and faded",
     .at = {{3.4f, 2.7f}, {40.3f, 29.9f}},
     .tint = {0.8f, 0.5f, 1, 0.7f}},
    {.name = "tinted and flipped",
     .at = {{1, 1}, {46, 31}},
     .flipX = true,
     .tint = {1, 0.25f, 0.6f, 0.9f}},
    {.name = "added light", .at = {{3.4f, 2.7f}, {40.3f, 29.9f}}, .additive = true},
    {.name = "added light flipped", .at = {{4, 2}, {41, 27}}, .flipY = true, .additive = true},
    {.name = "past the top left corner", .at = {{-9.3f, -6.6f}, {30.2f, 20.1f}}},
    {.name = "past the bottom right corner", .at = {{20.6f, 12.2f}, {61.7f, 43.8f}}},
    {.name = "past the right edge flipped", .at = {{30, 4}, {70, 28}}, .flipX = true},
    {.name = "wider than the canvas", .at = {{-20, 3}, {70, 29}}, .flipY = true},
    {.name = "inside a clip", .at = {{6, 5}, {33.5f, 24.5f}}, .clip = {{4, 4}, {44, 28}}},
    {.name = "cut by a clip", .at = {{3.4f, 2.7f}, {40.3f, 29.9f}}, .clip = {{8, 6}, {30, 20}}},
    {.name = "flipped and cut by a clip",
     .at = {{3.4f, 2.7f}, {40.3f, 29.9f}},
     .flipX = true,
     .clip = {{8, 6}, {30, 20}}},
    {.name = "turned a little", .at = {{6.3f, 5.2f}, {38.6f, 27.4f}}, .turn = 0.2f},
    {.name = "turned and shrunk", .at = {{10, 8}, {26, 19}}, .turn = -0.7f},
    {.name = "turned upside down", .at = {{5, 4}, {40, 28}}, .flipX = true, .turn = 3.0f},
    {.name = "turned past the canvas edges", .at = {{-12, -6}, {58, 40}}, .turn = 0.45f},
    {.name = "turned under a clip",
     .at = {{3.4f, 2.7f}, {40.3f, 29.9f}},
     .clip = {{8, 6}, {30, 20}},
     .turn = 0.3f},
    {.name = "turned twice overlapping in one batch",
     .at = {{4, 3}, {30, 22}},
     .turn = 0.25f,
     .again = {9, 6}},
    {.name = "turned twice in one batch, the first under a tinted one",
     .at = {{4, 3}, {30, 22}},
     .turn = -0.3f,
     .again = {10, 5},
     .againTint = {0.6f, 1, 0.7f, 1}},
    {.name = "turned and tinted",
     .at = {{6.3f, 5.2f}, {38.6f, 27.4f}},
     .tint = {1, 0.5f, 0.5f, 0.8f},
     .turn = 0.2f},
    {.name = "turned added light",
     .at = {{6.3f, 5.2f}, {38.6f, 27.4f}},
     .additive = true,
     .turn = 0.2f},
};
INSTANTIATE_TEST_SUITE_P(Blits, CanvasBlitTest, ::testing::ValuesIn(kCases), testsupport::ByName());

// Untextured triangles, in pixels (y down), one colour per corner.
struct FillCase {
  const char* name;
  std::vector<Vec2> corners;  // in threes
  // Reused from the start when shorter than corners, and must not be empty. One entry colours
  // everything. "rectangles overlapping in order" has 15 corners and 13 colours, so its last
  // triangle takes blue, then entries 0 and 1, both green.
  std::vector<engine::Color> colors;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class CanvasFillTest : public OverBackgroundTest, public ::testing::WithParamInterface<FillCase> {
 protected:
  std::vector<std::uint32_t> Draw(bool sdlOnly) {
    engine::Canvas& canvas = CanvasWithBackground(sdlOnly);
    const FillCase& c = GetParam();
    std::vector<engine::Vertex> vertices;
    for (std::size_t i = 0; i < c.corners.size(); ++i)
      vertices.push_back({c.corners[i], c.colors[i % c.colors.size()], {}});
    engine::DrawList over;
    // No indices are passed, so each three vertices in a row form a triangle, and the default
    // state has no texture.
    over.AddTriangles(engine::DrawState{}, vertices);
    canvas.DrawPixels(over, {});
    return Pixels();
  }
};

TEST_P(CanvasFillTest, DrawsThePixelsSdlDraws) { ExpectSamePixels(Draw(false), Draw(true)); }

// Defined above kFills, which copies them: objects in one file are initialised in the order they
// are written.
const engine::Color kBrown{0.66f, 0.43f, 0.21f, 1}, kGreen{0.29f, 0.87f, 0.5f, 1};
// Many cases are pairs of triangles that do or do not make up a plain rectangle. The halves that
// share an edge overlap instead of completing each other, and a point such as (17, 23) lies in
// neither, so filling their bounding box would be wrong. Others vary the diagonal, the corner
// colours or the alpha, where a flat opaque fill no longer fits.
const FillCase kFills[] = {
    {"ground far past the canvas",
     {{-1736, 16.4f}, {1720, 16.4f}, {1720, 1368}, {-1736, 16.4f}, {1720, 1368}, {-1736, 1368}},
     {kBrown}},
    {"slanted strip between pixels",
     {{-3.5f, 10.2f},
      {50.7f, 4.9f},
      {50.7f, 14.3f},
      {-3.5f, 10.2f},
      {50.7f, 14.3f},
      {-3.5f, 21.8f}},
     {kGreen}},
    {"rectangle between pixels",
     {{2.4f, 3.6f}, {30.7f, 3.6f}, {30.7f, 20.5f}, {2.4f, 3.6f}, {30.7f, 20.5f}, {2.4f, 20.5f}},
     {kGreen}},
    {"rectangle on whole pixels, the other diagonal",
     {{4, 5}, {20, 5}, {4, 25}, {20, 5}, {20, 25}, {4, 25}},
     {kBrown}},
    {"rectangle past the top left corner",
     {{-3.7f, -2.2f},
      {-3.7f, 14.9f},
      {17.5f, 14.9f},
      {17.5f, 14.9f},
      {17.5f, -2.2f},
      {-3.7f, -2.2f}},
     {kBrown}},
    {"rectangles overlapping in order",
     {{2, 2},
      {30, 2},
      {30, 20},
      {2, 2},
      {30, 20},
      {2, 20},
      {10.5f, 8.5f},
      {40.5f, 8.5f},
      {40.5f, 28.5f},
      {10.5f, 8.5f},
      {40.5f, 28.5f},
      {10.5f, 28.5f},
      {5, 25},
      {35, 12},
      {45, 30}},
     {kGreen,
      kGreen,
      kGreen,
      kGreen,
      kGreen,
      kGreen,
      kBrown,
      kBrown,
      kBrown,
      kBrown,
      kBrown,
      kBrown,
      {0, 0, 1, 1}}},
    {"two halves sharing an edge, not a diagonal",
     {{4, 4}, {30, 4}, {30, 24}, {4, 4}, {30, 4}, {4, 24}},
     {kBrown}},
    {"rectangle of two colours",
     {{4, 4}, {30, 4}, {30, 24}, {4, 4}, {30, 24}, {4, 24}},
     {kBrown, kBrown, kBrown, kGreen, kGreen, kGreen}},
    {"ground shaded top to bottom, far past the canvas",
     {{-1736, 12.357f},
      {1720, 12.357f},
      {1720, 1368},
      {-1736, 12.357f},
      {1720, 1368},
      {-1736, 1368},
      {1720, 1368},
      {1864, 1368},
      {1864, 11.2f},
      {1720, 1368},
      {1864, 11.2f},
      {1720, 12.357f}},
     {kBrown, kBrown, kGreen, kBrown, kGreen, kGreen, kGreen, kGreen, kBrown, kGreen, kBrown,
      kBrown}},
    {"rectangle shaded top to bottom between pixels",
     {{2.4f, 3.6f}, {30.7f, 3.6f}, {30.7f, 29.5f}, {2.4f, 3.6f}, {30.7f, 29.5f}, {2.4f, 29.5f}},
     {kBrown, kBrown, kGreen, kBrown, kGreen, kGreen}},
    {"rectangle shaded side to side, the other diagonal",
     {{1.2f, 2.8f}, {46.6f, 2.8f}, {1.2f, 27.1f}, {46.6f, 2.8f}, {46.6f, 27.1f}, {1.2f, 27.1f}},
     {{0, 0, 1, 1}, kBrown, {0, 0, 1, 1}, kBrown, kBrown, {0, 0, 1, 1}}},
    {"rectangle shaded side to side past the canvas",
     {{-30, -3}, {60, -3}, {60, 40}, {-30, -3}, {60, 40}, {-30, 40}},
     {kGreen, {1, 1, 0, 1}, {1, 1, 0, 1}, kGreen, {1, 1, 0, 1}, kGreen}},
    {"rectangle shaded both ways",
     {{4, 4}, {30, 4}, {30, 24}, {4, 4}, {30, 24}, {4, 24}},
     {kBrown, kGreen, {0, 0, 1, 1}, kBrown, {0, 0, 1, 1}, {1, 1, 1, 1}}},
    {"shaded corners",
     {{2.2f, 1.6f}, {45.1f, 8.3f}, {12.9f, 30.4f}},
     {kBrown, kGreen, {0, 0, 1, 1}}},
    {"translucent", {{2.2f, 1.6f}, {45.1f, 8.3f}, {12.9f, 30.4f}}, {{1, 0.5f, 0, 0.4f}}},
    {"one translucent corner",
     {{2.2f, 1.6f}, {45.1f, 8.3f}, {12.9f, 30.4f}},
     {kBrown, kGreen, {0, 0, 1, 0.5f}}},
};
// GoogleTest builds a new fixture for each entry, so background_ starts at 0 again for every fill.
INSTANTIATE_TEST_SUITE_P(Fills, CanvasFillTest, ::testing::ValuesIn(kFills), testsupport::ByName());

}  // namespace
