#include "engine/ui/UIWidget.h"

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void UIPanel::Fields(FieldVisitor& v) {
  v("depth", depth);
  v("alpha", alpha);
}

void UIWidget::Awake() {
  // Widgets are seen only by the UI camera, and their colliders touch nothing.
  object().SetLayer(kUiLayer);
}

UIPanel* UIWidget::panel() const { return object().GetComponentInParent<UIPanel>(true); }

float UIWidget::finalAlpha() const {
  float a = color.a;
  for (const Object* o = &object(); o; o = o->parent())
    if (const UIPanel* p = o->GetComponent<UIPanel>()) a *= p->alpha;
  return a;
}

int UIWidget::drawOrder() const {
  const UIPanel* p = panel();
  return (p ? p->depth : 0) * 1000 + depth;
}

Vec2 UIWidget::size() const {
  const Vec2 natural = naturalSize();
  return {width > 0 ? static_cast<float>(width) : natural.x,
          height > 0 ? static_cast<float>(height) : natural.y};
}

void UIWidget::Corners(Vec2 (&out)[4]) const {
  const Vec2 s = size();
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
  return finalAlpha() > 0;
}

DrawState UIWidget::State(TextureId texture) const {
  DrawState state;
  state.key = key();
  state.key.order = drawOrder();
  state.texture = texture;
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
