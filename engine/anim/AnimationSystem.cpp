/*
 * Keeps the live SkeletonAnimation and Animator components of one runtime and ticks them once per
 * Phase::Animate, skeletons first. Skeleton and controller files are loaded by name on first
 * request and then shared from a cache, where a failed load stays as null and is not tried again.
 * The constructor provides the service and installs the system; the destructor undoes both and
 * detaches the components still registered. Components may come and go while Tick runs, so Add,
 * Remove and Tick keep list positions stable through ticking_.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorJson.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/content/Asset.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"

namespace engine {

AnimationSystem::AnimationSystem(Runtime& runtime, std::string resourceDir)
    : runtime_(runtime), resourceDir_(std::move(resourceDir)) {
  runtime_.Provide<AnimationSystem>(this);
  system_ = runtime_.AddSystem(Phase::Animate, [this] { Tick(); });
  // Skeletons in resources and bundles are read once, as they load.
  if (auto* content = runtime.Get<Content>()) {
    // The loader captures nothing from this object, so it stays callable if the content service
    // outlives the animation system.
    content->loaders().Set(AssetType::Skeleton, [](const Asset& asset, Log& log) {
      const std::string& name = asset.name();
      // Without a slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole name is
      // kept; "Skeletons/hero" gives "hero".
      auto result = ReadSkeleton(asset.text(), name.substr(name.find_last_of('/') + 1));
      for (const auto& e : result.errors) log.Error(asset.label() + ": " + e);
      return std::shared_ptr<void>(std::const_pointer_cast<SkeletonData>(result.data));
    });
  }
}

AnimationSystem::~AnimationSystem() {
  runtime_.RemoveSystem(system_);
  // Another system may have provided itself since; only our own registration is withdrawn.
  if (runtime_.Get<AnimationSystem>() == this) runtime_.Provide<AnimationSystem>(nullptr);
  // Components that outlive us must not call back.
  for (auto* s : skeletons_)
    if (s) s->DetachFromSystem();
  for (auto* a : animators_)
    if (a) a->DetachFromSystem();
}

std::shared_ptr<const SkeletonData> AnimationSystem::Skeleton(std::string_view name) {
  const std::string key(name);
  if (auto it = skeletonFiles_.find(key); it != skeletonFiles_.end()) return it->second;
  // A refused name returns before the cache is written, so each request for it logs again.
  if (!IsSafeRelativeName(name) || (resourceDir_.empty() && !runtime_.Get<Resources>())) {
    runtime_.log.Error("There is no skeleton named \"" + key + "\"");
    return nullptr;
  }
  std::shared_ptr<const SkeletonData> data;
  if (auto* resources = runtime_.Get<Resources>()) {
    // The content service's skeleton loader reads it; without one, the bytes are read here.
    if (auto asset = resources->Load("Skeletons/" + key, AssetType::Skeleton)) {
      data = asset->object<const SkeletonData>();
      if (!data) {
        auto result = ReadSkeleton(asset->text(), key);
        for (const auto& e : result.errors) runtime_.log.Error(asset->label() + ": " + e);
        data = result.data;
      }
    }
  } else {
    data = LoadSkeletonFile(resourceDir_ + "/Skeletons/" + key + ".json", runtime_.log);
  }
  skeletonFiles_[key] = data;  // a broken file is reported once
  return data;
}

std::shared_ptr<const AnimatorController> AnimationSystem::Controller(std::string_view name) {
  const std::string key(name);
  if (auto it = controllerFiles_.find(key); it != controllerFiles_.end()) return it->second;
  // Controllers are read only from resourceDir_; the Resources service that Skeleton() prefers is
  // not consulted.
  if (!IsSafeRelativeName(name) || resourceDir_.empty()) {
    runtime_.log.Error("There is no animator named \"" + key + "\"");
    return nullptr;
  }
  auto data = LoadAnimatorFile(resourceDir_ + "/Animators/" + key + ".json", runtime_.log);
  controllerFiles_[key] = data;
  return data;
}

void AnimationSystem::RegisterProperty(std::string name, PropertySetter setter) {
  properties_[std::move(name)] = std::move(setter);
}

// The pointer leads into the map and survives later registrations, since unordered_map does not
// move its elements on a rehash.
const PropertySetter* AnimationSystem::FindProperty(std::string_view name) const {
  auto it = properties_.find(std::string(name));
  return it == properties_.end() ? nullptr : &it->second;
}

void AnimationSystem::Add(SkeletonAnimation* skeleton) {
  if (std::find(skeletons_.begin(), skeletons_.end(), skeleton) == skeletons_.end())
    skeletons_.push_back(skeleton);
}

void AnimationSystem::Remove(SkeletonAnimation* skeleton) {
  auto it = std::find(skeletons_.begin(), skeletons_.end(), skeleton);
  if (it == skeletons_.end()) return;
  // Erasing during a tick would shift later entries under Tick's index, and one would miss its
  // turn: erasing slot 1 of 3 moves slot 2 into it.
  if (ticking_)
    *it = nullptr;
  else
    skeletons_.erase(it);
}

void AnimationSystem::Add(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
    animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  if (ticking_)
    *it = nullptr;
  else
    animators_.erase(it);
}

void AnimationSystem::Tick() {
  ticking_ = true;
  const Time& time = runtime_.time;
  // Entries added during the tick start next frame: the counts are taken first.
  const std::size_t skeletonCount = skeletons_.size();
  for (std::size_t i = 0; i < skeletonCount; ++i)
    if (SkeletonAnimation* s = skeletons_[i])
      runtime_.world().Guard(*s, "SkeletonAnimation",
                             [&] { s->Tick(time.deltaTime, time.unscaledDeltaTime); });
  // Counted after the skeletons have run, so an animator registered by one of them still ticks
  // this frame.
  const std::size_t animatorCount = animators_.size();
  for (std::size_t i = 0; i < animatorCount; ++i)
    if (Animator* a = animators_[i])
      runtime_.world().Guard(*a, "Animator",
                             [&] { a->Tick(time.deltaTime, time.unscaledDeltaTime); });
  ticking_ = false;
  std::erase(skeletons_, nullptr);
  std::erase(animators_, nullptr);
}

}  // namespace engine
