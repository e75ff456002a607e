#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws one sprite from an atlas at its object's transform, tinted by `color` (alpha
/// included), flipped about its pivot on request.
class SpriteRenderer : public Drawable {
 public:
  /// "atlas/name"; looked up on first use (a missing sprite logs once and draws nothing).
  void SetSprite(std::string_view name);
  void SetSprite(const Sprite* sprite);
  const Sprite* sprite() const;
  const std::string& spriteName() const { return spriteName_; }

  Color color = Color::White();
  bool flipX = false, flipY = false;
  /// Overrides the sprite's own pivot when set (0..1 from its bottom-left).
  bool overridePivot = false;
  Vec2 pivot{0.5f, 0.5f};

  void Fields(FieldVisitor& v);

  bool WorldBounds(Bounds2& out) const override;
  void Draw(DrawList& list) override;
  void ListTextures(std::vector<TextureId>& out) const override;

 private:
  /// The four world corners, bottom-left first; false without a sprite.
  bool Corners(Vec2 (&out)[4]) const;

  std::string spriteName_;
  mutable const Sprite* sprite_ = nullptr;
  mutable std::string lookedName_;  // the name sprite_ was found for
  mutable bool nameMayHaveChanged_ = true;

  // The world box as of the transform's version and what shapes the quad: visibility asks for
  // it every frame, and most sprites never move.
  struct BoundsCache {
    std::uint64_t version = ~std::uint64_t{0};
    const Sprite* sprite = nullptr;
    bool flipX = false, flipY = false, overridePivot = false;
    Vec2 pivot{};
    Bounds2 box{};
  };
  mutable BoundsCache bounds_;
};

}  // namespace engine
