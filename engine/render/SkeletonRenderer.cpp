/*
 * Turns the pose of the SkeletonAnimation on the same object into textured quads, asking it for
 * bounds and corners on each call and keeping no pose here. Draw resolves sprite names through the
 * cache in Find, while ListTextures reads the slots from the skeleton's data, so it needs no pose.
 */
#include "engine/render/SkeletonRenderer.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void SkeletonRenderer::Fields(FieldVisitor& v) {
  DrawableFields(v);
  v("color", color);
}

// Remembers null answers as well, so an unknown name is looked up once and its slot is then
// skipped in each Draw.
const Sprite* SkeletonRenderer::Find(std::string_view name) {
  std::string key(name);
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  Renderer* r = runtime().Get<Renderer>();
  const Sprite* s = r ? r->FindSprite(key) : nullptr;
  sprites_.emplace(std::move(key), s);
  return s;
}

void SkeletonRenderer::ListTextures(std::vector<TextureId>& out) const {
  const auto* skeleton = GetComponent<SkeletonAnimation>();
  if (!skeleton) return;
  // A scene still loading is asleep: its rigs are not set yet, so the named one is looked up.
  std::shared_ptr<const SkeletonData> named;
  const SkeletonData* data = skeleton->skeleton();
  if (!data && !skeleton->skeletonName.empty())
    if (auto* animation = runtime().Get<AnimationSystem>()) {
      // The shared pointer outside this block keeps the data alive for the loop below.
      named = animation->Skeleton(skeleton->skeletonName);
      data = named.get();
    }
  Renderer* r = data ? runtime().Get<Renderer>() : nullptr;
  if (!r) return;
  for (const auto& slot : data->slots)
    if (!slot.sprite.empty())
      if (const Sprite* s = r->FindSprite(slot.sprite)) out.push_back(s->texture);
}

bool SkeletonRenderer::WorldBounds(Bounds2& out) const {
  const auto* skeleton = GetComponent<SkeletonAnimation>();
  Vec2 min, max;
  if (!skeleton || !skeleton->WorldBounds(min, max)) return false;
  out = {min, max};
  return true;
}

void SkeletonRenderer::Draw(DrawList& list) {
  const auto* skeleton = GetComponent<SkeletonAnimation>();
  if (!skeleton) return;
  DrawState state;
  state.key = key();
  skeleton->ForEachSlotQuad([&](const SlotQuad& q) {
    const Sprite* s = Find(q.sprite);
    if (!s) return;
    Vec2 uv[4];
    s->Uvs(uv);
    // One state serves all the slots: the key stays the same and only the texture changes.
    state.texture = s->texture;
    const Color tint{q.tint.r * color.r, q.tint.g * color.g, q.tint.b * color.b,
                     q.tint.a * color.a};
    list.AddQuad(state, q.corners, uv, tint);
  });
}

}  // namespace engine
