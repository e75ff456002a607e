/*
 * Ties a drawable's life to the Renderer service: enabling adds it, disabling removes it, and each
 * step is passed over when there is no such service.
 */
#include "engine/render/Drawable.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void Drawable::DrawableFields(FieldVisitor& v) {
  v("sortingLayer", sortingLayer);
  v("order", sortingOrder);
}

Drawable::~Drawable() {
  // Live drawables are removed in OnDisable; this covers a renderer made after them.
  if (slot_ >= 0)
    if (Renderer* r = runtime().Get<Renderer>()) r->Remove(this);
}

void Drawable::OnEnable() {
  if (Renderer* r = runtime().Get<Renderer>()) r->Add(this);
}

void Drawable::OnDisable() {
  if (Renderer* r = runtime().Get<Renderer>()) r->Remove(this);
  if (visible_) {
    // Cleared before the callbacks, so one that asks isVisible() already gets false.
    visible_ = false;
    // This drawable is told even if it no longer counts as active and enabled.
    for (auto* b : object().GetComponents<Behaviour>())
      if (b->isActiveAndEnabled() || b == this)
        world().Guard(*b, "OnBecameInvisible", [b] { b->OnBecameInvisible(); });
  }
}

SortKey Drawable::key() const {
  return {static_cast<int>(sortingLayer), sortingOrder, transform().position().z};
}

}  // namespace engine
