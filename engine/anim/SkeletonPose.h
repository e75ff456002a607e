#pragma once

#include <memory>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"

namespace engine {

/// A bone's local values at this moment (same meaning as BoneData's rest values).
struct BoneLocal {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

/// A bone's placement in skeleton space: p' = [a b; c d] p + (x, y).
struct BoneMatrix {
  float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
  /// Rotation of the bone's +x axis, in degrees.
  float rotation() const;
  /// Length of the bone's x axis, and its y axis signed by the handedness (a flip).
  Vec2 scale() const;
  static BoneMatrix Compose(const BoneMatrix& parent, const BoneLocal& local);
};

/// One skeleton instance: the pose every bone has now and the matrices worked out from it.
/// Independent of any renderer; the world-space drawing data comes from SlotCorners.
class SkeletonPose {
 public:
  explicit SkeletonPose(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& shared() const { return data_; }

  std::vector<BoneLocal>& locals() { return locals_; }
  const std::vector<BoneLocal>& locals() const { return locals_; }
  const std::vector<BoneMatrix>& matrices() const { return matrices_; }

  void SetToSetupPose();
  /// Parents first, as the bones are listed.
  void UpdateMatrices();

  /// The slot's rectangle in skeleton space: bottom-left, bottom-right, top-right, top-left.
  void SlotCorners(int slot, Vec2 (&out)[4]) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<BoneLocal> locals_;
  std::vector<BoneMatrix> matrices_;
};

/// The value of a keyed number at `time` (held before the first key and after the last).
float SampleKeys(const std::vector<FloatKey>& keys, float time);

/// The rest pose of every bone.
void SetupPose(const SkeletonData& data, std::vector<BoneLocal>& out);

/// Poses `out` with `animation` at `time` (seconds from its start; clamped to its length, or
/// wrapped when `loop`). Bones the animation keys take its values; the others keep theirs.
void ApplyAnimation(const SkeletonData& data, const AnimationData& animation, float time, bool loop,
                    std::vector<BoneLocal>& out);

/// `out` = lerp(from, to, alpha) bone by bone; rotations take the shorter way round.
void MixPoses(const std::vector<BoneLocal>& from, const std::vector<BoneLocal>& to, float alpha,
              std::vector<BoneLocal>& out);

}  // namespace engine
