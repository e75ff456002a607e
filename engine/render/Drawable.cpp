#include "engine/render/Drawable.h"

#include <cstring>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Back to front; the default layer is 0 so content without a layer sorts in the middle.
struct LayerName {
  const char* name;
  int id;
};
constexpr LayerName kLayers[] = {{"Background", -2}, {"Far", -1},   {"Default", 0},
                                 {"Foreground", 1},  {"Effects", 2}, {"UI", 3}};
}  // namespace

int SortingLayers::Id(const char* name) {
  for (const auto& l : kLayers)
    if (std::strcmp(l.name, name) == 0) return l.id;
  return 0;
}

const char* SortingLayers::Name(int id) {
  for (const auto& l : kLayers)
    if (l.id == id) return l.name;
  return "Default";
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
    visible_ = false;
    for (auto* b : object().GetComponents<Behaviour>())
      if (b->isActiveAndEnabled() || b == this)
        world().Guard(*b, "OnBecameInvisible", [b] { b->OnBecameInvisible(); });
  }
}

SortKey Drawable::key() const {
  return {sortingLayer, sortingOrder, transform().position().z};
}

}  // namespace engine
