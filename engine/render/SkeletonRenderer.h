#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

struct Sprite;

/// Draws the SkeletonAnimation on the same object: each slot's sprite on its bone's quad, in
/// the skeleton's draw order, all under this drawable's sorting layer and order.
class SkeletonRenderer : public Drawable {
 public:
  /// Multiplies every slot's tint.
  Color color = Color::White();

  void Fields(FieldVisitor& v);

  bool WorldBounds(Bounds2& out) const override;
  void Draw(DrawList& list) override;
  void ListTextures(std::vector<TextureId>& out) const override;

 private:
  const Sprite* Find(std::string_view name);
  std::unordered_map<std::string, const Sprite*> sprites_;
};

}  // namespace engine
