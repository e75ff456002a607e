#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

namespace engine {

class FieldVisitor;

/// Depth order and alpha for every widget below it. Panels nest: alphas multiply.
/// A clipping panel also cuts everything below it to its rectangle: what lies outside is
/// neither drawn nor touched (a scrolling strip of pictures). Clipping panels nest too: the
/// rectangles intersect.
class UIPanel : public Behaviour {
 public:
  /// Widgets of a deeper panel draw over those of a shallower one, whatever their own depth.
  int depth = 0;
  float alpha = 1;
  bool clipping = false;
  /// The clip rectangle's centre and size in the panel's own units.
  Vec2 clipCenter{};
  Vec2 clipSize{0, 0};

  /// Turns clipping on with this rectangle (centre x, y; width, height in local units).
  void SetRect(float x, float y, float width, float height);
  /// The clip rectangle in world units, when clipping.
  bool ClipBounds(Bounds2& out) const;
  /// The intersection of the clips of every clipping panel at or above `object`; false when
  /// none clips it. An empty intersection is returned as a box with max below min.
  static bool ClipOf(const Object& object, Bounds2& out);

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
