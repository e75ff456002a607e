#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/NamedOperations.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Runtime.h"

namespace engine {

class SkeletonAnimation;
class Animator;
struct AnimatorController;
class Object;

/// Sets one animated property on an object; `value` for numbers, `text` for sprite frames.
using PropertySetter = std::function<void(Object& target, float value, std::string_view text)>;

/// The animation service of a run: loads and shares skeleton and animator files, advances every
/// live SkeletonAnimation and Animator once a frame in Phase::Animate, and holds the named
/// operations that clip events call and the properties that clips may key.
///
/// Make one per runtime (it provides itself: `runtime.Get<AnimationSystem>()`) and keep it alive
/// as long as the runtime runs frames.
class AnimationSystem {
 public:
  /// `resourceDir` holds Skeletons/ and Animators/ (build/data/resources); empty: files only by
  /// path or handed over in code. Made after the content service, it reads skeleton assets as
  /// they load.
  explicit AnimationSystem(Runtime& runtime, std::string resourceDir = {});
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  Runtime& runtime() const { return runtime_; }

  /// resources/Skeletons/NAME.json, read once and shared; nullptr (with an error line) when
  /// missing or broken, or when the name would leave the folder.
  std::shared_ptr<const SkeletonData> Skeleton(std::string_view name);
  /// resources/Animators/NAME.json, the same way.
  std::shared_ptr<const AnimatorController> Controller(std::string_view name);

  NamedOperations& operations() { return operations_; }

  /// Properties clips may key besides the built-in transform ones and "active" ("alpha",
  /// "sprite", "color.r" ... come from the render module).
  void RegisterProperty(std::string name, PropertySetter setter);
  const PropertySetter* FindProperty(std::string_view name) const;

  // Called by the components as they become live and stop being live.
  void Add(SkeletonAnimation* skeleton);
  void Remove(SkeletonAnimation* skeleton);
  void Add(Animator* animator);
  void Remove(Animator* animator);
  std::size_t skeletonCount() const { return skeletons_.size(); }

  /// One frame of animation; the Phase::Animate system runs it.
  void Tick();

 private:
  Runtime& runtime_;
  std::string resourceDir_;
  Runtime::SystemId system_ = 0;
  NamedOperations operations_;
  std::unordered_map<std::string, PropertySetter> properties_;
  std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> skeletonFiles_;
  std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllerFiles_;
  // Entries are nulled while a tick runs and compacted after it.
  std::vector<SkeletonAnimation*> skeletons_;
  std::vector<Animator*> animators_;
  bool ticking_ = false;
};

}  // namespace engine
