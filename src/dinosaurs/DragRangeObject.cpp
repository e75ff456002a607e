#include "src/dinosaurs/DragRangeObject.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void DragRangeObject::Fields(engine::FieldVisitor& v) {
  DragObject::Fields(v);
  v("_Side", _Side);
  v("_MoveRange", _MoveRange);
  v("_FixCenter", _FixCenter);
  v("_CenterPos", _CenterPos);
}

void DragRangeObject::OnEnable() {
  DragObject::OnEnable();
  SetUpRange();
}

void DragRangeObject::SetUpRange() {
  engine::Transform& t = transform();
  // The editor stores the centre when the object is selected; one never stored reads as zero
  // and would pin the backdrop to the world's origin.
  if (_CenterPos == engine::Vec3{}) _CenterPos = t.position() + engine::Vec3(_FixCenter, 0);
  // Our cameras are all orthographic, so there is no perspective case to warn about.
  const engine::Camera* camera = engine::Camera::main(runtime());
  const float size = camera ? camera->orthographicSize : 5;
  const float aspect = camera ? camera->aspect() : 16.0f / 9.0f;
  const float viewWidth = 2 * size * aspect;
  const float viewHeight = 2 * size;

  if (_MoveRange.x < viewWidth) {
    xLimits_ = {_CenterPos.x, _CenterPos.x};
  } else {
    const float excess = (_MoveRange.x - viewWidth) / 2;
    // The start shift happens once: a backdrop switched off and on again (under a visibility
    // range) would otherwise move by it each time.
    if (!placed_ && _Side != DragSide::Center) {
      const engine::Vec3 p = t.position();
      t.SetPosition({_Side == DragSide::Right ? p.x - excess : p.x + excess, p.y, 0});
    }
    xLimits_ = {_CenterPos.x - excess, _CenterPos.x + excess};
  }
  if (viewHeight > _MoveRange.y) {
    yLimits_ = {_CenterPos.y, _CenterPos.y};
  } else {
    const float excess = (_MoveRange.y - viewHeight) / 2;
    yLimits_ = {_CenterPos.y - excess, _CenterPos.y + excess};
  }
  clampedPos_ = t.position();
  if (!placed_) homeLocalPos_ = t.localPosition();
  placed_ = true;
}

void DragRangeObject::OnDrag(const engine::DragEvent& drag) {
  engine::Vec3 offset;
  if (!DragOffset(drag, false, offset)) return;
  engine::Transform* t = target();
  if (!t) return;
  engine::Vec3 p = t->position() + offset;
  p.x = std::clamp(p.x, xLimits_.x, xLimits_.y);
  p.y = std::clamp(p.y, yLimits_.x, yLimits_.y);
  clampedPos_ = p;
  t->SetPosition(p);
}

void DragRangeObject::ResetPosition() { transform().SetLocalPosition(homeLocalPos_); }

}  // namespace game
