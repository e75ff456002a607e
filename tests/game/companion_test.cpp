// The caged companions with the real T-Rex: asleep until it comes near, howling for help every
// 7 s while it is close (the voice howlDelay later), fidgeting again 2 s after it leaves, and
// freed: the cheer, the run or the flight off, the wing sound, and what is cancelled for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RexFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "src/core/App.h"
#include "src/dinosaurs/DinosaurAI.h"
#include "src/services/CageSounds.h"
#include "src/services/MgrAudio.h"

namespace {

using rextest::RexLevel;

struct CompanionLevel {
  RexLevel level;
  engine::Object* dinoObject = nullptr;
  game::DinosaurAI* dino = nullptr;

  explicit CompanionLevel(const char* kind, float rexX, float dinoX = 10) : level({.rexX = rexX}) {
    dinoObject =
        level.sim().content().scenes().Instantiate(std::string("Prefabs/Companion_") + kind);
    if (!dinoObject) return;
    dinoObject->transform().SetPosition({dinoX, 0.25f, 0});
    dino = dinoObject->GetComponent<game::DinosaurAI>();
  }
  bool IsVoice(const std::string& clip) const {
    return std::find(dino->howlVoice.begin(), dino->howlVoice.end(), clip) != dino->howlVoice.end();
  }
  std::vector<double> VoiceTimes() {
    std::vector<double> out;
    for (const auto& p : level.Plays())
      if (IsVoice(p.clip)) out.push_back(p.startTime);
    return out;
  }
  double RealNow() { return level.sim().time().unscaledTime; }
};

TEST(Companion, SleepsUntilTheTRexComesNearThenHowlsAtOnceAndEverySevenSeconds) {
  CompanionLevel c("Protoceratops", -20);
  ASSERT_TRUE(c.dino);
  c.level.RunFor(1);
  EXPECT_FALSE(c.dino->_sA->enabled()) << "no animation work while it waits alone";
  EXPECT_FALSE(c.dino->awakeNow());
  // The T-Rex walks up into the wake and howl areas.
  c.level.PressAtX(40);
  ASSERT_TRUE(c.level.RunUntil([&] { return c.dino->howlTimerPending(); }, 10));
  const double enteredAt = c.RealNow();
  c.level.Release();
  EXPECT_TRUE(c.dino->awakeNow());
  EXPECT_TRUE(c.dino->_sA->enabled());
  EXPECT_FALSE(c.dino->fidgetTimerPending()) << "calling for help replaces fidgeting";
  EXPECT_EQ(c.dino->_sA->CurrentAnimation(0), "howl");
  c.level.RunFor(15);
  const std::vector<double> voices = c.VoiceTimes();
  ASSERT_EQ(voices.size(), 3u) << "at once, 7 s and 14 s later";
  const double frame = c.level.sim().frameTime();
  for (std::size_t i = 0; i < voices.size(); ++i)
    EXPECT_NEAR(voices[i] - enteredAt, 7.0 * static_cast<double>(i) + c.dino->howlDelay, 2 * frame)
        << i;
}

TEST(Companion, LeavingTheHowlAreaStopsTheHowlingAndFidgetsTwoSecondsLater) {
  CompanionLevel c("Chasmosaurus", 6);
  ASSERT_TRUE(c.dino);
  ASSERT_TRUE(c.level.RunUntil([&] { return c.dino->howlTimerPending(); }, 2));
  c.level.RunFor(1);
  const std::size_t voicesBefore = c.VoiceTimes().size();
  // Far away at once: the howl area says the T-Rex left.
  c.level.rexObject().transform().SetPosition({-40, 0.3f, 0});
  ASSERT_TRUE(c.level.RunUntil([&] { return !c.dino->howlTimerPending(); }, 1));
  EXPECT_TRUE(c.dino->fidgetTimerPending());
  // The first fidget comes 2 s after the exit, then one every 4 s.
  const double leftAt = c.level.Now();
  const int fidgets = c.dino->fidgets();
  c.level.RunUntilTime(leftAt, 1.9);
  EXPECT_EQ(c.dino->fidgets(), fidgets);
  c.level.RunUntilTime(leftAt, 2.1);
  EXPECT_EQ(c.dino->fidgets(), fidgets + 1);
  c.level.RunUntilTime(leftAt, 5.9);
  EXPECT_EQ(c.dino->fidgets(), fidgets + 1);
  c.level.RunUntilTime(leftAt, 6.1);
  EXPECT_EQ(c.dino->fidgets(), fidgets + 2);
  c.level.RunUntilTime(leftAt, 10);
  EXPECT_EQ(c.VoiceTimes().size(), voicesBefore) << "no howl after leaving";
}

TEST(Companion, AWalkingKindRunsRightAtItsSpeedWithAConstantClimb) {
  CompanionLevel c("Stegosaurus", -30);
  ASSERT_TRUE(c.dino);
  c.level.RunFor(0.2);
  EXPECT_EQ(c.dinoObject->GetComponent<engine::Rigidbody2D>(), nullptr)
      << "no body while caged: its trigger areas cost nothing";
  c.dino->RunOff();
  EXPECT_TRUE(c.dino->isRunning);
  EXPECT_EQ(c.dino->runVelocity, (engine::Vec2{4, 0}));
  const float x0 = c.dinoObject->transform().position().x;
  const float y0 = c.dinoObject->transform().position().y;
  c.level.RunFor(1);
  EXPECT_NEAR(c.dinoObject->transform().position().x - x0, 4, 0.15f);
  EXPECT_NEAR(c.dinoObject->transform().position().y, y0, 1e-4) << "gravity has no say";
  EXPECT_EQ(c.dino->_sA->CurrentAnimation(0), "run");
  EXPECT_EQ(c.level.Played(game::Sound::kWingLoop), 0u);
}

TEST(Companion, TheFlyingKindTakesOffThenFliesWithThreeSecondsOfWings) {
  CompanionLevel c("Pterosauria", -30);
  ASSERT_TRUE(c.dino);
  c.level.RunFor(0.2);
  c.dino->RunOff();
  EXPECT_EQ(c.dino->runVelocity, (engine::Vec2{-3, 2})) << "local scale x 1 climbs left";
  EXPECT_EQ(c.dino->_sA->CurrentAnimation(0), "runPrepare");
  c.level.RunFor(0.5);
  EXPECT_EQ(c.dino->runVelocity, (engine::Vec2{-3, 2}));
  c.level.RunFor(0.2);
  EXPECT_EQ(c.dino->runVelocity, (engine::Vec2{-5, 4}));
  EXPECT_EQ(c.dino->_sA->CurrentAnimation(0), "run");
  ASSERT_EQ(c.level.Played(game::Sound::kWingLoop), 1u);
  const auto wing = std::find_if(c.level.Plays().begin(), c.level.Plays().end(),
                                 [](const auto& p) { return p.clip == game::Sound::kWingLoop; });
  EXPECT_TRUE(wing->loop);
  EXPECT_FLOAT_EQ(wing->pitch, 0.9f);
  EXPECT_TRUE(game::App::Audio()->IsPlaying(game::Sound::kWingLoop));
  c.level.RunFor(2.8);
  EXPECT_TRUE(game::App::Audio()->IsPlaying(game::Sound::kWingLoop));
  c.level.RunFor(0.3);
  EXPECT_FALSE(game::App::Audio()->IsPlaying(game::Sound::kWingLoop)) << "3 s of wings";
}

// The ice cages remove the flying kind 3 s after its run, before its wing sound would stop.
TEST(Companion, AFlyerRemovedMidFlightTakesItsWingSoundWith) {
  CompanionLevel c("Pterosauria", -30);
  ASSERT_TRUE(c.dino);
  c.level.RunFor(0.2);
  c.dino->RunOff();
  c.level.RunFor(1);
  ASSERT_TRUE(game::App::Audio()->IsPlaying(game::Sound::kWingLoop));
  c.level.world().Destroy(c.dinoObject);
  c.level.RunFor(0.1);
  EXPECT_FALSE(game::App::Audio()->IsPlaying(game::Sound::kWingLoop));
}

TEST(Companion, RejoiceWithoutTheEffectNeitherSparklesNorPlaysTheMilestone) {
  struct Case {
    bool effect;
    std::size_t milestones;
  };
  for (const Case k : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(k.effect);
    CompanionLevel c("Ankylosaurus", -30);
    ASSERT_TRUE(c.dino);
    c.level.RunFor(0.2);
    c.dino->Rejoice(k.effect);
    EXPECT_EQ(c.dino->_sA->CurrentAnimation(0), "howl");
    EXPECT_EQ(c.dino->m_Particle->isPlaying(), k.effect);
    c.level.RunFor(0.5);
    EXPECT_EQ(c.level.Played(game::Sound::kMilestone1), k.milestones);
    EXPECT_EQ(c.VoiceTimes().size(), 1u) << "the cheer's voice, howlDelay later";
  }
}

// Freed, it no longer calls for help: before, a fleeing dinosaur howled over its run every 7 s.
TEST(Companion, AFreedDinosaurNeverHowlsAgainEvenWithTheTRexBesideIt) {
  CompanionLevel c("Protoceratops", 6);
  ASSERT_TRUE(c.dino);
  ASSERT_TRUE(c.level.RunUntil([&] { return c.dino->howlTimerPending(); }, 2));
  c.level.RunFor(1);
  c.dino->Rejoice(true);
  EXPECT_FALSE(c.dino->howlTimerPending());
  EXPECT_FALSE(c.dino->fidgetTimerPending());
  const std::size_t voices = c.VoiceTimes().size();
  // The T-Rex leaves and comes back into the howl area: ignored now.
  c.level.rexObject().transform().SetPosition({-40, 0.3f, 0});
  c.level.RunFor(0.5);
  c.level.rexObject().transform().SetPosition({6, 0.3f, 0});
  c.level.RunFor(0.5);
  c.dino->RunOff();
  c.level.RunFor(15);
  EXPECT_EQ(c.VoiceTimes().size(), voices + 1) << "only the cheer's own voice";
  EXPECT_FALSE(c.dino->howlTimerPending());
}

// The cheer's voice comes later through the tool service; a dinosaur removed before then is
// simply not heard (the call holds a weak handle).
TEST(Companion, ADinosaurRemovedBeforeItsVoiceIsNotHeard) {
  CompanionLevel c("Protoceratops", -30);
  ASSERT_TRUE(c.dino);
  c.level.RunFor(0.2);
  c.dino->Rejoice(false);
  c.level.world().Destroy(c.dinoObject);
  c.level.RunFor(1);
  std::size_t voices = 0;
  for (const auto& p : c.level.Plays())
    voices += (p.clip.starts_with("dinosaur_oh_") || p.clip.starts_with("dinosaur_smell")) ? 1 : 0;
  EXPECT_EQ(voices, 0u);
}

}  // namespace
