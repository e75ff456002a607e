#include "engine/render/SpriteRenderer.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view name) {
  spriteName_ = std::string(name);
  nameMayHaveChanged_ = true;
}

void SpriteRenderer::SetSprite(const Sprite* sprite) {
  sprite_ = sprite;
  spriteName_ = lookedName_ = sprite ? sprite->name : std::string();
  nameMayHaveChanged_ = false;
}

const Sprite* SpriteRenderer::sprite() const {
  // Content may set the name directly (scene loading), so a changed name means a new lookup;
  // the names are compared only after something may have written one (visibility asks every
  // sprite every frame).
  if (!nameMayHaveChanged_) return sprite_;
  nameMayHaveChanged_ = false;
  if (spriteName_ != lookedName_) {
    lookedName_ = spriteName_;
    sprite_ = nullptr;
    if (Renderer* r = runtime().Get<Renderer>(); r && !spriteName_.empty())
      sprite_ = r->FindSprite(spriteName_);
  }
  return sprite_;
}

void SpriteRenderer::Fields(FieldVisitor& v) {
  DrawableFields(v);
  v("sprite", spriteName_);
  nameMayHaveChanged_ = true;
  v("color", color);
  v("flipX", flipX);
  v("flipY", flipY);
  v("customPivot", overridePivot);
  v("pivot", pivot);
}

bool SpriteRenderer::Corners(Vec2 (&out)[4]) const {
  const Sprite* s = sprite();
  if (!s) return false;
  const Vec2 size = s->worldSize();
  const Vec2 p = overridePivot ? pivot : s->pivot;
  float x0 = -p.x * size.x, x1 = (1 - p.x) * size.x;
  float y0 = -p.y * size.y, y1 = (1 - p.y) * size.y;
  // Flipping mirrors about the pivot, so a turned character stays on its feet.
  if (flipX) std::swap(x0, x1), x0 = -x0, x1 = -x1;
  if (flipY) std::swap(y0, y1), y0 = -y0, y1 = -y1;
  const Affine2 m = Affine2::Of(transform());
  out[0] = m.Apply({x0, y0});
  out[1] = m.Apply({x1, y0});
  out[2] = m.Apply({x1, y1});
  out[3] = m.Apply({x0, y1});
  return true;
}

void SpriteRenderer::ListTextures(std::vector<TextureId>& out) const {
  if (const Sprite* s = sprite()) out.push_back(s->texture);
}

bool SpriteRenderer::WorldBounds(Bounds2& out) const {
  const Sprite* s = sprite();
  if (!s) return false;
  BoundsCache& b = bounds_;
  const std::uint64_t version = transform().version();
  if (b.version != version || b.sprite != s || b.flipX != flipX || b.flipY != flipY ||
      b.overridePivot != overridePivot || (overridePivot && b.pivot != pivot)) {
    Vec2 c[4];
    Corners(c);
    b.box = Bounds2::At(c[0]);
    for (int i = 1; i < 4; ++i) b.box.Encapsulate(c[i]);
    b.version = version;
    b.sprite = s;
    b.flipX = flipX;
    b.flipY = flipY;
    b.overridePivot = overridePivot;
    b.pivot = pivot;
  }
  out = b.box;
  return true;
}

void SpriteRenderer::Draw(DrawList& list) {
  Vec2 c[4];
  if (!Corners(c) || color.a <= 0) return;
  // Flipped, corner 0 (the leftmost) shows the image's right edge.
  Vec2 uv[4];
  sprite_->Uvs(uv, flipX, flipY);
  DrawState state;
  state.key = key();
  state.texture = sprite_->texture;
  list.AddQuad(state, c, uv, color);
}

}  // namespace engine
