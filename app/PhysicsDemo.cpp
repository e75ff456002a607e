#include "PhysicsDemo.h"

#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIEventListener.h"

namespace {

using namespace engine;

/// Kicks the lever up when it is tapped, and says so in the trace.
class Lever : public Behaviour {
 public:
  void Start() override {
    UIEventListener::Get(object())->onClick += [this](Object*) {
      ++taps_;
      GetComponent<Rigidbody2D>()->AddTorque(4, ForceMode2D::Impulse);
      runtime().trace.Event("lever_tapped", {{"taps", std::int64_t{taps_}}});
    };
    InvokeRepeating("Report", 1, 1, [this] {
      int awake = 0;
      for (Rigidbody2D* rb : world().FindObjectsOfType<Rigidbody2D>())
        awake += rb->IsSleeping() ? 0 : 1;
      log().Info(Format(
          "<color=#2a9d8f>{0} s</color>: lever at {1} degrees after {2} taps, {3} bodies awake",
          time().time, GetComponent<HingeJoint2D>()->jointAngle(), taps_, awake));
    });
  }

 private:
  int taps_ = 0;
};

/// A finger that taps the lever every two seconds, through the same input path as a real one.
class TapScript : public Behaviour {
 public:
  explicit TapScript(bool on) : on_(on) {}
  void Start() override {
    if (on_) StartRoutine(Tap());
  }

 private:
  Routine Tap() {
    for (;;) {
      co_await Wait(2.0f);
      Input* input = Input::Of(runtime());
      Object* lever = world().Find("Lever");
      Camera* cam = world().FindWithTag("MainCamera")->GetComponent<Camera>();
      if (!input || !lever || !cam) continue;
      // The lever's free end, where a child would put a finger.
      const Vec2 at = cam->WorldToScreenPoint(lever->transform().TransformPoint({1.2f, 0, 0})).xy();
      input->Push({0, at, FingerPhase::Down});
      co_await NextFrame();
      input->Push({0, at, FingerPhase::Up});
    }
  }
  bool on_;
};

}  // namespace

namespace {
// A flat box with a dark rim, so the demo reads in a screenshot or a window.
void AddBoxLook(Object& object, Vec2 size, Color fill) {
  auto* look = object.AddComponent<MeshRenderer>();
  const Vec2 h = size * 0.5f;
  const Vec2 in = h - Vec2{0.05f, 0.05f};
  const Color rim{0.2f, 0.12f, 0.08f, 1};
  look->mesh.vertices = {{-h.x, -h.y},   {h.x, -h.y},   {h.x, h.y},   {-h.x, h.y},
                         {-in.x, -in.y}, {in.x, -in.y}, {in.x, in.y}, {-in.x, in.y}};
  look->mesh.colors = {rim, rim, rim, rim, fill, fill, fill, fill};
  look->mesh.triangles = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
}
}  // namespace

void BuildPhysicsDemo(Runtime& runtime, bool scriptedFinger) {
  World& world = runtime.world();
  if (!Physics2D::Of(runtime)) {
    runtime.log.Error("The physics demo needs the play services");
    return;
  }
  Object* cam = world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 3, -10});
  cam->AddComponent<Camera>()->orthographicSize = 5;

  Object* ground = world.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f});
  ground->AddComponent<BoxCollider2D>()->SetSize({30, 1});
  AddBoxLook(*ground, {30, 1}, {0.36f, 0.75f, 0.35f, 1});

  // A pile of boxes, dropped a little apart so they tumble into place.
  for (int i = 0; i < 24; ++i) {
    Object* box = world.CreateObject(Format("Box ({0})", i));
    box->transform().SetPosition(
        {-6.0f + (i % 6) * 0.7f + runtime.random.Range(-0.1f, 0.1f), 0.5f + (i / 6) * 0.9f});
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    static constexpr Color kBoxColours[] = {
        {1.0f, 0.62f, 0.2f, 1}, {0.98f, 0.84f, 0.25f, 1}, {0.45f, 0.78f, 0.95f, 1}};
    AddBoxLook(*box, {0.6f, 0.6f}, kBoxColours[i % 3]);
  }

  // A plank hinged to the world at its left end, free to swing between -20 and 40 degrees.
  Object* lever = world.CreateObject("Lever");
  lever->transform().SetPosition({3.5f, 1.0f});
  lever->AddComponent<Rigidbody2D>();
  lever->AddComponent<BoxCollider2D>()->SetSize({3, 0.3f});
  AddBoxLook(*lever, {3, 0.3f}, {0.72f, 0.48f, 0.28f, 1});
  auto* hinge = lever->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-1.5f, 0});
  hinge->SetUseLimits(true);
  hinge->SetLimits({-20, 40});
  lever->AddComponent<Lever>();

  // There in replays too (switched off), so a replayed world has the same objects.
  world.CreateObject("Tap Script")->AddComponent<TapScript>(scriptedFinger);
}
