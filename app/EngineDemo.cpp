/*
 * Builds a tiny scene whose one starting object keeps spawning short-lived bouncing objects and
 * logs a count each second. A routine makes them and books their removal, while each one moves
 * itself in the fixed step.
 */
#include "EngineDemo.h"

#include "engine/core/Format.h"
#include "engine/core/Runtime.h"

namespace {

using namespace engine;

class Pebble : public Behaviour {
 public:
  void FixedUpdate() override {
    velocity_.y -= 9.81f * time().deltaTime;
    Vec3 p = transform().position() + Vec3(velocity_ * time().deltaTime);
    if (p.y < 0) {
      // Mirrors the overshoot above the ground, so -0.1 becomes 0.1, and keeps 0.6 of the speed:
      // -5 turns into 3.
      p.y = -p.y;
      velocity_.y = -velocity_.y * 0.6f;
    }
    transform().SetPosition(p);
    transform().SetLocalRotation(transform().localRotation() + spin_ * time().deltaTime);
  }
  Vec2 velocity_{};
  float spin_ = 0;
};

class Dropper : public Behaviour {
 public:
  void Start() override {
    StartRoutine(Drop());
    InvokeRepeating("Report", 1, 1, [this] {
      log().Info(Format("<color=#2a9d8f>{0} s</color>: {1} pebbles in play, {2} dropped",
                        time().time, world().FindObjectsOfType<Pebble>().size(), dropped_));
    });
  }

 private:
  Routine Drop() {
    for (;;) {
      Object* o = world().CreateObject(Format("Pebble ({0})", ++dropped_));
      o->transform().SetPosition({random().Range(-5.0f, 5.0f), random().Range(3.0f, 6.0f)});
      auto* pebble = o->AddComponent<Pebble>();
      pebble->velocity_ = {random().Range(-1.0f, 1.0f), 0};
      pebble->spin_ = random().Range(-90.0f, 90.0f);
      // A 3 s life at one drop per 0.25 s keeps about 12 in play.
      world().Destroy(o, 3.0f);
      co_await Wait(0.25f);
    }
  }
  int dropped_ = 0;
};

}  // namespace

void BuildEngineDemo(Runtime& runtime) {
  runtime.world().CreateObject("Dropper")->AddComponent<Dropper>();
}
