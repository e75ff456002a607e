/*
 * Moves clouds by two rules. Cloud slides along world x between two bounds and jumps to the
 * opposite one; CloudMove drifts along its own local x axis and, once past half its width,
 * re-enters on the other side at a newly drawn speed.
 */
#include "src/mechanisms/Cloud.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void Cloud::Fields(engine::FieldVisitor& v) {
  v("_moveDirection", _moveDirection);
  v("leftPositionX", leftPositionX);
  v("rightPositionX", rightPositionX);
  v("speed", speed);
}

void Cloud::Update() {
  engine::Transform& t = object().transform();
  engine::Vec3 p = t.position();
  const float left = static_cast<float>(leftPositionX), right = static_cast<float>(rightPositionX);
  if (_moveDirection == CloudDirection::Right) {
    // The bound is tested before the step, so the cloud can overshoot by up to one step, and the
    // frame that jumps back adds no movement.
    if (p.x >= right)
      p.x = left;
    else
      p.x += time().deltaTime * speed;
  } else {
    if (p.x <= left)
      p.x = right;
    else
      p.x -= time().deltaTime * speed;
  }
  t.SetPosition(p);
}

void CloudMove::Fields(engine::FieldVisitor& v) {
  v("_MoveWidth", _MoveWidth);
  v("_MinSpeed", _MinSpeed);
  v("_MaxSpeed", _MaxSpeed);
  v("currentSpeed", currentSpeed);
}

void CloudMove::Start() { currentSpeed = random().Range(_MinSpeed, _MaxSpeed); }

void CloudMove::Update() {
  engine::Transform& t = object().transform();
  const float step = time().deltaTime * currentSpeed;
  engine::Vec3 p = t.localPosition();
  // Along its own x axis, expressed in its parent's frame.
  const float rot = t.localRotation() * 3.14159265f / 180;
  p.x += step * std::cos(rot);
  p.y += step * std::sin(rot);
  const float half = static_cast<float>(_MoveWidth) / 2;
  // Only the positive side wraps. With the default width of 4096, a cloud past 2048 restarts at
  // -2048, keeping its y while z becomes 0.
  if (p.x > half) {
    p = {-half, p.y, 0};
    currentSpeed = random().Range(_MinSpeed, _MaxSpeed);
  }
  t.SetLocalPosition(p);
}

}  // namespace game
