/*
 * Keeps flat lists of live cameras and drawables and turns them into a picture in two passes.
 * UpdateVisibility tests each drawable's layer and bounds against the camera views and leaves the
 * answer in visible_. DrawFrame lets the visible ones fill one shared draw list, sorts it and
 * plays it to the canvas once per camera, so it relies on an UpdateVisibility before it. Each
 * drawable stores its own index in the list, which Add, Remove and the destructor keep in step.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Drawable.h"
#include "engine/render/Overlay.h"
#include "engine/render/ScenePages.h"
#include "engine/render/SpriteAtlases.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/Textures.h"

namespace engine {

Renderer::Renderer(Runtime& runtime, std::string resourceDir, int screenWidth, int screenHeight)
    : runtime_(runtime),
      resourceDir_(std::move(resourceDir)),
      screenWidth_(std::max(screenWidth, 1)),
      screenHeight_(std::max(screenHeight, 1)) {
  // The order follows the references handed on: atlases and text take the textures, and the
  // overlay takes the text cache.
  textures_ = std::make_unique<Textures>(runtime.log);
  atlases_ = std::make_unique<SpriteAtlases>(runtime.log, *textures_, resourceDir_ + "/Atlases");
  text_ = std::make_unique<TextCache>(runtime.log, *textures_);
  overlay_ = std::make_unique<Overlay>(*text_);
  pages_ = std::make_unique<ScenePages>(*this);
  runtime.Provide<Renderer>(this);
  // Cameras and drawables made before the renderer join it now.
  runtime.world().ForEachObject([this](const Object& o) {
    for (auto* c : o.GetComponents<Camera>())
      if (c->live()) Add(c);
    for (auto* d : o.GetComponents<Drawable>())
      if (d->live()) Add(d);
  });
}

Renderer::~Renderer() {
  // A drawable may outlive the renderer. Slot -1 marks it as unlisted, as Add returns early for a
  // slot of 0 or more.
  for (Drawable* d : drawables_) d->slot_ = -1;
  // Withdraws the service only while it is still this one, so a renderer provided later stays in
  // place.
  if (runtime_.Get<Renderer>() == this) runtime_.Provide<Renderer>(nullptr);
}

void Renderer::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
}

const Sprite* Renderer::FindSprite(std::string_view name) { return atlases_->Find(name); }

const std::vector<Camera*>& Renderer::cameras() {
  if (!camerasSorted_) {
    // Stable, so cameras of equal depth keep the order they already had in the list.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    camerasSorted_ = true;
  }
  return cameras_;
}

void Renderer::Add(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) {
    cameras_.push_back(camera);
    camerasSorted_ = false;
  }
}

void Renderer::Remove(Camera* camera) { std::erase(cameras_, camera); }

void Renderer::Add(Drawable* drawable) {
  if (drawable->slot_ >= 0) return;
  drawable->slot_ = static_cast<int>(drawables_.size());
  // The serial only grows and stays with the drawable while it is listed, whereas its slot can
  // change when another one is removed.
  drawable->serial_ = nextSerial_++;
  drawables_.push_back(drawable);
}

void Renderer::Remove(Drawable* drawable) {
  const int slot = drawable->slot_;
  if (slot < 0 || slot >= static_cast<int>(drawables_.size()) || drawables_[slot] != drawable)
    return;
  // Constant-time removal: the last drawable fills the gap, so with slots 0 to 4, removing slot 1
  // moves number 4 there. When the removed one is itself last, it is briefly given its own slot
  // again, which is why -1 is written at the end.
  drawables_[slot] = drawables_.back();
  drawables_[slot]->slot_ = slot;
  drawables_.pop_back();
  drawable->slot_ = -1;
}

void Renderer::UpdateVisibility() {
  // Depth order matters only for drawing; camera depth may have changed since the last frame.
  camerasSorted_ = false;
  auto& views = views_;
  views.clear();
  for (Camera* c : cameras_) views.push_back({c->viewBounds(), c->mask()});

  // Hooks may enable or disable drawables: note the changes first, then send them.
  auto& changed = changed_;
  changed.clear();
  for (Drawable* d : drawables_) {
    bool seen = false;
    Bounds2 box;
    const int layer = d->object().layer();
    // A layer outside 0 to 31 gets no bit, which leaves the drawable unseen and avoids an
    // undefined shift. Layer 5 gives 0x20.
    const std::uint32_t bit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    if (bit && d->WorldBounds(box))
      for (const CameraView& v : views)
        if ((v.mask & bit) && v.box.Overlaps(box)) {
          seen = true;
          break;
        }
    if (seen != d->visible_) {
      d->visible_ = seen;
      changed.emplace_back(d);
    }
  }
  for (auto& ref : changed) {
    // A hook sent earlier in this loop may have destroyed this drawable, hence Refs rather than
    // plain pointers.
    Drawable* d = ref.get();
    if (!d) continue;
    const bool visible = d->visible_;
    for (auto* b : d->object().GetComponents<Behaviour>()) {
      if (!b->isActiveAndEnabled()) continue;
      runtime_.world().Guard(*b, visible ? "OnBecameVisible" : "OnBecameInvisible", [b, visible] {
        if (visible)
          b->OnBecameVisible();
        else
          b->OnBecameInvisible();
      });
    }
  }
}

void Renderer::DrawFrame(Canvas& canvas) {
  canvas.ForgetDrawn();
  list_.Clear();
  for (Drawable* d : drawables_) {
    if (!d->visible_) continue;
    const int layer = d->object().layer();
    list_.BeginDrawable(1u << layer, d->serial_);
    runtime_.world().Guard(*d, "Draw", [&] { d->Draw(list_); });
  }
  list_.Sort();
  const auto& cams = cameras();
  if (cams.empty()) canvas.Clear(Color::Black());
  for (Camera* c : cams) {
    if (c->clearColor) canvas.Clear(c->backgroundColor);
    canvas.DrawWorld(list_, c->viewBounds(), c->mask());
  }
  canvas.DrawPixels(overlay_->list(), overlay_->clips());
  if (sceneSwitched_) {
    sceneSwitched_ = false;
    // Drawables out of view now may come into view later, and a scene still loading has its
    // pages made already: those stay.
    std::unordered_set<TextureId> keep = canvas.texturesDrawn();
    std::vector<TextureId> listed = pages_->pages();
    for (Drawable* d : drawables_) d->ListTextures(listed);
    keep.insert(listed.begin(), listed.end());
    canvas.ReleaseTexturesExcept(keep);
  }
}

}  // namespace engine
