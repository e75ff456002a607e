/*
 * Keeps one object's local position, rotation and scale and derives its world values from them and
 * the parent's. Setters end in Changed, which bumps the version through the whole subtree; world
 * reads go through Cached, which recomputes when its version is behind and asks the parent in
 * turn. World setters convert their value to a local one through the parent. The hierarchy itself
 * is held in Object and World, so parent, child and sibling calls work on their lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

namespace {
Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * Mathf::kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// A zero scale has no inverse; returning 0 keeps infinities and NaN out of the local values.
float SafeDiv(float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; }
}  // namespace

// Pushing the change down to all descendants lets Cached compare just its own version, with no
// walk up the parents on each read. The cost is that moving an object with a large subtree touches
// all of it.
void Transform::Changed() {
  hasChanged = true;
  ++version_;
  for (auto& child : object_->children_) child->transform_.Changed();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Changed();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Changed();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Changed();
}

Transform* Transform::parent() const {
  return object_->parent_ ? &object_->parent_->transform_ : nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return *t;
}

// Order matters: scale, rotate, move, then the same in each parent. With scale 2, rotation 90 and
// position (5, 0), local (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  const Vec2 rotated = Rotate(scaled, localRotation_);
  const Vec3 inParent{rotated.x + localPosition_.x, rotated.y + localPosition_.y,
                      local.z * localScale_.z + localPosition_.z};
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, from the root down. In the same example (5, 2) becomes (0, 2),
// then (2, 0), then (1, 0). An axis with zero scale comes back as 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* p = parent();
  const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vec2 d{inParent.x - localPosition_.x, inParent.y - localPosition_.y};
  const Vec2 unrotated = Rotate(d, -localRotation_);
  return {SafeDiv(unrotated.x, localScale_.x), SafeDiv(unrotated.y, localScale_.y),
          SafeDiv(inParent.z - localPosition_.z, localScale_.z)};
}

const Transform::WorldCache& Transform::Cached() const {
  if (cache_.version != version_) {
    const Transform* p = parent();
    cache_.position = p ? p->TransformPoint(localPosition_) : localPosition_;
    // Angles are summed and not wrapped: 350 under a parent at 20 reads 370.
    cache_.rotation = p ? p->rotation() + localRotation_ : localRotation_;
    cache_.scale = p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
    cache_.version = version_;
  }
  return cache_;
}

Vec3 Transform::position() const { return Cached().position; }
float Transform::rotation() const { return Cached().rotation; }
Vec3 Transform::lossyScale() const { return Cached().scale; }

void Transform::WorldAxes(Vec2& ex, Vec2& ey, Vec2& origin) const {
  const WorldCache& c = Cached();
  // The axes have a version of their own because Cached refreshes position, rotation and scale but
  // not them. Code that never asks for axes skips the sine and cosine.
  if (c.axesVersion != version_) {
    // Two rotated, scaled axes from the hierarchy; the 2D content never skews.
    const float rad = c.rotation * Mathf::kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    cache_.ex = Vec2{cs, sn} * c.scale.x;
    cache_.ey = Vec2{-sn, cs} * c.scale.y;
    cache_.axesVersion = version_;
  }
  ex = cache_.ex;
  ey = cache_.ey;
  origin = c.position.xy();
}

void Transform::SetPosition(Vec3 worldPosition) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* p = parent();
  SetLocalRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

Vec2 Transform::right() const {
  const Vec3 s = lossyScale();
  // Only the sign of the scale is used, so the length stays 1: scale x of -3 at rotation 0 gives
  // (-1, 0).
  return Rotate({s.x < 0 ? -1.0f : 1.0f, 0}, rotation());
}
Vec2 Transform::up() const {
  const Vec3 s = lossyScale();
  return Rotate({0, s.y < 0 ? -1.0f : 1.0f}, rotation());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPosition) {
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a loop
  // Read before Reparent, since afterwards parent() is the new one and the old world values could
  // not be worked out.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  object_->world().Reparent(*object_, newParent ? &newParent->object() : nullptr);
  if (keepWorldPosition) {
    const Transform* p = parent();
    // The fields are written directly so that Changed runs once, at the end. Each value is divided
    // or taken back out of the new parent: world scale 2 under a parent of scale 4 becomes local
    // 0.5.
    localRotation_ = p ? worldRot - p->rotation() : worldRot;
    if (p) {
      const Vec3 ps = p->lossyScale();
      localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y),
                     SafeDiv(worldScale.z, ps.z)};
    } else {
      localScale_ = worldScale;
    }
    localPosition_ = p ? p->InverseTransformPoint(worldPos) : worldPos;
  }
  // Needed even when the local values were kept, as the same local values give other world values
  // under a new parent.
  Changed();
}

int Transform::childCount() const { return static_cast<int>(object_->children_.size()); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &object_->children_[index]->transform_;
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = object_->world().SiblingsOf(*object_);
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == object_) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = object_->world().SiblingsOf(*object_);
  const int from = GetSiblingIndex();
  // The index is the final place, counted after the object is taken out: in A, B, C, moving A to 2
  // leaves B, C and then appends A. Out-of-range values go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == index) return;
  auto moved = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(moved));
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(object_->world().SiblingsOf(*object_).size()) - 1);
}

// Takes the first child that matches each name and never backtracks to a second one of the same
// name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    Transform* next = nullptr;
    for (auto& child : current->object_->children_)
      if (child->name() == name) {
        next = &child->transform_;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace engine
