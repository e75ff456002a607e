#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class FieldVisitor;

/// Depth order and alpha for every widget below it. Panels nest: alphas multiply.
class UIPanel : public Behaviour {
 public:
  /// Widgets of a deeper panel draw over those of a shallower one, whatever their own depth.
  int depth = 0;
  float alpha = 1;

  void Fields(FieldVisitor& v);
};

/// Something the UI camera draws: a rectangle of `width` x `height` virtual pixels (0: the
/// content's natural size) around its pivot, tinted by `color`. Larger depth draws later
/// (on top) within its panel.
class UIWidget : public Drawable {
 public:
  int depth = 0;
  Color color = Color::White();
  int width = 0, height = 0;
  /// 0..1 from the bottom-left of the rectangle.
  Vec2 pivot{0.5f, 0.5f};

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  /// The widget's alpha times every panel's above it.
  float finalAlpha() const;
  /// The nearest panel at or above this object, or null.
  UIPanel* panel() const;
  /// Panel depth first, then widget depth: what orders widgets on screen and for touches.
  int drawOrder() const;
  /// Width and height in virtual pixels, natural size filled in.
  Vec2 size() const;

  void Awake() override;
  bool WorldBounds(Bounds2& out) const override;

  void Fields(FieldVisitor& v);

 protected:
  virtual Vec2 naturalSize() const { return {100, 100}; }
  /// The rectangle's corners in UI units, bottom-left first.
  void Corners(Vec2 (&out)[4]) const;
  DrawState State(TextureId texture) const;
  Color finalColor() const;
};

}  // namespace engine
