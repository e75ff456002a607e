#pragma once

#include "engine/render/Camera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidgets.h"
#include "tests/input/Fingers.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {

/// Physics, input and touches over a 1280x720 screen: a main camera showing 10 units of height
/// (72 pixels a unit) and a UI root of 768 virtual pixels.
struct UiWorld : PhysicsWorld {
  Input& input = sim.services().input();
  UIInput& touches = sim.services().touches();
  Fingers fingers{sim, input};
  Object* root = nullptr;

  UiWorld() {
    Object* cam = sim.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 5;
    root = sim.CreateObject("UI Root");
    root->AddComponent<UIRoot>();
  }
  /// A UI button of `size` virtual pixels at `at`.
  Object* Button(const std::string& name, Vec2 at, Vec2 size, int depth = 0) {
    Object* o = sim.CreateObject(name, root);
    o->transform().SetLocalPosition(Vec3(at));
    auto* sprite = o->AddComponent<UISprite>();
    sprite->width = static_cast<int>(size.x);
    sprite->height = static_cast<int>(size.y);
    sprite->depth = depth;
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
  }
  /// Screen pixels of a world point (the main camera sits at the origin).
  static Vec2 ScreenOfWorld(Vec2 w) { return {640 + w.x * 72, 360 + w.y * 72}; }
};

/// Writes every listener call of the objects it listens to.
struct ListenerLog {
  std::vector<std::string> lines;
  void Listen(Object& o) {
    auto* l = UIEventListener::Get(o);
    l->onPress += [this](Object* obj, bool down) {
      lines.push_back((down ? "press " : "release ") + obj->name());
    };
    l->onClick += [this](Object* obj) { lines.push_back("click " + obj->name()); };
  }
};

}  // namespace physics_test
