/*
 * Adds the two animation components to the registry passed in, each under its own class name.
 */
#include "engine/anim/RegisterAnim.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAnim(ComponentRegistry& registry) {
  registry.Register<SkeletonAnimation>("SkeletonAnimation");
  registry.Register<Animator>("Animator");
}

}  // namespace engine
