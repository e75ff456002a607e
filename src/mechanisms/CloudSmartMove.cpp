/*
 * Drifts a cloud along its own right axis in each fixed step and keeps it in a band centred on the
 * main camera. Start draws the speed and height and fits the band to the screen. FixedUpdate moves
 * the cloud and, when it is outside the band, has PlaceAtEdge and Redraw bring it back with a new
 * speed and size. Some re-entries hide it first, and a delayed call then repeats the placement.
 */
#include "src/mechanisms/CloudSmartMove.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/App.h"
#include "src/services/MgrTool.h"

namespace game {

void CloudSmartMove::Fields(engine::FieldVisitor& v) {
  v("_MoveWidth", _MoveWidth);
  v("_MinSpeed", _MinSpeed);
  v("_MaxSpeed", _MaxSpeed);
  v("currentSpeed", currentSpeed);
  v("heightOffset", heightOffset);
  v("isHidden", isHidden);
}

void CloudSmartMove::Start() {
  currentSpeed = random().Range(_MinSpeed, _MaxSpeed);
  heightOffset = random().Range(-6.0f, 11.0f);
  sprite_ = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  if (engine::Camera* camera = engine::Camera::main(runtime())) {
    camera_ = engine::Ref<engine::Object>(&camera->object());
    // Scaled once, at start: the default 80 becomes about 106.7 on a 16:9 camera.
    _MoveWidth = _MoveWidth / kAuthoredAspect * camera->aspect();
  }
}

void CloudSmartMove::FixedUpdate() {
  if (isHidden) return;
  engine::Transform& t = object().transform();
  const engine::Vec2 right = t.right();
  const float step = time().deltaTime * currentSpeed;
  t.SetPosition(t.position() + engine::Vec3{right.x * step, right.y * step, 0});
  engine::Object* camera = camera_.get();
  // Without a camera the cloud goes on drifting but is not brought back.
  if (!camera) return;
  const engine::Vec3 c = camera->transform().position();
  const engine::Vec3 p = t.position();
  const float half = _MoveWidth / 2;
  int side = 0;
  if (p.x - c.x > half)
    side = -1;  // left the band on the right: in again from the left
  else if (c.x - p.x > half)
    side = 1;  // the camera moved on: in again ahead of it
  if (side == 0) return;
  PlaceAtEdge(side);
  Redraw();
  // Only a draw above 0.7 goes on to hide the cloud; otherwise it is already back in view at its
  // new edge.
  if (random().Value() <= 0.7f) return;
  // While this is set FixedUpdate returns at once, so the cloud neither moves nor schedules a
  // second return.
  isHidden = true;
  if (engine::SpriteRenderer* s = sprite_.get()) s->SetEnabled(false);
  // A weak handle: the cloud may be gone (a scene change) before the call comes.
  auto comeBack = [self = engine::Ref<CloudSmartMove>(this), side] {
    CloudSmartMove* cloud = self.get();
    if (!cloud) return;
    if (engine::SpriteRenderer* s = cloud->sprite_.get()) s->SetEnabled(true);
    cloud->isHidden = false;
    // Placed again because the camera may have moved during the wait; the side is still the one
    // chosen before hiding.
    cloud->PlaceAtEdge(side);
    cloud->Redraw();
  };
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(kHiddenFor, comeBack);
  else
    Invoke("ComeBack", kHiddenFor, comeBack);
}

void CloudSmartMove::PlaceAtEdge(int side) {
  engine::Object* camera = camera_.get();
  if (!camera) return;
  const engine::Vec3 c = camera->transform().position();
  const float z = object().transform().position().z;
  // With a band of 80 and the camera at x 10, side -1 gives 10 - 40 = -30.
  object().transform().SetPosition(
      {c.x + static_cast<float>(side) * _MoveWidth / 2, c.y + heightOffset, z});
}

void CloudSmartMove::Redraw() {
  currentSpeed = random().Range(_MinSpeed, _MaxSpeed);
  const float s = random().Range(0.8f, 1.2f);
  object().transform().SetLocalScale({s, s, s});
}

}  // namespace game
