#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Object;

/// Position, rotation (degrees about z) and scale of an object relative to its parent, and the
/// way into the hierarchy. Negative scale flips: the T-Rex faces left with local scale (-1, 1, 1).
/// World values are composed on first use after a change and kept until this transform or an
/// ancestor changes again (the version says when), so a still scene costs nothing to draw.
class Transform {
 public:
  explicit Transform(Object& owner) : object_(&owner) {}

  Object& object() const { return *object_; }

  Vec3 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  float rotation() const;
  /// The product of the scales up the hierarchy (rotation is ignored, as 2D content never skews).
  Vec3 lossyScale() const;
  void SetPosition(Vec3 worldPosition);
  void SetRotation(float worldDegrees);
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// Direction of local +x and +y in the world (unit length, flips included).
  Vec2 right() const;
  Vec2 up() const;
  /// Where local x/y land in the world: the unit axes rotated, scaled and flipped, and the
  /// origin (what renderers map their corners with).
  void WorldAxes(Vec2& ex, Vec2& ey, Vec2& origin) const;

  Transform* parent() const;
  Transform& root();
  /// Moves this object under `parent` (nullptr: to the scene root). With keepWorldPosition the
  /// world position, rotation and scale stay as they were; without it the local values do.
  void SetParent(Transform* parent, bool keepWorldPosition = true);
  bool IsChildOf(const Transform& ancestor) const;

  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// A child by name, or a path of names ("Body/Head"); inactive children count.
  Transform* Find(std::string_view path) const;

  /// Set whenever this transform or one of its ancestors changed; whoever mirrors transforms
  /// (physics bodies, renderers) clears it after catching up.
  bool hasChanged = true;
  /// Bumped on every change of this transform or an ancestor.
  std::uint64_t version() const { return version_; }

 private:
  void Changed();

  Object* object_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  std::uint64_t version_ = 0;

  // World values as of `version`; recomputed exactly as before on first use after a change,
  // so cached and fresh values are the same bits.
  struct WorldCache {
    std::uint64_t version = ~std::uint64_t{0};
    std::uint64_t axesVersion = ~std::uint64_t{0};
    Vec3 position{}, scale{1, 1, 1};
    float rotation = 0;
    Vec2 ex{1, 0}, ey{0, 1};
  };
  const WorldCache& Cached() const;
  mutable WorldCache cache_;
};

}  // namespace engine
