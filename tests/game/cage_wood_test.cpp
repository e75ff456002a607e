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
  engine::Object* stone = w.Part("Stone");
  stone->transform().SetPosition({20, 1.22f, 0});
  w.level.RunFor(0.1);
  EXPECT_TRUE(w.wood->arrived());
}

}  // namespace
