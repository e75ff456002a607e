#include "engine/render/ScenePages.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Canvas.h"
#include "engine/render/Drawable.h"
#include "engine/render/Textures.h"

namespace engine {

std::vector<TextureId> ScenePages::List(const std::vector<Object*>& tops) {
  std::vector<TextureId> out;
  for (const Object* top : tops)
    if (top)
      for (const Drawable* d : top->GetComponentsInChildren<Drawable>(true)) d->ListTextures(out);
  std::erase(out, TextureId{0});
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool ScenePages::Prepare(const std::vector<Object*>& tops, bool first, bool wholeFrame) {
  Canvas* canvas = textures_.canvas;
  if (first) {
    next_ = 0;
    // Without a canvas nothing is drawn, so nothing is looked up either.
    pages_ = canvas ? List(tops) : std::vector<TextureId>{};
  }
  if (!canvas) return true;
  std::size_t budget = wholeFrame ? SIZE_MAX : kPixelsPerSlice;
  for (; next_ < pages_.size(); ++next_) {
    const TextureId id = pages_[next_];
    if (!textures_.Exists(id) || canvas->Holds(id)) continue;
    if (!canvas->Prepare(id, budget)) return false;  // budget spent, the page half made
    if (budget == 0) return next_ + 1 >= pages_.size();
  }
  return true;
}

}  // namespace engine
