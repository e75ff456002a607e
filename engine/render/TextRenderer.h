#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class FieldVisitor;

/// A label in the scene (or in the UI camera's space): UTF-8 text, Latin and Chinese alike,
/// `lineHeight` world units per line, anchored at the object's position.
class TextRenderer : public Drawable {
 public:
  enum class Align : std::uint8_t { Left, Center, Right };

  std::string text;
  Color color = Color::White();
  /// World units per line of text.
  float lineHeight = 0.5f;
  /// Pixels per line the text is rasterised at; larger looks sharper when scaled up.
  int pixelSize = 48;
  Align align = Align::Center;
  /// 0 bottom, 0.5 middle, 1 top of the text block at the object's position.
  float verticalPivot = 0.5f;

  /// Size of the text block in world units (works without a canvas).
  Vec2 size() const;

  void Fields(FieldVisitor& v);

  bool WorldBounds(Bounds2& out) const override;
  void Draw(DrawList& list) override;

 private:
  bool Corners(Vec2 (&out)[4], std::uint32_t& texture) const;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<TextRenderer::Align> {
  static constexpr std::pair<TextRenderer::Align, const char*> kValues[] = {
      {TextRenderer::Align::Left, "Left"},
      {TextRenderer::Align::Center, "Center"},
      {TextRenderer::Align::Right, "Right"}};
};

}  // namespace engine
