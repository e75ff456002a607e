/*
 * Places a block of text in the world as one textured quad. The renderer's text cache supplies the
 * image; Corners scales it to the wanted line height, shifts it by alignment and vertical pivot,
 * and applies the object's transform. Bounds and drawing both go through Corners, so the box
 * matches what is drawn.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

namespace {
// Must count as TextCache::Get does, trailing newline included, or the scale derived from the
// image height would be wrong.
int Lines(const std::string& text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}
}  // namespace

void TextRenderer::Fields(FieldVisitor& v) {
  DrawableFields(v);
  v("text", text);
  v("color", color);
  v("lineHeight", lineHeight);
  v("pixelSize", pixelSize);
  v("align", align);
  v("verticalPivot", verticalPivot);
}

// Measured before the object's transform, so its scale is not included.
Vec2 TextRenderer::size() const {
  Renderer* r = runtime().Get<Renderer>();
  if (!r || text.empty()) return {};
  const TextImage image = r->text().Get(text, pixelSize);
  // Covers the empty image Get returns without a font, and keeps the division below from meeting
  // zero.
  if (image.height <= 0) return {};
  const float unitsPerPixel = lineHeight * Lines(text) / static_cast<float>(image.height);
  return {image.width * unitsPerPixel, image.height * unitsPerPixel};
}

bool TextRenderer::Corners(Vec2 (&out)[4], std::uint32_t& texture) const {
  Renderer* r = runtime().Get<Renderer>();
  if (!r || text.empty()) return false;
  const TextImage image = r->text().Get(text, pixelSize);
  if (!image.texture) return false;
  texture = image.texture;
  // Two lines at lineHeight 0.5 in an image 100 pixels high give 0.01 units per pixel, so the
  // block is 1 unit tall whatever pixelSize is.
  const float unitsPerPixel = lineHeight * Lines(text) / static_cast<float>(image.height);
  const float w = image.width * unitsPerPixel, h = image.height * unitsPerPixel;
  const float x0 = align == Align::Left ? 0 : align == Align::Center ? -w * 0.5f : -w;
  const float y0 = -verticalPivot * h;
  const Affine2 m = Affine2::Of(transform());
  out[0] = m.Apply({x0, y0});
  out[1] = m.Apply({x0 + w, y0});
  out[2] = m.Apply({x0 + w, y0 + h});
  out[3] = m.Apply({x0, y0 + h});
  return true;
}

bool TextRenderer::WorldBounds(Bounds2& out) const {
  Vec2 c[4];
  std::uint32_t texture = 0;
  if (!Corners(c, texture)) return false;
  out = Bounds2::At(c[0]);
  for (int i = 1; i < 4; ++i) out.Encapsulate(c[i]);
  return true;
}

void TextRenderer::Draw(DrawList& list) {
  Vec2 c[4];
  std::uint32_t texture = 0;
  if (!Corners(c, texture)) return;
  // Image rows run top to bottom, so the bottom corners, which come first, take v = 1.
  const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  DrawState state;
  state.key = key();
  state.texture = texture;
  list.AddQuad(state, c, uv, color);
}

}  // namespace engine
