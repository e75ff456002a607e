/*
 * Supplies the content of three kinds of widget: atlas sprites, text and pictures. Each Draw takes
 * its colour from finalColor, its rectangle from Corners and its order and clip from State, then
 * adds one textured quad, or nothing when there is no texture or no alpha. Without a Renderer
 * nothing is drawn, yet naturalSize still answers, so layout and touches work in headless runs.
 * Only UITexture holds a texture that it must release itself.
 */
#include "engine/ui/UIWidgets.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlases.h"
#include "engine/render/TextCache.h"
#include "engine/render/Textures.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

// ---- UISprite ---------------------------------------------------------------------------

void UISprite::SetSprite(std::string_view name) {
  spriteName_ = std::string(name);
  sprite_ = nullptr;
  // An empty lookedUp_ makes the next sprite() call search again, even for the same name.
  lookedUp_.clear();
}

const Sprite* UISprite::sprite() const {
  // A miss is remembered as well: once a name has been looked up without success, later calls
  // return null without searching until SetSprite or Fields clears lookedUp_.
  if (lookedUp_ != spriteName_ || (!sprite_ && lookedUp_.empty())) {
    lookedUp_ = spriteName_;
    Renderer* r = runtime().Get<Renderer>();
    sprite_ = r && !spriteName_.empty() ? r->FindSprite(spriteName_) : nullptr;
  }
  return sprite_;
}

Vec2 UISprite::naturalSize() const {
  const Sprite* s = sprite();
  return s ? Vec2{static_cast<float>(s->width), static_cast<float>(s->height)} : Vec2{100, 100};
}

void UISprite::ListTextures(std::vector<TextureId>& out) const {
  if (const Sprite* s = sprite()) out.push_back(s->texture);
}

void UISprite::Draw(DrawList& list) {
  const Sprite* s = sprite();
  const Color c = finalColor();
  if (!s || c.a <= 0) return;
  Vec2 corners[4], uv[4];
  Corners(corners);
  s->Uvs(uv);
  list.AddQuad(State(s->texture), corners, uv, c);
}

void UISprite::Fields(FieldVisitor& v) {
  UIWidget::Fields(v);
  v("sprite", spriteName_);
  // A loaded name is looked up again on first draw.
  lookedUp_.clear();
  sprite_ = nullptr;
}

// ---- UILabel ----------------------------------------------------------------------------

int UILabel::RasterSize() const { return fontSize < 24 ? 24 : fontSize; }

Vec2 UILabel::naturalSize() const {
  // Empty text has no width but keeps the height of one line.
  if (text.empty()) return {0, static_cast<float>(fontSize)};
  if (Renderer* r = runtime().Get<Renderer>()) {
    const TextImage img = r->text().Get(text, RasterSize());
    if (img.height > 0) {
      // Small text is made larger and scaled down: font size 12 is made at 24, so k is 0.5 and an
      // 80 x 28 image measures 40 x 14.
      const float k = static_cast<float>(fontSize) / static_cast<float>(RasterSize());
      return {img.width * k, img.height * k};
    }
  }
  // No renderer (or no font): a rough measure, so layout and touches still have a size.
  std::size_t glyphs = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a Chinese character of
  // three bytes counts as one glyph.
  for (unsigned char ch : text) glyphs += (ch & 0xC0) != 0x80;
  // Five glyphs at font size 32 measure 96 x 32.
  return {static_cast<float>(glyphs) * fontSize * 0.6f, static_cast<float>(fontSize)};
}

void UILabel::Draw(DrawList& list) {
  Renderer* r = runtime().Get<Renderer>();
  const Color c = finalColor();
  if (!r || text.empty() || c.a <= 0) return;
  const TextImage img = r->text().Get(text, RasterSize());
  if (!img.texture) return;
  // Alignment places the text's left, centre or right edge on the object.
  const Vec2 savedPivot = pivot;
  pivot.x = alignment == Alignment::Left ? 0.0f : alignment == Alignment::Right ? 1.0f : 0.5f;
  Vec2 corners[4];
  Corners(corners);
  pivot = savedPivot;
  // Corners start at the bottom left while v grows downwards in the image, so the first corner
  // takes v = 1.
  const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  list.AddQuad(State(img.texture), corners, uv, c);
}

void UILabel::Fields(FieldVisitor& v) {
  UIWidget::Fields(v);
  v("text", text);
  v("fontSize", fontSize);
  v("alignment", alignment);
}

// ---- UITexture --------------------------------------------------------------------------

UITexture::~UITexture() { Release(); }

void UITexture::Release() {
  if (texture_)
    if (Renderer* r = runtime().Get<Renderer>()) r->textures().Release(texture_);
  // Clearing the id makes a second Release harmless, as when the destructor follows a failed
  // SetImage.
  texture_ = 0;
  textureWidth_ = textureHeight_ = 0;
}

bool UITexture::SetFile(const std::string& path) { return SetImage(Image::FromFile(path)); }

bool UITexture::SetBytes(std::vector<std::uint8_t> bytes) {
  return SetImage(Image::FromBytes(std::move(bytes)));
}

bool UITexture::SetDownload(std::vector<std::uint8_t> bytes) {
  return SetImage(Image::FromDownload(std::move(bytes)));
}

bool UITexture::SetImage(const Image& image) {
  // The old picture goes before the new one is checked, so a failed call leaves the widget with no
  // texture and a natural size of 0 x 0.
  Release();
  if (!image.valid()) {
    log().Warning("UITexture: picture " + image.problem() + ": " + image.name());
    return false;
  }
  // The size comes from the image and not from the renderer, so it is known even when no texture
  // can be made.
  textureWidth_ = image.width();
  textureHeight_ = image.height();
  // Decoded only when a canvas first draws it, so headless runs never decode.
  if (Renderer* r = runtime().Get<Renderer>()) texture_ = r->textures().Load(image);
  return true;
}

Vec2 UITexture::naturalSize() const {
  return {static_cast<float>(textureWidth_), static_cast<float>(textureHeight_)};
}

void UITexture::ListTextures(std::vector<TextureId>& out) const {
  if (texture_) out.push_back(texture_);
}

void UITexture::Draw(DrawList& list) {
  const Color c = finalColor();
  if (!texture_ || c.a <= 0) return;
  Vec2 corners[4];
  Corners(corners);
  const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  list.AddQuad(State(texture_), corners, uv, c);
}

}  // namespace engine
