/*
 * Samples keyed animations into local values for each bone, blends two such poses, and turns
 * locals into skeleton-space matrices and slot corners. ApplyAnimation writes over a pose that
 * must already hold an entry for every bone, as SetupPose makes it. SkeletonPose keeps locals and
 * matrices side by side without linking them: after the locals change, UpdateMatrices has to run
 * before SlotCorners reflects it.
 */
#include "engine/anim/SkeletonPose.h"

#include <cmath>

namespace engine {

namespace {

/// The index of the last key at or before `time`; -1 when time is before the first key.
template <class Key>
int KeyBefore(const std::vector<Key>& keys, float time) {
  // Timelines have a handful of keys: a linear scan beats a binary search here.
  int i = -1;
  // Relies on ascending times, as the scan stops at the first later key. Of several keys at the
  // same time, the last one wins.
  for (std::size_t k = 0; k < keys.size() && keys[k].time <= time; ++k) i = static_cast<int>(k);
  return i;
}

/// Fraction of the way from key i to key i + 1, eased by key i's curve.
template <class Key>
float Ease(const std::vector<Key>& keys, int i, float time) {
  const Key& k0 = keys[static_cast<std::size_t>(i)];
  const Key& k1 = keys[static_cast<std::size_t>(i) + 1];
  const float span = k1.time - k0.time;
  // Keys that share a time would divide by zero; 1 goes straight to the later key.
  const float t = span > 0 ? (time - k0.time) / span : 1;
  return k0.curve.Apply(t);
}

}  // namespace

// The list must not be empty, since front and back are read unchecked; ApplyAnimation tests for
// that first. Linear keys of 0 at time 0 and 10 at time 1 give 2.5 at time 0.25.
float SampleKeys(const std::vector<FloatKey>& keys, float time) {
  const int i = KeyBefore(keys, time);
  if (i < 0) return keys.front().value;
  if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
  const float e = Ease(keys, i, time);
  const auto& k0 = keys[static_cast<std::size_t>(i)];
  const auto& k1 = keys[static_cast<std::size_t>(i) + 1];
  return k0.value + (k1.value - k0.value) * e;
}

namespace {

Vec2 SampleVec2(const std::vector<Vec2Key>& keys, float time) {
  const int i = KeyBefore(keys, time);
  if (i < 0) return {keys.front().x, keys.front().y};
  if (i + 1 >= static_cast<int>(keys.size())) return {keys.back().x, keys.back().y};
  const float e = Ease(keys, i, time);
  const auto& k0 = keys[static_cast<std::size_t>(i)];
  const auto& k1 = keys[static_cast<std::size_t>(i) + 1];
  return {k0.x + (k1.x - k0.x) * e, k0.y + (k1.y - k0.y) * e};
}

}  // namespace

float BoneMatrix::rotation() const { return std::atan2(c, a) * Mathf::kRad2Deg; }

Vec2 BoneMatrix::scale() const {
  const float sx = std::sqrt(a * a + c * c);
  // The determinant turns negative when the axes are mirrored, which puts the flip on y: a = 1, d
  // = -1 gives (1, -1). A collapsed x axis returns 0 for y instead of dividing by zero.
  const float det = a * d - b * c;
  return {sx, sx > 1e-12f ? det / sx : 0.0f};
}

// Multiplies parent by local, so the child's offset is turned and scaled by the parent too: under
// a parent rotated 90 degrees, a child at x = 1 lands at (0, 1).
BoneMatrix BoneMatrix::Compose(const BoneMatrix& p, const BoneLocal& l) {
  const float r = l.rotation * Mathf::kDeg2Rad;
  const float cs = std::cos(r), sn = std::sin(r);
  // Local matrix: rotate(r) * scale(sx, sy), then translate.
  const float la = cs * l.scaleX, lb = -sn * l.scaleY;
  const float lc = sn * l.scaleX, ld = cs * l.scaleY;
  BoneMatrix m;
  m.a = p.a * la + p.b * lc;
  m.b = p.a * lb + p.b * ld;
  m.c = p.c * la + p.d * lc;
  m.d = p.c * lb + p.d * ld;
  m.x = p.a * l.x + p.b * l.y + p.x;
  m.y = p.c * l.x + p.d * l.y + p.y;
  return m;
}

void SetupPose(const SkeletonData& data, std::vector<BoneLocal>& out) {
  out.resize(data.bones.size());
  for (std::size_t i = 0; i < data.bones.size(); ++i) {
    const BoneData& b = data.bones[i];
    out[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
  }
}

void ApplyAnimation(const SkeletonData& data, const AnimationData& animation, float time, bool loop,
                    std::vector<BoneLocal>& out) {
  if (animation.duration > 0) {
    if (loop) {
      // fmod keeps the sign of the time, so negative results are moved up by one length. With a
      // duration of 2, time 5 becomes 1 and -0.5 becomes 1.5; exactly 2 wraps to 0, while an
      // animation that does not loop stays at 2.
      time = std::fmod(time, animation.duration);
      if (time < 0) time += animation.duration;
    } else {
      time = Mathf::Clamp(time, 0, animation.duration);
    }
  } else {
    time = 0;
  }
  for (const BoneTimeline& t : animation.bones) {
    const BoneData& rest = data.bones[static_cast<std::size_t>(t.bone)];
    BoneLocal& bone = out[static_cast<std::size_t>(t.bone)];
    // Starts from the rest value, not from what the pose held, so applying an animation every
    // frame does not add up.
    if (!t.rotate.empty()) bone.rotation = rest.rotation + SampleKeys(t.rotate, time);
    if (!t.translate.empty()) {
      const Vec2 v = SampleVec2(t.translate, time);
      bone.x = rest.x + v.x;
      bone.y = rest.y + v.y;
    }
    if (!t.scale.empty()) {
      const Vec2 v = SampleVec2(t.scale, time);
      bone.scaleX = rest.scaleX * v.x;
      bone.scaleY = rest.scaleY * v.y;
    }
  }
}

// from needs at least as many entries as to, because both are read with the same index.
void MixPoses(const std::vector<BoneLocal>& from, const std::vector<BoneLocal>& to, float alpha,
              std::vector<BoneLocal>& out) {
  alpha = Mathf::Clamp01(alpha);
  out.resize(to.size());
  for (std::size_t i = 0; i < to.size(); ++i) {
    const BoneLocal& f = from[i];
    const BoneLocal& t = to[i];
    // Going from 350 to 10 degrees adds 20, not -340, so halfway is 360. The full mix would end at
    // 370, which is why the rotation is then set to 10 outright.
    out[i] = {f.x + (t.x - f.x) * alpha, f.y + (t.y - f.y) * alpha,
              f.rotation + Mathf::DeltaAngle(f.rotation, t.rotation) * alpha,
              f.scaleX + (t.scaleX - f.scaleX) * alpha, f.scaleY + (t.scaleY - f.scaleY) * alpha};
    // At the end of a mix the result is exactly the new pose, not the old one turned round.
    if (alpha >= 1) out[i].rotation = t.rotation;
  }
}

SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  SetToSetupPose();
  UpdateMatrices();
}

void SkeletonPose::SetToSetupPose() { SetupPose(*data_, locals_); }

void SkeletonPose::UpdateMatrices() {
  const auto& bones = data_->bones;
  matrices_.resize(bones.size());
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const int parent = bones[i].parent;
    // Reads the parent's matrix from this same pass, so parents must come earlier in the list;
    // roots compose with the identity.
    matrices_[i] = BoneMatrix::Compose(
        parent >= 0 ? matrices_[static_cast<std::size_t>(parent)] : BoneMatrix{}, locals_[i]);
  }
}

void SkeletonPose::SlotCorners(int slot, Vec2 (&out)[4]) const {
  const SlotData& s = data_->slots[static_cast<std::size_t>(slot)];
  const BoneMatrix& bone = matrices_[static_cast<std::size_t>(s.bone)];
  const float r = s.rotation * Mathf::kDeg2Rad;
  const float cs = std::cos(r), sn = std::sin(r);
  const float hw = s.width * 0.5f, hh = s.height * 0.5f;
  const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  for (int i = 0; i < 4; ++i) {
    // Turns the corner about the slot's centre, then shifts it by the slot's offset in bone space.
    // A 2 by 1 slot at x = 0.5 without rotation has its bottom-left at (-0.5, -0.5) before the
    // bone matrix applies.
    const Vec2 p{s.x + cs * local[i].x - sn * local[i].y, s.y + sn * local[i].x + cs * local[i].y};
    out[i] = bone.Apply(p);
  }
}

}  // namespace engine
