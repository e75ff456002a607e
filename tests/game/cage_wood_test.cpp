// The wooden cage smashed by its stone: only the stone counts, each plank zone acts once, the
// stone's spin leaves it untagged on layer 21, and the release runs start to end.
#include <gtest/gtest.h>

#include "RexFixture.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/mechanisms/Cage_Wood.h"
#include "src/relays/Collider2DEvent.h"

namespace {

using rextest::RexLevel;

struct WoodLevel {
  RexLevel level{{.rexX = 0}};
  engine::Object* cage = nullptr;
  game::Cage_Wood* wood = nullptr;
  WoodLevel() {
    cage = level.sim().content().scenes().Instantiate("Prefabs/Cage_Wood");
    if (!cage) return;
    cage->transform().SetPosition({20, 0, 0});
    wood = cage->GetComponent<game::Cage_Wood>();
    level.RunFor(0.2);
  }
  engine::Object* Part(const char* path) {
    engine::Transform* t = cage->transform().Find(path);
    return t ? &t->object() : nullptr;
  }
};

TEST(CageWood, TheStoneRolledInBreaksThePlanksAndFreesTheDinosaur) {
  WoodLevel w;
  ASSERT_TRUE(w.wood);
  ASSERT_TRUE(w.wood->usable());
  // Something else in the zones first: nothing happens.
  engine::Object* ball = w.level.sim().CreateObject("Ball");
  ball->transform().SetPosition({20, 1.2f, 0});
  ball->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  ball->AddComponent<engine::CircleCollider2D>()->SetRadius(3);
  w.level.RunFor(0.2);
  EXPECT_FALSE(w.wood->arrived());
  EXPECT_TRUE(w.Part("WallA")->GetComponent<engine::Rigidbody2D>()->isKinematic());
  w.level.world().DestroyImmediate(ball);

  engine::Object* stone = w.Part("Stone");
  const engine::Ref<game::DinosaurAI> dino = w.wood->_dinosaurAI;
  stone->transform().SetPosition({20, 1.22f, 0});
  w.level.RunFor(0.1);
  EXPECT_TRUE(w.wood->arrived());
  EXPECT_EQ(w.level.rex().ControlMode(), game::RexControlMode::LoseControl);
  EXPECT_FALSE(w.level.rex().playerHand->GetComponent<engine::Collider2D>()->enabled());
  // Dropped into the middle, it breaks both doors; its spin then rolls it out through the far
  // wall. The near wall, which it never reached, stands.
  for (const char* plank : {"DoorA", "DoorB", "DoorC", "DoorD"})
    EXPECT_FALSE(w.Part(plank)->GetComponent<engine::Rigidbody2D>()->isKinematic()) << plank;
  w.level.RunFor(2.1);
  EXPECT_FALSE(w.Part("WallD")->GetComponent<engine::Rigidbody2D>()->isKinematic());
  EXPECT_TRUE(w.Part("WallA")->GetComponent<engine::Rigidbody2D>()->isKinematic());
  // Spun in and settled: no longer a stone the T-Rex pushes.
  EXPECT_EQ(stone->tag(), "Untagged");
  EXPECT_EQ(stone->layer(), game::Cage_Wood::kStoneLayer);
  EXPECT_FLOAT_EQ(stone->GetComponent<engine::Rigidbody2D>()->drag(), 5);
  w.level.RunFor(10);
  EXPECT_FALSE(dino) << "freed and removed";
  EXPECT_EQ(w.level.rex().ControlMode(), game::RexControlMode::PlayerControl);
  EXPECT_EQ(w.level.PlayedStartingWith("wood_crash_"), 3u) << "one crash a zone reached";
}

}  // namespace

namespace {

// Indexed blind before: a cage with one door plank read past its list.
TEST(CageWood, OnePlankShortItStaysShutWithOneErrorAndTheStoneRollsOn) {
  RexLevel level{{.rexX = 0}};
  engine::Object* cage = level.sim().content().scenes().Instantiate("Prefabs/Cage_Wood");
  ASSERT_TRUE(cage);
  cage->transform().SetPosition({20, 0, 0});
  auto* wood = cage->GetComponent<game::Cage_Wood>();
  wood->door_2.resize(1);
  level.RunFor(0.1);
  EXPECT_FALSE(wood->usable());
  ASSERT_EQ(level.sim().CountLogged(engine::LogType::Error), 1u);
  engine::Object* stone =
      cage->transform().Find("Stone") ? &cage->transform().Find("Stone")->object() : nullptr;
  ASSERT_TRUE(stone);
  stone->transform().SetPosition({20, 1.22f, 0});
  level.RunFor(0.5);
  EXPECT_FALSE(wood->arrived());
  EXPECT_EQ(level.rex().ControlMode(), game::RexControlMode::PlayerControl);
}

}  // namespace
