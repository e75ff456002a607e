// Physics and UI components written as content: a small scene in the test itself.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/input/RegisterInput.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/Tweeners.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// The layout makes the results easy to work out. The ground is 1 high and centred at y = -0.5, so
// its top is at 0 and the crate, 1 high, comes to rest at y = 0.5. The lever is 4 wide with its
// anchor at -2, so it hangs by its left end and its weight turns it clockwise, towards the lower
// limit of -10. The crate's x = -3 keeps it clear of the lever and the zone.
const char* kScene = R"({
  "objects": [
    { "name": "Ground", "position": [0, -0.5],
      "components": [ { "type": "BoxCollider2D", "size": [20, 1], "friction": 0.8 } ] },
    { "name": "Crate", "position": [-3, 2],
      "components": [ { "type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 2, "gravityScale": 1 },
                      { "type": "BoxCollider2D", "size": [1, 1] } ] },
    { "name": "Zone", "position": [3, 0.5],
      "components": [ { "type": "CircleCollider2D", "radius": 0.5, "isTrigger": true } ] },
    { "name": "Lever", "position": [2, 3],
      "components": [ { "type": "Rigidbody2D" },
                      { "type": "BoxCollider2D", "size": [4, 0.2] },
                      { "type": "HingeJoint2D", "anchor": [-2, 0], "useLimits": true,
                        "limits": { "min": -10, "max": 10 } } ] },
    { "name": "Spinner",
      "components": [ { "type": "TweenRotation", "from": 0, "to": 90, "duration": 1,
                        "style": "PingPong", "method": "OutQuad" } ] }
  ] })";

TEST(PhysicsContent, ComponentsLoadFromAScene) {
  PhysicsWorld w;
  ComponentRegistry registry;
  // The types have to be in the registry before the builder meets their names in the scene.
  RegisterPhysics(registry);
  RegisterInput(registry);
  RegisterUi(registry);
  EXPECT_NE(registry.Find("HingeJoint2D"), nullptr);
  EXPECT_NE(registry.Find("UILabel"), nullptr);
  EXPECT_NE(registry.Find("GestureInput"), nullptr);

  SceneBuilder builder(w.sim.world(), registry, w.sim.log(), "inline");
  const nlohmann::json scene = nlohmann::json::parse(kScene);
  for (const auto& desc : scene["objects"]) builder.Build(desc, nullptr);
  // Called once after the last object and before the problems are counted.
  builder.Finish();
  EXPECT_EQ(builder.problems(), 0);
  // Checked before the run, so a line logged while building fails the test and shows its text.
  for (const auto& line : w.sim.logLines()) ADD_FAILURE() << line.message;
  // Long enough for the crate to fall 1.5 units and settle, and for the lever to swing onto its
  // limit.
  w.sim.RunFor(2.0);

  Object* crate = w.sim.world().Find("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody2D>()->mass(), 2.0f);
  // The margin allows for the small overlap or gap a physics solver leaves between resting bodies.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(w.sim.world().Find("Zone")->GetComponent<Collider2D>()->isTrigger());
  EXPECT_FLOAT_EQ(w.sim.world().Find("Ground")->GetComponent<Collider2D>()->friction(), 0.8f);
  EXPECT_NEAR(w.sim.world().Find("Lever")->GetComponent<HingeJoint2D>()->jointAngle(), -10.0f,
              1.0f);
  auto* spin = w.sim.world().Find("Spinner")->GetComponent<TweenRotation>();
  ASSERT_NE(spin, nullptr);
  // The scene gives the style and method as text, so these check that the names were turned into
  // the matching enum values.
  EXPECT_EQ(spin->style, TweenStyle::PingPong);
  EXPECT_EQ(spin->method, Ease::OutQuad);
}

}  // namespace
}  // namespace physics_test
