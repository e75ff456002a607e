/*
 * Works out where UI widgets lie, how they are ordered and tinted, and what clips them. Nothing is
 * cached: each query walks up from the widget's object to the panels above it, so a changed panel
 * takes effect at the next call. ClipOf and drawOrder feed drawing, through State, and also touch
 * picking in UIInput, which keeps what is touched in step with what is seen.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void UIPanel::Fields(FieldVisitor& v) {
  v("depth", depth);
  v("alpha", alpha);
  v("clipping", clipping);
  v("clipCenter", clipCenter);
  v("clipSize", clipSize);
}

void UIPanel::SetRect(float x, float y, float width, float height) {
  clipping = true;
  clipCenter = {x, y};
  clipSize = {std::max(width, 0.0f), std::max(height, 0.0f)};
}

bool UIPanel::ClipBounds(Bounds2& out) const {
  // A disabled panel stops clipping, though its depth and alpha still count for the widgets below.
  if (!clipping || !isActiveAndEnabled()) return false;
  const Affine2 m = Affine2::Of(transform());
  const Vec2 h = clipSize * 0.5f;
  // All four corners are transformed because the panel may be rotated; the result is the upright
  // box around them, which can be larger than the rectangle.
  out = Bounds2::At(m.Apply(clipCenter - h));
  out.Encapsulate(m.Apply(clipCenter + Vec2{h.x, -h.y}));
  out.Encapsulate(m.Apply(clipCenter + h));
  out.Encapsulate(m.Apply(clipCenter + Vec2{-h.x, h.y}));
  return true;
}

bool UIPanel::ClipOf(const Object& object, Bounds2& out) {
  bool any = false;
  for (const Object* o = &object; o; o = o->parent())
    for (const UIPanel* p : o->GetComponents<UIPanel>()) {
      Bounds2 b;
      if (!p->ClipBounds(b)) continue;
      if (!any) {
        out = b;
        any = true;
      } else {
        // Spans 0..100 and 60..200 leave 60..100, while 0..100 and 120..200 leave min 120 and max
        // 100, which is empty.
        out.min = {std::max(out.min.x, b.min.x), std::max(out.min.y, b.min.y)};
        out.max = {std::min(out.max.x, b.max.x), std::min(out.max.y, b.max.y)};
      }
    }
  return any;
}

void UIWidget::Awake() {
  // Widgets are seen only by the UI camera, and their colliders touch nothing.
  object().SetLayer(kUiLayer);
}

UIPanel* UIWidget::panel() const { return object().GetComponentInParent<UIPanel>(true); }

float UIWidget::finalAlpha() const {
  float a = color.a;
  // Disabled panels count here too: a widget alpha of 0.5 under panels of 0.5 and 1 gives 0.25.
  for (const Object* o = &object(); o; o = o->parent())
    if (const UIPanel* p = o->GetComponent<UIPanel>()) a *= p->alpha;
  return a;
}

int UIWidget::drawOrder() const {
  const UIPanel* p = panel();
  // Panel depth 2 with widget depth 5 gives 2005, above panel 1 with depth 900 at 1900. The panel
  // decides as long as widget depths stay within 0..999.
  return (p ? p->depth : 0) * 1000 + depth;
}

Vec2 UIWidget::size() const {
  const Vec2 natural = naturalSize();
  return {width > 0 ? static_cast<float>(width) : natural.x,
          height > 0 ? static_cast<float>(height) : natural.y};
}

void UIWidget::Corners(Vec2 (&out)[4]) const {
  const Vec2 s = size();
  // With a width of 200, a pivot of 0.5 spans -100..100 and a pivot of 0 spans 0..200.
  const float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
  const Affine2 m = Affine2::Of(transform());
  out[0] = m.Apply({x0, y0});
  out[1] = m.Apply({x0 + s.x, y0});
  out[2] = m.Apply({x0 + s.x, y0 + s.y});
  out[3] = m.Apply({x0, y0 + s.y});
}

bool UIWidget::WorldBounds(Bounds2& out) const {
  Vec2 c[4];
  Corners(c);
  out = Bounds2::At(c[0]);
  for (int i = 1; i < 4; ++i) out.Encapsulate(c[i]);
  // Wholly clipped away, it counts as unseen: nothing to draw, no visibility hooks.
  if (Bounds2 clip; UIPanel::ClipOf(object(), clip) && !clip.Overlaps(out)) return false;
  return finalAlpha() > 0;
}

DrawState UIWidget::State(TextureId texture) const {
  DrawState state;
  state.key = key();
  state.key.order = drawOrder();
  state.texture = texture;
  // state.clip has a meaning only when this is true.
  state.clipped = UIPanel::ClipOf(object(), state.clip);
  return state;
}

Color UIWidget::finalColor() const {
  Color c = color;
  c.a = finalAlpha();
  return c;
}

void UIWidget::Fields(FieldVisitor& v) {
  v("depth", depth);
  v("color", color);
  v("width", width);
  v("height", height);
  v("pivot", pivot);
}

}  // namespace engine
