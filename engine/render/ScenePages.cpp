#include "engine/render/ScenePages.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"

namespace engine {

namespace {
// Objects switched off (panels shown later, pictures for another edition) are left out: their
// pages are made when first drawn, as they may never be, and memory follows what is shown. A
// scene's top objects are all held off while it is built, so theirs is not asked.
void Collect(const Object& o, bool top, std::vector<TextureId>& out) {
  if (!top && !o.activeSelf()) return;
  for (const auto& c : o.components())
    if (const auto* d = dynamic_cast<const Drawable*>(c.get()); d && d->enabled())
      d->ListTextures(out);
  for (const auto& child : o.children()) Collect(*child, false, out);
}
}  // namespace

std::vector<TextureId> ScenePages::List(const std::vector<Object*>& tops) {
  std::vector<TextureId> out;
  for (const Object* top : tops)
    if (top) Collect(*top, true, out);
  std::erase(out, TextureId{0});
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void ScenePages::FreeUnused(Canvas& canvas, bool outgoingGoes) {
  std::vector<TextureId> keep = pages_;
  const World& world = renderer_.runtime().world();
  for (const Drawable* d : renderer_.drawables()) {
    const Object* root = &d->object();
    while (root->parent()) root = root->parent();
    if (!outgoingGoes || world.IsSurvivor(*root)) d->ListTextures(keep);
  }
  std::unordered_set<TextureId> kept(keep.begin(), keep.end());
  if (!outgoingGoes) kept.insert(canvas.texturesDrawn().begin(), canvas.texturesDrawn().end());
  canvas.ReleaseTexturesExcept(kept);
}

bool ScenePages::Prepare(const std::vector<Object*>& tops, bool first, bool wholeFrame) {
  Textures& textures = renderer_.textures();
  Canvas* canvas = textures.canvas;
  if (first) {
    next_ = 0;
    // Without a canvas nothing is drawn, so nothing is looked up either.
    pages_ = canvas ? List(tops) : std::vector<TextureId>{};
    if (canvas) FreeUnused(*canvas, wholeFrame);
  }
  if (!canvas) return true;
  std::size_t budget = wholeFrame ? SIZE_MAX : kPixelsPerSlice;
  for (; next_ < pages_.size(); ++next_) {
    const TextureId id = pages_[next_];
    if (!textures.Exists(id) || canvas->Holds(id)) continue;
    if (!canvas->Prepare(id, budget)) return false;  // budget spent, the page half made
    if (budget == 0) return next_ + 1 >= pages_.size();
  }
  return true;
}

}  // namespace engine
