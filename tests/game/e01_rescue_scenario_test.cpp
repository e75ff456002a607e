// The meadow's rescue played by the episode's shipped touch script: the T-Rex meets the
// padlocked cage on its way, the lever is tapped, the T-Rex walks to it and pulls, the camera
// shows the cage, the dinosaur cheers, runs off and is removed, control comes back, and the
// level is still won at the goal.
#include <gtest/gtest.h>

#include <algorithm>

#include "CageGallery.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/TouchScript.h"
#include "src/mechanisms/Cage_Yellow.h"

namespace {

TEST(MeadowRescue, TheShippedScriptTapsTheLeverFreesTheDinosaurAndStillWins) {
  gallerytest::Gallery g;
  ASSERT_TRUE(g.sim().LoadScene("e_01"));
  g.start = g.sim().time().time;
  auto* cage = g.Find("Cage_Yellow")->GetComponent<game::Cage_Yellow>();
  ASSERT_NE(cage, nullptr);
  const engine::Ref<game::DinosaurAI> dino = cage->_dinosaurAI;
  ASSERT_TRUE(dino);
  engine::TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load(std::string(REX_SOURCE_DIR) + "/content/autoplay/e_01.json", &error))
      << error;
  script.Attach(g.game.services().input(), g.sim().time());
  g.sim().Step();
  ASSERT_TRUE(cage->usable());

  // Asleep (no animation work) until the T-Rex comes near.
  EXPECT_FALSE(dino->_sA->enabled());
  ASSERT_TRUE(g.RunUntil([&] { return dino->awakeNow(); }, 60));
  EXPECT_LT(g.RexX(), cage->m_Switch->transform().position().x);

  // The tap sends the T-Rex to the stand point; the pull starts the release.
  ASSERT_TRUE(
      g.RunUntil([&] { return g.rex()->ActionState() == game::RexAction::OpenSwitch; }, 30));
  const double pulledFrom = g.Now();
  ASSERT_TRUE(g.RunUntil([&] { return dino->rejoiced(); }, 10));
  EXPECT_NEAR(g.RexX(), cage->standPoint.x, 0.3f) << "it pulls from the stand point";
  EXPECT_LT(g.Now() - pulledFrom, 6);
  ASSERT_TRUE(g.RunUntil([&] { return !dino; }, 15)) << "the dinosaur was never removed";
  EXPECT_TRUE(g.PlayerSteers()) << "control comes back with the removal";

  ASSERT_TRUE(g.RunUntil([&] { return g.MapRequested(); }, 60)) << "not won after the rescue";
  g.sim().RunFor(1);  // the goal's roar comes 0.8 s into its animation
  const auto& plays = g.game.sounds().plays();
  auto count = [&](const char* clip) {
    return std::count_if(plays.begin(), plays.end(), [&](const auto& p) { return p.clip == clip; });
  };
  EXPECT_EQ(count("click_touch_cartoon"), 1);
  EXPECT_EQ(count("rotate_down"), 1);
  EXPECT_EQ(count("metal_door_open"), 1);
  EXPECT_EQ(count("milestone_1"), 1);
  EXPECT_EQ(count("tyrannosaurus_roar_2"), 2) << "the rescue's roar and the goal's";
  EXPECT_EQ(g.sim().CountLogged(engine::LogType::Error), 0u);
}

}  // namespace
