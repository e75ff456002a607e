#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class FieldVisitor;
class AnimationSystem;

/// One drawn piece of a skeleton this frame, in world units. Corners go bottom-left,
/// bottom-right, top-right, top-left of the sprite image, whatever the flips.
struct SlotQuad {
  std::string_view sprite;
  Vec2 corners[4];
  Color tint;
  /// Position in the skeleton's draw order; larger draws later (on top).
  int drawOrder = 0;
};

/// A skeleton on an object, playing animations on tracks (track 0 is the base; higher tracks
/// override the bones they key).
///
/// Every bone has a child object of this object named after it ("bone33"), whose local
/// transform follows the bone each frame, so other objects parented to it follow the animation.
/// A child of that name already in the content is reused.
///
/// Animation runs in Phase::Animate (after LateUpdate), through the AnimationSystem service:
/// one pass over all skeletons after the game has decided this frame's animations, and before
/// drawing. Game code reading a bone object in Update sees last frame's pose.
///
/// Drawing: the skeleton has no renderer of its own, since renderers live above this module.
/// A renderer draws a SkeletonAnimation by calling ForEachSlotQuad (world-space corners, the
/// sprite name, tint and draw order, in draw order) and WorldBounds for culling, e.g.
///
///   skeleton.ForEachSlotQuad([&](const SlotQuad& q) { list.AddQuad(state, q.corners, uvsOf(
///       q.sprite), q.tint); });
class SkeletonAnimation : public Behaviour {
 public:
  // Content fields.
  /// Skeleton resource name: resources/Skeletons/NAME.json.
  std::string skeletonName;
  /// Started on track 0 when the component first starts, looping when `loop` is set.
  std::string animationName;
  bool loop = true;
  /// Multiplies scaled time for every track.
  float timeScale = 1;
  /// Cross-fade seconds between animations on a track.
  float defaultMix = 0.2f;
  /// Runs on real time, so it keeps moving while the game is paused (time scale 0).
  bool unscaledTime = false;

  void Fields(FieldVisitor& v);

  /// Uses this rig now (replacing any other), poses it at rest and makes the bone objects.
  void SetSkeleton(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* skeleton() const { return pose_ ? &pose_->data() : nullptr; }
  const SkeletonPose* pose() const { return pose_.get(); }

  /// False, with a warning, when the skeleton has no animation of that name.
  bool SetAnimation(int track, std::string_view name, bool loop);
  /// The animation-name setting: remembers the name and plays it on track 0 with `loop`.
  bool SetAnimationName(std::string_view name);
  bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();
  /// Name of the animation playing on the track; empty when there is none.
  std::string_view CurrentAnimation(int track = 0) const;
  AnimationState& state() { return state_; }

  /// An animation completed (a played-once one reached its end, or a loop finished a pass).
  std::function<void(int track, std::string_view animation)> onComplete;
  /// Playback passed an event key. An animation being faded out reports no more events.
  /// An event named after a named operation (AnimationSystem::operations, e.g. "PlaySoundOnce")
  /// also calls it on this object's behaviours with the event's string, as an Animator's clip
  /// events do; a warning, once per name, when none of them offers it.
  std::function<void(int track, std::string_view animation, const SkeletonEvent& event)> onEvent;

  /// The object that follows the bone, or nullptr.
  Object* BoneObject(std::string_view boneName) const;

  /// Calls fn(const SlotQuad&) for every slot with a sprite, in draw order, in world space.
  template <class F>
  void ForEachSlotQuad(F&& fn) const;
  /// World-space box around every slot quad; false when nothing is drawn.
  bool WorldBounds(Vec2& min, Vec2& max) const;

  /// Advances the tracks by `delta` seconds (times timeScale), reports completions and events,
  /// poses the bones and moves the bone objects.
  void Tick(float delta);
  /// The AnimationSystem's call each frame: scaled or real time as `unscaledTime` says.
  void Tick(float scaledDelta, float unscaledDelta) {
    Tick(unscaledTime ? unscaledDelta : scaledDelta);
  }
  /// The system is going away before this component.
  void DetachFromSystem() {
    system_ = nullptr;
    registered_ = false;
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void EnsureBoneObjects();
  void MoveBoneObjects();
  void Report(const AnimationNotice& notice);
  void CallOperation(const SkeletonEvent& event);
  const AnimationData* Find(std::string_view name) const;
  /// Maps skeleton space to world space through this object's transform.
  void ObjectAffine(Vec2& origin, Vec2& ex, Vec2& ey) const;

  std::unique_ptr<SkeletonPose> pose_;
  AnimationState state_;
  std::vector<Ref<Object>> boneObjects_;
  std::vector<AnimationNotice> notices_;
  std::vector<std::string> unhandled_;  // operation names already warned about
  AnimationSystem* system_ = nullptr;
  bool registered_ = false;
  /// Bumped whenever the pose may have changed (a tick, a new rig).
  std::uint64_t poseVersion_ = 0;
  struct BoundsCache {
    std::uint64_t poseVersion = ~std::uint64_t{0};
    std::uint64_t transformVersion = ~std::uint64_t{0};
    Vec2 min{}, max{};
    bool any = false;
  };
  mutable BoundsCache bounds_;
};

template <class F>
void SkeletonAnimation::ForEachSlotQuad(F&& fn) const {
  if (!pose_) return;
  Vec2 origin, ex, ey;
  ObjectAffine(origin, ex, ey);
  const auto& slots = pose_->data().slots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].sprite.empty()) continue;
    SlotQuad q;
    q.sprite = slots[i].sprite;
    q.tint = slots[i].color;
    q.drawOrder = static_cast<int>(i);
    Vec2 local[4];
    pose_->SlotCorners(static_cast<int>(i), local);
    for (int c = 0; c < 4; ++c) q.corners[c] = origin + ex * local[c].x + ey * local[c].y;
    fn(static_cast<const SlotQuad&>(q));
  }
}

}  // namespace engine
