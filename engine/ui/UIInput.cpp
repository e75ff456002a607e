/*
 * Turns finger events into press, drag, release and click calls on the UIEventListener of the
 * object under the finger. A Down event runs Raycast, UI first and then the world, and stores a
 * Press for that finger. Moved and Up look the Press up by finger id, so they go to the object
 * first hit, wherever the finger is by then. Up removes the Press before its handlers run and
 * raycasts again to decide on a click. PointOf builds the point handlers receive, and current_
 * refers to it during each call.
 */
#include "engine/ui/UIInput.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {

/// Draw order of the widget an object shows, for picking the topmost UI hit.
int OrderOf(const Object& o) {
  const UIWidget* w = o.GetComponent<UIWidget>();
  return w ? w->drawOrder() : 0;
}

}  // namespace

// The roots_ member is built before this body runs, so the list of UI roots is already provided
// when the first finger event arrives.
UIInput::UIInput(Runtime& runtime, Input& input) : runtime_(runtime), input_(input) {
  runtime.Provide<UIInput>(this);
  listener_ = input.onFinger.Add([this](const FingerEvent& e) { Hear(e); });
}

UIInput::~UIInput() {
  // The runtime may have a different Input by now, or none, so input_ is touched only while it is
  // still the current one.
  if (Input::Of(runtime_) == &input_) input_.onFinger.Remove(listener_);
  // Leaves the service slot alone if a later UIInput has taken it over.
  if (runtime_.Get<UIInput>() == this) runtime_.Provide<UIInput>(nullptr);
}

Camera* UIInput::worldCamera() const {
  if (worldCamera_) return worldCamera_;
  Camera* main = Camera::main(runtime_);
  // A main camera under a UI root is passed over, since world touches must not be mapped through a
  // UI camera.
  if (main && !UIRoot::IsUi(main->object())) return main;
  // Without a renderer (headless) cameras are found in the scene.
  if (Object* tagged = runtime_.world().FindWithTag("MainCamera"))
    if (auto* cam = tagged->GetComponent<Camera>()) return cam;
  for (Camera* cam : runtime_.world().FindObjectsOfType<Camera>())
    if (!UIRoot::IsUi(cam->object())) return cam;
  return nullptr;
}

Object* UIInput::RaycastUi(Vec2 screen) {
  Physics2D* physics = Physics2D::Of(runtime_);
  UIRoot* root = UIRoot::Find(runtime_);
  if (!physics || !root) return nullptr;
  Object* best = nullptr;
  int bestOrder = 0;
  const Vec2 point = root->ScreenToUi(screen);
  for (Collider2D* c : physics->OverlapPointAll(point)) {
    Object& o = c->object();
    if (!UIRoot::IsUi(o)) continue;
    // A widget scrolled out of its clipping panel is out of reach, as it is out of sight.
    if (Bounds2 clip; UIPanel::ClipOf(o, clip) && !clip.Contains(point)) continue;
    // An object with a collider but no UIWidget counts as order 0, so it loses to a widget of
    // order 1 and beats one of order -1.
    const int order = OrderOf(o);
    // Ties go to the later collider, as later widgets draw on top.
    if (!best || order > bestOrder ||
        (order == bestOrder && c->colliderId() > best->GetComponent<Collider2D>()->colliderId())) {
      best = &o;
      bestOrder = order;
    }
  }
  return best;
}

Object* UIInput::RaycastWorld(Vec2 screen) {
  Physics2D* physics = Physics2D::Of(runtime_);
  Camera* cam = worldCamera();
  if (!physics || !cam) return nullptr;
  Object* best = nullptr;
  float bestZ = 0;
  std::uint32_t bestId = 0;
  for (Collider2D* c : physics->OverlapPointAll(cam->ScreenToWorldPoint(Vec3(screen)).xy())) {
    Object& o = c->object();
    if (UIRoot::IsUi(o)) continue;
    // Nearest the camera first (smaller z), then the later collider.
    const float z = o.transform().position().z;
    if (!best || z < bestZ || (z == bestZ && c->colliderId() > bestId)) {
      best = &o;
      bestZ = z;
      bestId = c->colliderId();
    }
  }
  return best;
}

Object* UIInput::Raycast(Vec2 screen) {
  // A UI hit hides the world behind it, even when the widget has no listener to hear the touch.
  if (Object* ui = RaycastUi(screen)) return ui;
  return RaycastWorld(screen);
}

Object* UIInput::pressedObject(int fingerId) const {
  // Null covers two cases: the finger has no Press, or it has one whose object was nothing or is
  // gone.
  for (const Press& p : presses_)
    if (p.finger == fingerId) return p.object.get();
  return nullptr;
}

void UIInput::ClickOnlyIfStill(int finger) {
  // The flag lives in the Press, so it ends with this touch, and a finger that is not down is
  // ignored.
  for (Press& p : presses_)
    if (p.finger == finger) p.clickOnlyIfStill = true;
}

TouchPoint UIInput::PointOf(const Press& press, Vec2 screen) {
  TouchPoint t;
  t.finger = press.finger;
  t.screen = screen;
  t.hit = press.hit;
  t.ui = press.ui;
  if (press.ui) {
    const UIRoot* root = UIRoot::Find(runtime_);
    const Vec2 at = root ? root->ScreenToUi(screen) : screen;
    const Camera* cam = root ? root->uiCamera() : nullptr;
    // Without a UI camera the ray starts one unit to the smaller-z side of the hit, the side
    // nearer the viewer.
    t.rayOrigin = {at, cam ? cam->transform().position().z : press.hit.z - 1};
  } else if (const Camera* cam = worldCamera()) {
    t.rayOrigin = cam->ScreenToWorldPoint({screen, cam->transform().position().z});
  } else {
    t.rayOrigin = {screen, press.hit.z - 1};
  }
  return t;
}

// Each handler call is guarded: a throwing handler logs one line and the touch goes on. While a
// handler runs, currentTouch() names the finger (restored after, as handlers may nest touches).
void UIInput::Hear(const FingerEvent& e) {
  auto listenerOf = [](Object* o) -> UIEventListener* {
    if (!o) return nullptr;
    // A disabled listener, or one on an inactive object, counts as none.
    auto* l = o->GetComponent<UIEventListener>();
    return l && l->isActiveAndEnabled() ? l : nullptr;
  };
  auto tell = [&](UIEventListener& l, const char* what, const TouchPoint& touch, auto&& call) {
    const TouchPoint* outer = current_;
    current_ = &touch;
    runtime_.world().Guard(l, what, call);
    current_ = outer;
  };
  auto it = std::find_if(presses_.begin(), presses_.end(),
                         [&](const Press& p) { return p.finger == e.id; });
  switch (e.phase) {
    case FingerPhase::Down: {
      Object* hit = Raycast(e.position);
      hovered_ = hit;
      // A touch that hits nothing is stored too, with an empty object, so its later Moved and Up
      // events find a Press but tell nobody.
      Press press{e.id, hit, e.position, e.position, {}, false, false};
      if (hit) {
        press.ui = UIRoot::IsUi(*hit);
        const float z = hit->transform().position().z;
        if (press.ui) {
          const UIRoot* root = UIRoot::Find(runtime_);
          press.hit = {root ? root->ScreenToUi(e.position) : e.position, z};
        } else if (const Camera* cam = worldCamera()) {
          press.hit = cam->ScreenToWorldPoint({e.position, z});
        }
      }
      // A second Down from the same finger replaces its Press, which keeps at most one entry per
      // finger.
      if (it != presses_.end())
        *it = press;
      else
        presses_.push_back(press);
      if (auto* l = listenerOf(hit)) {
        const TouchPoint touch = PointOf(press, e.position);
        tell(*l, "onPress", touch, [&] { l->onPress.Invoke(hit, true); });
      }
      break;
    }
    case FingerPhase::Moved: {
      if (it == presses_.end()) break;
      Object* held = it->object.get();
      DragEvent drag;
      static_cast<TouchPoint&>(drag) = PointOf(*it, e.position);
      // The delta is measured from the finger's previous event, not from where it went down: from
      // (100, 50) to (106, 48) it is (6, -2).
      drag.delta = e.position - it->last;
      // `it` is last used here, before the handler runs, because a nested touch may change
      // presses_ and invalidate the iterator.
      it->last = e.position;
      if (auto* l = listenerOf(held))
        tell(*l, "onDrag", drag, [&] { l->onDrag.Invoke(held, drag); });
      break;
    }
    case FingerPhase::Up: {
      if (it == presses_.end()) break;
      const Press press = *it;
      // Erased before any handler runs, so during release and click pressedObject() no longer
      // reports this press, and ClickOnlyIfStill has no effect on it.
      presses_.erase(it);
      Ref<Object> held = press.object;
      Object* pressed = held.get();
      if (!pressed) break;
      const TouchPoint touch = PointOf(press, e.position);
      if (auto* l = listenerOf(pressed))
        tell(*l, "onPress", touch, [&] { l->onPress.Invoke(pressed, false); });
      // This is the straight distance from the down point, not the path travelled: 12 across and
      // 16 up is exactly 20 and still clicks, while 15 and 20 is 25 and does not.
      if (press.clickOnlyIfStill && Vec2::Distance(e.position, press.down) > kClickTravel) break;
      // The press handler may have destroyed or moved things: look again.
      pressed = held.get();
      // A click needs the finger to lift over the object it pressed, so something that now covers
      // the object prevents it.
      if (pressed && Raycast(e.position) == pressed)
        if (auto* l = listenerOf(pressed))
          tell(*l, "onClick", touch, [&] { l->onClick.Invoke(pressed); });
      break;
    }
  }
}

}  // namespace engine
