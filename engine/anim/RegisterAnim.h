#pragma once

namespace engine {

class ComponentRegistry;

/// SkeletonAnimation and Animator, under those names.
void RegisterAnim(ComponentRegistry& registry);

}  // namespace engine
