/*
 * Plays skeleton animations on an object and mirrors the bones as child objects. A Tick advances
 * the tracks, reports completions and events, then poses the skeleton and moves the bone objects.
 * Awake has to find the AnimationSystem first, because registration and named operations go
 * through it. `pose_` is null while there is no skeleton, and `poseVersion_` rises with each new
 * pose so that WorldBounds knows when its stored box is out of date.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void SkeletonAnimation::Fields(FieldVisitor& v) {
  v("skeleton", skeletonName);
  v("animationName", animationName);
  v("loop", loop);
  v("timeScale", timeScale);
  v("defaultMix", defaultMix);
  v("unscaledTime", unscaledTime);
}

void SkeletonAnimation::Awake() {
  system_ = runtime().Get<AnimationSystem>();
  if (!system_) {
    log().Warning("SkeletonAnimation on \"" + object().name() +
                  "\" has no AnimationSystem to run it; it stays still");
    return;
  }
  // A skeleton already set by code wins over the one named in content.
  if (!pose_ && !skeletonName.empty()) SetSkeleton(system_->Skeleton(skeletonName));
}

void SkeletonAnimation::OnEnable() {
  // The flag keeps Add and Remove paired, so OnDestroy can call OnDisable again after the object
  // was already switched off.
  if (system_ && !registered_) {
    system_->Add(this);
    registered_ = true;
  }
}

void SkeletonAnimation::OnDisable() {
  if (system_ && registered_) system_->Remove(this);
  registered_ = false;
}

void SkeletonAnimation::OnDestroy() { OnDisable(); }

void SkeletonAnimation::Start() {
  // An animation already put on track 0 before Start is kept.
  if (!animationName.empty() && !state_.Current(0)) SetAnimation(0, animationName, loop);
}

void SkeletonAnimation::SetSkeleton(std::shared_ptr<const SkeletonData> data) {
  // Tracks are given pointers into the old skeleton's data, which may go away with the old pose,
  // so they are cleared before it is replaced.
  state_.ClearTracks();
  ++poseVersion_;
  if (!data) {
    // Existing bone objects stay as children, but BoneObject returns null from here on.
    pose_.reset();
    return;
  }
  pose_ = std::make_unique<SkeletonPose>(std::move(data));
  EnsureBoneObjects();
  MoveBoneObjects();
}

const AnimationData* SkeletonAnimation::Find(std::string_view name) const {
  if (!pose_) {
    log().Warning("SkeletonAnimation on \"" + object().name() + "\" has no skeleton to play \"" +
                  std::string(name) + "\"");
    return nullptr;
  }
  const AnimationData* a = pose_->data().FindAnimation(name);
  if (!a)
    log().Warning("Skeleton \"" + pose_->data().name + "\" has no animation \"" +
                  std::string(name) + "\"");
  return a;
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loopIt) {
  const AnimationData* a = Find(name);
  if (!a) return false;
  // Copied before each use, so a change to the public field takes effect without a setter.
  state_.defaultMix = defaultMix;
  state_.SetAnimation(track, a, loopIt);
  return true;
}

bool SkeletonAnimation::SetAnimationName(std::string_view name) {
  // Kept even if it cannot be played now; Start tries it again when track 0 is still empty.
  animationName = std::string(name);
  return SetAnimation(0, name, loop);
}

bool SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loopIt, float delay) {
  const AnimationData* a = Find(name);
  if (!a) return false;
  state_.defaultMix = defaultMix;
  state_.AddAnimation(track, a, loopIt, delay);
  return true;
}

void SkeletonAnimation::ClearTrack(int track) { state_.ClearTrack(track); }
void SkeletonAnimation::ClearTracks() { state_.ClearTracks(); }

// The view points at the name inside the skeleton's data and must not outlive it; it is empty when
// the track plays nothing.
std::string_view SkeletonAnimation::CurrentAnimation(int track) const {
  const TrackEntry* e = state_.Current(track);
  return e ? std::string_view(e->animation->name) : std::string_view();
}

Object* SkeletonAnimation::BoneObject(std::string_view boneName) const {
  if (!pose_) return nullptr;
  const int i = pose_->data().FindBone(boneName);
  if (i < 0 || static_cast<std::size_t>(i) >= boneObjects_.size()) return nullptr;
  return boneObjects_[static_cast<std::size_t>(i)].get();
}

void SkeletonAnimation::Tick(float delta) {
  if (!pose_) return;
  state_.defaultMix = defaultMix;
  notices_.clear();
  // A timeScale of 5000 counts as 1000, and one that is not finite as 0, which holds the animation
  // still.
  state_.Update(delta * ClampClipSpeed(timeScale), notices_);
  // Callbacks may change the animations (and so the notice list): hand over a copy.
  if (!notices_.empty()) {
    std::vector<AnimationNotice> notices;
    notices.swap(notices_);
    for (const auto& n : notices) Report(n);
    // A callback may have taken the skeleton away with SetSkeleton.
    if (!pose_) return;
  }
  // Posing comes after the callbacks, so an animation they start already shows in this frame.
  state_.Apply(*pose_);
  pose_->UpdateMatrices();
  ++poseVersion_;
  MoveBoneObjects();
}

// Completions go to onComplete alone. Events go to onEvent first and then to the named operation,
// if there is one.
void SkeletonAnimation::Report(const AnimationNotice& n) {
  if (n.kind == AnimationNotice::Kind::Complete) {
    if (onComplete) world().Guard(*this, "onComplete", [&] { onComplete(n.track, n.animation); });
    return;
  }
  if (onEvent) world().Guard(*this, "onEvent", [&] { onEvent(n.track, n.animation, n.event); });
  CallOperation(n.event);
}

void SkeletonAnimation::CallOperation(const SkeletonEvent& event) {
  // Other names are for onEvent alone.
  if (!system_ || !system_->operations().Has(event.name)) return;
  // Zero means the name is registered but no live behaviour on this object ran it.
  if (system_->operations().Send(object(), event.name, event.text) > 0) return;
  // Content asks for an operation nothing here offers: say so once, not at every pass.
  if (std::find(unhandled_.begin(), unhandled_.end(), event.name) != unhandled_.end()) return;
  unhandled_.push_back(event.name);
  log().Warning("SkeletonAnimation on \"" + object().name() +
                "\": no behaviour handles the event \"" + event.name + "\"");
}

void SkeletonAnimation::EnsureBoneObjects() {
  const auto& bones = pose_->data().bones;
  // Entry i belongs to bone i, the same index that BoneObject and MoveBoneObjects use.
  boneObjects_.assign(bones.size(), {});
  for (std::size_t i = 0; i < bones.size(); ++i) {
    Object* bone = nullptr;
    // A direct child with the bone's name is reused, so objects placed in content or left by an
    // earlier skeleton keep what is attached to them.
    for (const auto& child : object().children())
      if (child->name() == bones[i].name && !child->destroyRequested()) {
        bone = child.get();
        break;
      }
    if (!bone) bone = world().CreateObject(bones[i].name, &object());
    boneObjects_[i] = bone;
  }
}

void SkeletonAnimation::MoveBoneObjects() {
  const auto& matrices = pose_->matrices();
  for (std::size_t i = 0; i < boneObjects_.size(); ++i) {
    Object* o = boneObjects_[i].get();
    // A bone object may have been destroyed by other code; its bone is then skipped.
    if (!o) continue;
    const BoneMatrix& m = matrices[i];
    Transform& t = o->transform();
    // The matrices are flat, so z position and z scale stay as the object has them.
    const Vec3 p(m.x, m.y, t.localPosition().z);
    const float r = m.rotation();
    const Vec2 s = m.scale();
    const Vec3 scale(s.x, s.y, t.localScale().z);
    // Untouched bones keep their transform version, so mirrors of them need not catch up.
    if (!(t.localPosition() == p)) t.SetLocalPosition(p);
    if (t.localRotation() != r) t.SetLocalRotation(r);
    if (!(t.localScale() == scale)) t.SetLocalScale(scale);
  }
}

// Gives the object's transform as an origin and two axes: local (x, y) lies at origin + x * ex + y
// * ey. With no parent, position (5, 2) and scale 2 without rotation give (5, 2), (2, 0) and (0,
// 2).
void SkeletonAnimation::ObjectAffine(Vec2& origin, Vec2& ex, Vec2& ey) const {
  const Transform& t = transform();
  origin = t.TransformPoint({0, 0, 0}).xy();
  ex = t.TransformPoint({1, 0, 0}).xy() - origin;
  ey = t.TransformPoint({0, 1, 0}).xy() - origin;
}

bool SkeletonAnimation::WorldBounds(Vec2& min, Vec2& max) const {
  // Culling asks every frame; a skeleton that is not ticking (asleep) keeps its box until it is
  // posed again or its object moves (a hoist lifting a sleeping companion moves its transform).
  BoundsCache& b = bounds_;
  const std::uint64_t version = transform().version();
  // Either version changing forces a rebuild. A result without any quads is stored as well.
  if (b.poseVersion != poseVersion_ || b.transformVersion != version) {
    b.any = false;
    ForEachSlotQuad([&](const SlotQuad& q) {
      for (const Vec2& c : q.corners) {
        // The first corner seeds the box, so (0, 0) does not slip in: corners (3, 1) and (5, 4)
        // give exactly that range.
        if (!b.any) {
          b.min = b.max = c;
          b.any = true;
        }
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
      }
    });
    b.poseVersion = poseVersion_;
    b.transformVersion = version;
  }
  // With nothing to show, `min` and `max` are left untouched and the result is false.
  if (b.any) {
    min = b.min;
    max = b.max;
  }
  return b.any;
}

}  // namespace engine
