/*
 * Looks up bones, slots and animations by exact name with a linear scan that returns the first
 * match; a miss gives -1 from the index lookups and nullptr for an animation.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {

int SkeletonData::FindBone(std::string_view boneName) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return static_cast<int>(i);
  return -1;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view animationName) const {
  for (const auto& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

}  // namespace engine
