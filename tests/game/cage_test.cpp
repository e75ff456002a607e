// The cages with the real T-Rex: the lever handshake, each release start to end (camera pan,
// door, dinosaur gone, control back, victory roar), missing content, the rope cage's pull, and
// the ice cages' charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RexFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Tweeners.h"
#include "src/core/App.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/level/GuideButton.h"
#include "src/mechanisms/Cage_Green.h"
#include "src/mechanisms/Cage_Ice.h"
#include "src/mechanisms/Cage_LightBlue.h"
#include "src/mechanisms/Cage_Yellow.h"
#include "src/services/MgrAudio.h"
#include "src/services/SoundNames.h"

namespace {

using rextest::RexLevel;
using Mode = game::RexControlMode;

struct CageLevel {
  RexLevel level;
  engine::Object* cage = nullptr;

  CageLevel(const char* name, float cageX, float rexX = 0) : level({.rexX = rexX}) {
    // The level's charge guide, as on an episode's camera.
    engine::Object* guide = level.sim().CreateObject("GuideButton", &level.camera().object());
    guide->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2.2f});
    guide->AddComponent<game::GuideButton>();
    cage = level.sim().content().scenes().Instantiate(std::string("Prefabs/") + name);
    if (cage) cage->transform().SetPosition({cageX, 0, 0});
    level.RunFor(0.1);
  }
  engine::Object* Part(const char* path) {
    engine::Transform* t = cage->transform().Find(path);
    return t ? &t->object() : nullptr;
  }
  /// A tap on the middle of a part's collider, through the engine's input.
  void TapPart(const char* path) {
    engine::Object* o = Part(path);
    if (!o) return;
    engine::Vec2 at = o->transform().position().xy();
    if (auto* c = o->GetComponent<engine::Collider2D>()) at += c->offset();
    const engine::Vec2 screen = level.ScreenOf({at, 0});
    level.FingerDownAt(screen, 3);
    level.sim().Step(3);
    level.FingerUp(3);
    level.sim().Step();
  }
  bool Mode(game::RexControlMode m) { return level.rex().ControlMode() == m; }
};

TEST(LeverCage, APressWhileTheTRexIsBusyDoesNothingAndALaterOneWorks) {
  CageLevel c("Cage_Yellow", 16);
  ASSERT_TRUE(c.cage);
  c.level.rex().StartAutoRun();  // under system control
  c.TapPart("Switch");
  EXPECT_EQ(c.level.Played(game::Sound::kClickTouchCartoon), 0u);
  EXPECT_TRUE(c.Part("Switch")->GetComponent<engine::Collider2D>()->enabled());
  c.level.rex().ReturnControl();
  c.level.Release();
  c.TapPart("Switch");
  EXPECT_EQ(c.level.Played(game::Sound::kClickTouchCartoon), 1u);
  EXPECT_FALSE(c.Part("Switch")->GetComponent<engine::Collider2D>()->enabled()) << "works once";
  EXPECT_FALSE(c.Part("Switch/Glow")->activeSelf()) << "a used switch no longer glows";
  EXPECT_EQ(c.level.rex().ActionState(), game::RexAction::OpenSwitch);
}

// The way to the lever blocked: the T-Rex gives up after a few seconds and the switch can be
// tapped again (before, it stayed switched off and the cage could never open).
TEST(LeverCage, ABlockedWalkLeavesTheSwitchTappableAgain) {
  CageLevel c("Cage_Yellow", 20);
  ASSERT_TRUE(c.cage);
  engine::Object* wall = c.level.sim().CreateObject("Block");
  wall->transform().SetPosition({5, 2, 0});
  wall->AddComponent<engine::BoxCollider2D>()->SetSize({1, 4});
  c.TapPart("Switch");
  EXPECT_FALSE(c.Part("Switch")->GetComponent<engine::Collider2D>()->enabled());
  ASSERT_TRUE(c.level.RunUntil([&] { return c.Mode(Mode::PlayerControl); }, 6));
  EXPECT_TRUE(c.Part("Switch")->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_TRUE(c.Part("Switch/Glow")->activeSelf());
}

TEST(LeverCage, TheYellowCageOpensStartToEnd) {
  CageLevel c("Cage_Yellow", 16);
  ASSERT_TRUE(c.cage);
  auto* yellow = c.cage->GetComponent<game::Cage_Yellow>();
  const engine::Ref<game::DinosaurAI> dino = yellow->_dinosaurAI;
  c.TapPart("Switch");
  // The pull: the T-Rex at the stand point, the bar turned, the release started with C.
  ASSERT_TRUE(c.level.RunUntil([&] { return c.level.Played(game::Sound::kRotateDown) == 1; }, 10));
  EXPECT_NEAR(c.level.X(), yellow->standPoint.x, 0.05f);
  ASSERT_TRUE(c.level.RunUntil([&] { return !c.level.follow()->isFollow; }, 2));
  const double start = c.level.Now();
  const float cx = c.level.camera().transform().position().x;
  c.level.RunUntilTime(start, 1.6);
  EXPECT_NEAR(c.level.camera().transform().position().x, cx + yellow->cameraMoveDis, 0.05f);
  EXPECT_EQ(c.level.Played(game::Sound::kMetalDoorOpen), 0u);
  c.level.RunUntilTime(start, 1.75);
  EXPECT_EQ(c.level.Played(game::Sound::kMetalDoorOpen), 1u);
  c.level.RunUntilTime(start, 2.05);
  EXPECT_TRUE(dino->rejoiced());
  c.level.RunUntilTime(start, 3.55);
  EXPECT_TRUE(yellow->lockTween_1->enabled()) << "the lock opens";
  c.level.RunUntilTime(start, 4.05);
  EXPECT_FALSE(yellow->door->GetComponent<engine::Rigidbody2D>()->isKinematic());
  c.level.RunUntilTime(start, 4.75);
  EXPECT_TRUE(dino->isRunning);
  EXPECT_TRUE(c.Mode(Mode::LoseControl)) << "the player waits through the sequence";
  c.level.RunUntilTime(start, 7.3);
  EXPECT_NEAR(c.level.camera().transform().position().x, cx, 0.05f) << "back to C";
  c.level.RunUntilTime(start, 7.75);
  EXPECT_TRUE(c.level.follow()->isFollow);
  EXPECT_EQ(c.level.rex().ActionState(), game::RexAction::Howl) << "the victory roar";
  EXPECT_TRUE(dino) << "removed only at the end";
  c.level.RunUntilTime(start, 9.8);
  EXPECT_FALSE(dino);
  EXPECT_TRUE(c.Mode(Mode::PlayerControl));
  EXPECT_EQ(c.level.Played(game::Sound::kTyrannosaurusRoar2), 1u);
}

// Two dinosaurs and six doors, each missing in turn: one error naming it, the cage stays shut,
// and a tap on its switch leaves the T-Rex to the player.
TEST(LeverCage, TheLightBlueCageMissingPartsStaysShutAndTheLevelPlaysOn) {
  struct Case {
    const char* name;
    std::size_t doors, dinosaurs;
    const char* says;
  };
  for (const Case k :
       {Case{"five doors", 5, 2, "doors"}, Case{"one dinosaur", 6, 1, "dinosaurs"}}) {
    SCOPED_TRACE(k.name);
    RexLevel level({.rexX = 0});
    engine::Object* cage =
        level.sim().content().scenes().Instantiate("Prefabs/Cage_LightBlue", nullptr);
    ASSERT_TRUE(cage);
    cage->transform().SetPosition({18, 0, 0});
    auto* blue = cage->GetComponent<game::Cage_LightBlue>();
    blue->door.resize(k.doors);
    blue->_dinosaurAI.resize(k.dinosaurs);
    level.RunFor(0.1);
    EXPECT_FALSE(blue->usable());
    EXPECT_EQ(level.sim().CountLogged(engine::LogType::Error), 1u);
    bool named = false;
    for (const auto& line : level.sim().logLines())
      named = named || (line.type == engine::LogType::Error &&
                        line.message.find(k.says) != std::string::npos);
    EXPECT_TRUE(named);
    blue->OnSwitchPress(true);
    EXPECT_EQ(level.rex().ControlMode(), Mode::PlayerControl);
  }
}

TEST(RopeCage, TheDoorAndGearFollowThePullExactly) {
  CageLevel c("Cage_Green", 20);
  ASSERT_TRUE(c.cage);
  auto* green = c.cage->GetComponent<game::Cage_Green>();
  ASSERT_TRUE(green->usable());
  green->isPulling = true;
  c.level.rex().biteRopeMoveRatio = 0.5f;
  c.level.sim().Step();
  EXPECT_NEAR(green->cageDoor->transform().localPosition().y, 3.25f, 1e-5);
  EXPECT_NEAR(green->gear->transform().localRotation(), 60, 1e-4);
  EXPECT_TRUE(game::App::Audio()->IsPlaying(game::Sound::kSmallGearLoop));
  c.level.rex().biteRopeMoveRatio = 0;
  c.level.sim().Step();
  EXPECT_FALSE(game::App::Audio()->IsPlaying(game::Sound::kSmallGearLoop));
  EXPECT_NEAR(green->cageDoor->transform().localPosition().y, 3.25f, 1e-5) << "nothing else";
  EXPECT_TRUE(green->isPulling);
}

TEST(RopeCage, ASecondPullRaisesTheDoorAndDropsItShutWithoutPanOrRoar) {
  CageLevel c("Cage_Green", 20);
  ASSERT_TRUE(c.cage);
  auto* green = c.cage->GetComponent<game::Cage_Green>();
  green->isFirstRelease = false;  // the dinosaur is long gone
  green->isPulling = true;
  c.level.rex().LockControl();
  c.level.rex().biteRopeMoveRatio = 1;
  c.level.sim().Step();
  EXPECT_EQ(c.level.Played(game::Sound::kBalloonSuccess), 1u);
  EXPECT_NEAR(green->cageDoor->transform().localPosition().y, 6.5f, 1e-5);
  c.level.RunFor(2);
  EXPECT_NEAR(green->cageDoor->transform().localPosition().y, 0, 1e-4) << "dropped shut";
  EXPECT_NEAR(green->gear->transform().localRotation(), 120, 1e-3);
  EXPECT_EQ(c.level.Played(game::Sound::kQuickGear), 1u);
  EXPECT_EQ(c.level.Played(game::Sound::kMilestone1), 0u);
  EXPECT_EQ(c.level.Played(game::Sound::kTyrannosaurusRoar2), 0u);
  EXPECT_FALSE(green->_dinosaurAI->rejoiced());
  EXPECT_TRUE(c.Mode(Mode::PlayerControl));
  EXPECT_EQ(c.level.rex().biteRopeMoveRatio, 0);
  EXPECT_TRUE(green->ropeHandle()->GetComponent<engine::Collider2D>()->enabled());
}

// A T-Rex that walked into the look zone backwards would charge away from the ice while the
// shell breaks on its timer anyway: it is turned to the ice first.
TEST(IceCage, TheChargeGoesAtTheIceAndOnlyARightHalfTapStartsIt) {
  CageLevel c("Cage_Ice", 20, 0);
  ASSERT_TRUE(c.cage);
  auto* ice = c.cage->GetComponent<game::Cage_Ice>();
  ASSERT_TRUE(ice->usable()) << "the level's guide is found when the cage names none";
  // Facing away, it reaches the look zone (it backs in from the left).
  c.level.rex().SetDirection(game::RexDirection::Left);
  c.level.rexObject().transform().SetPosition({11.2f, 0.3f, 0});
  ASSERT_TRUE(c.level.RunUntil([&] { return c.Mode(Mode::LoseControl); }, 2));
  ASSERT_TRUE(c.level.RunUntil([&] { return ice->shell.awaitingCharge; }, 8));
  c.level.FingerDownAt({200, 400});  // the left half: nothing
  c.level.sim().Step(2);
  c.level.FingerUp();
  c.level.sim().Step();
  EXPECT_TRUE(ice->shell.awaitingCharge);
  c.level.FingerDownAt({1000, 400});
  c.level.sim().Step(2);
  EXPECT_FALSE(ice->shell.awaitingCharge) << "taken once";
  EXPECT_EQ(c.level.rex().Direction(), game::RexDirection::Right) << "turned to the ice";
  c.level.FingerUp();
  const float before = c.level.X();
  c.level.RunFor(3.2);
  EXPECT_GT(c.level.X(), before) << "it charged at the ice";
  EXPECT_EQ(c.level.Played(game::Sound::kIceSmash4), 1u);
  c.level.RunFor(8);
  EXPECT_FALSE(ice->_dinosaurAI);
  EXPECT_TRUE(c.Mode(Mode::PlayerControl));
}

}  // namespace
