/*
 * Moves an object along with a single finger. Start hooks the press and drag listeners, OnPress
 * claims a finger and lays a plane through the touched point, and OnDrag turns each later ray into
 * a step on that plane. DragOffset measures the step from the previous hit it stored, not from the
 * press, so the events of a drag build on each other. The target is set in OnEnable.
 */
#include "src/dinosaurs/DragObject.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIInput.h"

namespace game {

namespace {

float Dot(engine::Vec3 a, engine::Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
  const float r = degrees * engine::Mathf::kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

bool DragPlane::Raycast(engine::Vec3 origin, engine::Vec3 direction, engine::Vec3& hit) const {
  const float along = Dot(normal, direction);
  // A ray almost parallel to the plane would divide by nearly zero below.
  if (std::fabs(along) < 1e-6f) return false;
  // With the normal (0, 0, -1), the point at z 0 and a ray from z -10 along (0, 0, 1), this is -10
  // / -1, so the hit lies 10 directions ahead.
  const float t = Dot(normal, point - origin) / along;
  if (t < 0) return false;
  hit = origin + direction * t;
  return true;
}

void DragObject::Fields(engine::FieldVisitor& v) {
  v("_DragScale", _DragScale);
  v("_CurrentPos", _CurrentPos);
}

engine::Transform* DragObject::target() const {
  engine::Object* o = target_.get();
  return o ? &o->transform() : nullptr;
}

void DragObject::Start() {
  engine::UIEventListener* l = engine::UIEventListener::Get(object());
  const engine::Ref<DragObject> self(this);
  // The listener holds a weak handle, so an event arriving after this component is gone does
  // nothing.
  l->onPress += [self](engine::Object*, bool down) {
    if (DragObject* d = self.get()) d->OnPress(down);
  };
  l->onDrag += [self](engine::Object*, const engine::DragEvent& drag) {
    if (DragObject* d = self.get()) d->OnDrag(drag);
  };
}

void DragObject::OnEnable() { target_ = engine::Ref<engine::Object>(&object()); }

void DragObject::OnDisable() {
  dragStarted_ = false;
  // The release of a finger that held it while it was off never reaches it: without this the
  // object would stay pressed and refuse every later finger.
  pressed_ = false;
}

void DragObject::OnPress(bool down) {
  const engine::UIInput* ui = engine::UIInput::Of(runtime());
  const engine::TouchPoint* touch = ui ? ui->currentTouch() : nullptr;
  if (!touch) return;
  if (down) {
    if (pressed_) return;  // a second finger cannot take over
    dragStarted_ = false;
    pressed_ = true;
    touchId_ = touch->finger;
    dragPlane_.point = touch->hit;
    dragPlane_.normal = {0, 0, -1};  // the camera's backward direction
  } else if (pressed_ && touch->finger == touchId_) {
    pressed_ = false;
  }
}

bool DragObject::DragOffset(const engine::DragEvent& drag, bool updateCurrent,
                            engine::Vec3& offset) {
  if (!pressed_ || drag.finger != touchId_ || !isActiveAndEnabled()) return false;
  if (engine::UIInput* ui = engine::UIInput::Of(runtime())) ui->ClickOnlyIfStill(drag.finger);
  engine::Vec3 hit;
  if (!dragPlane_.Raycast(drag.rayOrigin, drag.rayDirection, hit)) return false;
  if (updateCurrent) _CurrentPos = hit;
  offset = hit - lastHit_;
  lastHit_ = hit;
  // On the first event of a drag lastHit_ is still left from an earlier drag, or unset, so the
  // difference means nothing; that event only records the start.
  if (!dragStarted_) {
    dragStarted_ = true;
    offset = {};
  }
  if (offset.x != 0 || offset.y != 0) {
    const engine::Transform* t = target();
    const float rotation = t ? t->rotation() : 0;
    // The scale applies to local axes, so the step is turned into local space, scaled and turned
    // back. At rotation 90 with scale (1, 0), a step of (3, 2) becomes (2, -3), then (2, 0), then
    // (0, 2) in the world.
    engine::Vec2 local = Rotate(offset.xy(), -rotation);
    local = {local.x * _DragScale.x, local.y * _DragScale.y};
    offset = engine::Vec3(Rotate(local, rotation), 0);
  }
  return true;
}

void DragObject::OnDrag(const engine::DragEvent& drag) {
  engine::Vec3 offset;
  if (!DragOffset(drag, true, offset)) return;
  if (engine::Transform* t = target()) t->SetPosition(t->position() + offset);
}

}  // namespace game
