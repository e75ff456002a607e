// A woken scene's bodies and first contacts are made at the end of its first frame, not in its
// first step: the play must come out the same, bit for bit, with and without that.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A pile that settles onto the ground, a ball rolling into it, and a trigger the pile falls
// through: contacts begin in the first step, while the pile moves, and later.
constexpr const char* kPile = R"({ "name": "pile", "objects": [
  { "name": "Ground", "position": [0, -0.5],
    "components": [ { "type": "BoxCollider2D", "size": [20, 1] } ] },
  { "name": "Zone", "position": [0, 1.5],
    "components": [ { "type": "BoxCollider2D", "size": [3, 1], "isTrigger": true } ] },
  { "name": "B0", "position": [0, 0.5],
    "components": [ { "type": "Rigidbody2D" }, { "type": "BoxCollider2D", "size": [1, 1] } ] },
  { "name": "B1", "position": [0.1, 1.5],
    "components": [ { "type": "Rigidbody2D" }, { "type": "BoxCollider2D", "size": [1, 1] } ] },
  { "name": "B2", "position": [0.25, 2.6],
    "components": [ { "type": "Rigidbody2D" }, { "type": "BoxCollider2D", "size": [1, 1] } ] },
  { "name": "B3", "position": [-0.3, 3.8], "rotation": 20,
    "components": [ { "type": "Rigidbody2D" }, { "type": "BoxCollider2D", "size": [1, 1] } ] },
  { "name": "Ball", "position": [-4, 0.3],
    "components": [ { "type": "Rigidbody2D", "velocity": [6, 0] },
                    { "type": "CircleCollider2D", "radius": 0.3 } ] } ] })";

struct Outcome {
  std::vector<float> poses;  // x, y, rotation of each object, frame after frame
  std::vector<std::string> contacts;
  std::size_t bodiesAfterFirstFrame = 0;
};

Outcome Play(bool settle) {
  engine::testing::Sim sim(SimAt(60));
  Physics2D& physics = sim.services().physics();
  physics.SetSettleOnLoad(settle);
  engine::Scenes& scenes = sim.content().scenes();
  scenes.SetSceneLookup([](std::string_view) -> std::optional<engine::SceneText> {
    return engine::SceneText{kPile, "pile.json"};
  });
  EXPECT_TRUE(scenes.LoadNow("pile"));
  std::vector<ContactLog*> logs;
  std::vector<Object*> objects;
  sim.runtime().world().ForEachObject(
      [&](const Object& o) { objects.push_back(const_cast<Object*>(&o)); });
  for (Object* o : objects) logs.push_back(o->AddComponent<ContactLog>());

  Outcome out;
  sim.Step();  // the scene's first frame: at 60 Hz no step is due yet
  out.bodiesAfterFirstFrame = physics.bodyCount();
  for (int frame = 0; frame < 180; ++frame) {
    sim.Step();
    for (Object* o : objects) {
      const Transform& t = o->transform();
      out.poses.insert(out.poses.end(), {t.position().x, t.position().y, t.rotation()});
    }
  }
  for (std::size_t i = 0; i < objects.size(); ++i)
    for (const std::string& line : logs[i]->lines)
      out.contacts.push_back(objects[i]->name() + ": " + line);
  return out;
}

TEST(PhysicsSettle, FirstFrameMakesTheBodiesAndThePlayStaysTheSame) {
  const Outcome settled = Play(true);
  const Outcome unsettled = Play(false);
  // The ground body, one per dynamic object and one per static collider.
  EXPECT_EQ(settled.bodiesAfterFirstFrame, 8u);
  EXPECT_EQ(unsettled.bodiesAfterFirstFrame, 1u);  // only the ground body: none made yet

  ASSERT_EQ(settled.poses.size(), unsettled.poses.size());
  EXPECT_EQ(std::memcmp(settled.poses.data(), unsettled.poses.data(),
                        settled.poses.size() * sizeof(float)),
            0)
      << "positions differ with settling";
  EXPECT_EQ(settled.contacts, unsettled.contacts);
  // The pile did touch: the comparison is not between two empty logs.
  EXPECT_GT(settled.contacts.size(), 20u);
}

}  // namespace
}  // namespace physics_test
