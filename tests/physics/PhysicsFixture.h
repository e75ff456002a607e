#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/testing/Sim.h"

namespace physics_test {

using namespace engine;

/// Writes every contact callback it gets as "Kind Other" lines.
class ContactLog : public Behaviour {
 public:
  void OnCollisionEnter2D(const Collision2D& c) override { Add("Enter", c.gameObject); }
  void OnCollisionStay2D(const Collision2D& c) override { Add("Stay", c.gameObject); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("Exit", c.gameObject); }
  void OnTriggerEnter2D(Collider2D& o) override { Add("TriggerEnter", &o.object()); }
  void OnTriggerStay2D(Collider2D& o) override { Add("TriggerStay", &o.object()); }
  void OnTriggerExit2D(Collider2D& o) override { Add("TriggerExit", &o.object()); }

  /// Runs of the same line become one line with a "+" ("Stay Ground" x9 -> "Stay+ Ground").
  std::vector<std::string> Summary() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::size_t j = i;
      while (j + 1 < lines.size() && lines[j + 1] == lines[i]) ++j;
      if (j > i) {
        const auto space = lines[i].find(' ');
        out.push_back(lines[i].substr(0, space) + "+" + lines[i].substr(space));
      } else {
        out.push_back(lines[i]);
      }
      i = j;
    }
    return out;
  }
  std::vector<std::string> lines;
  Collision2D last;

 private:
  void Add(const char* kind, Object* other) {
    lines.push_back(std::string(kind) + " " + (other ? other->name() : "?"));
  }
};

/// Sim options by hand: designated initialisers would leave the string and function members
/// to -Wmissing-field-initializers.
inline engine::testing::SimOptions SimAt(int fps, std::uint64_t seed = 1) {
  engine::testing::SimOptions o;
  o.fps = fps;
  o.seed = seed;
  return o;
}

/// A headless runtime with one physics step per frame.
struct PhysicsWorld {
  engine::testing::Sim sim{SimAt(50)};
  Physics2D* physics = &sim.services().physics();

  Object* Box(const std::string& name, Vec2 at, Vec2 size, BodyType2D type = BodyType2D::Dynamic,
              bool body = true) {
    Object* o = sim.CreateObject(name);
    o->transform().SetPosition(Vec3(at));
    if (body) o->AddComponent<Rigidbody2D>()->SetBodyType(type);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
  }
  Object* Ball(const std::string& name, Vec2 at, float radius, bool body = true) {
    Object* o = sim.CreateObject(name);
    o->transform().SetPosition(Vec3(at));
    if (body) o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return o;
  }
  /// A static ground whose top is at y = 0.
  Object* Ground() { return Box("Ground", {0, -0.5f}, {20, 1}, BodyType2D::Static, false); }
};

}  // namespace physics_test
