// The T-Rex's footsteps: its run and walk cycles call a soft step at each foot strike (where a
// lifted foot comes back down in the rig), once a strike, through the animation-event audio on
// its skeleton; none while it stands, none from a cycle fading out.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameSim.h"
#include "RexFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/level/Destination.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr const char* kStep = "dino_steps_1";

/// Where the rig puts a cycle's foot strikes: the times a leg's lift (its translate y) comes
/// back to 0.
std::vector<float> Landings(const engine::SkeletonData& rig, const engine::AnimationData& cycle) {
  std::vector<float> at;
  for (const auto& timeline : cycle.bones) {
    const std::string& bone = rig.bones[static_cast<std::size_t>(timeline.bone)].name;
    if (bone != "legFront" && bone != "legBack") continue;
    for (std::size_t i = 1; i < timeline.translate.size(); ++i)
      if (timeline.translate[i - 1].y > 0 && timeline.translate[i].y == 0)
        at.push_back(timeline.translate[i].time);
  }
  std::sort(at.begin(), at.end());
  return at;
}

/// Each frame: the run's unscaled clock and the animation on track 0 with its time.
struct Frame {
  double t;
  std::string animation;
  float time;
};

/// What a drive of the T-Rex heard and played, frame by frame.
struct Footage {
  std::vector<Frame> frames;
  std::vector<double> steps;  // unscaled times of the step plays
  double frame = 1.0 / 60;
};

/// Runs `seconds` of frames, calling `drive` with the time since the start before each one,
/// or until `done` holds after a frame.
Footage Film(engine::testing::Sim& sim, engine::SkeletonAnimation& skeleton,
             engine::NullAudioBackend& backend, double seconds,
             const std::function<void(double)>& drive,
             const std::function<bool()>& done = nullptr) {
  Footage f;
  f.frame = sim.frameTime();
  backend.ClearPlays();
  const double start = sim.time().unscaledTime;
  while (sim.time().unscaledTime - start < seconds) {
    drive(sim.time().unscaledTime - start);
    sim.Step();
    const engine::TrackEntry* e = skeleton.state().Current(0);
    f.frames.push_back(
        {sim.time().unscaledTime, e ? e->animation->name : std::string(), e ? e->time : 0.0f});
    if (done && done()) break;
  }
  for (const auto& p : backend.plays())
    if (p.clip == kStep) f.steps.push_back(p.startTime);
  return f;
}

/// A stretch of frames with the cycle current and its clock running on (a restart begins a new
/// one).
struct Stretch {
  double start;  // the run's clock when the cycle's time was 0
  double end;    // the last frame with it current
  float until;   // its time then
};

std::vector<Stretch> Stretches(const Footage& f, const std::string& cycle) {
  std::vector<Stretch> out;
  const Frame* before = nullptr;
  for (const Frame& fr : f.frames) {
    if (fr.animation == cycle) {
      const bool goesOn = before && before->animation == cycle && fr.time > before->time;
      if (!goesOn) out.push_back({fr.t - fr.time, fr.t, fr.time});
      out.back().end = fr.t;
      out.back().until = fr.time;
    }
    before = &fr;
  }
  return out;
}

/// Every strike of every stretch is heard once, on the frame that reaches it (or the next, for
/// rounding), and no step is heard anywhere else. Returns the number of strikes.
int ExpectOneStepPerStrike(const Footage& f, const std::vector<Stretch>& stretches,
                           const std::vector<float>& landings, float duration) {
  constexpr double kSlack = 1e-3;
  std::vector<bool> used(f.steps.size(), false);
  int strikes = 0;
  for (const Stretch& s : stretches) {
    for (int pass = 0; pass * duration <= s.until + kSlack; ++pass) {
      for (float landing : landings) {
        const double at = pass * duration + landing;
        if (at > s.until + kSlack) continue;
        const bool must =
            at <= s.until - kSlack;  // a hair's breadth from the end may go either way
        int heard = 0;
        for (std::size_t i = 0; i < f.steps.size(); ++i) {
          const double into = f.steps[i] - s.start;
          if (into < at - kSlack || into > at + f.frame + kSlack) continue;
          EXPECT_FALSE(used[i]) << "one play answers two strikes at " << f.steps[i];
          used[i] = true;
          ++heard;
        }
        if (must) {
          ++strikes;
          EXPECT_EQ(heard, 1) << "the strike " << at << " s into the cycle that started at "
                              << s.start << " s";
        } else {
          EXPECT_LE(heard, 1);
        }
      }
    }
  }
  for (std::size_t i = 0; i < f.steps.size(); ++i)
    EXPECT_TRUE(used[i]) << "a step at " << f.steps[i] << " s, at no strike";
  return strikes;
}

/// The cycle's rig strikes, two a cycle (one a foot).
std::vector<float> StrikesOf(engine::SkeletonAnimation& skeleton, const char* cycle,
                             float* duration) {
  const engine::SkeletonData* rig = skeleton.skeleton();
  if (!rig) return {};
  const engine::AnimationData* a = rig->FindAnimation(cycle);
  if (!a) return {};
  *duration = a->duration;
  return Landings(*rig, *a);
}

// The rig as built: the stepping cycles call the step at each landing and nowhere else; every
// other animation (standing, pushing, jumping and landing, which have sounds of their own)
// calls none.
TEST(TRexFootsteps, TheRigStepsOnEveryLandingOfItsWalkingCyclesAndNowhereElse) {
  gametest::GameSim game{{.dataDir = gametest::BuiltData()}};
  const auto rig = game.services().animation().Skeleton("trex");
  ASSERT_NE(rig, nullptr);
  const std::vector<std::string> stepping = {game::RexAnim::kRun, game::RexAnim::kBack,
                                             game::RexAnim::kKnock, game::RexAnim::kDash,
                                             game::RexAnim::kRopePull};
  for (const char* name : game::RexAnim::kAll) {
    SCOPED_TRACE(name);
    const engine::AnimationData* a = rig->FindAnimation(name);
    ASSERT_NE(a, nullptr);
    std::vector<float> steps;
    for (const auto& e : a->events) {
      EXPECT_EQ(e.name, "PlaySoundOnce") << "a one-shot: a quick stride never cuts one short";
      EXPECT_EQ(e.text, kStep);
      steps.push_back(e.time);
    }
    const bool walks =
        std::find(stepping.begin(), stepping.end(), std::string(name)) != stepping.end();
    if (!walks) {
      EXPECT_TRUE(steps.empty());
      continue;
    }
    EXPECT_EQ(steps, Landings(*rig, *a));
    EXPECT_EQ(steps.size(), 2u);
  }
}

double Rms(const engine::AudioClip& clip, double volume) {
  double sum = 0;
  for (std::int16_t v : clip.samples()) sum += (v / 32768.0) * (v / 32768.0);
  return clip.samples().empty() ? 0 : std::sqrt(sum / clip.samples().size()) * volume;
}

double Peak(const engine::AudioClip& clip, double volume) {
  int peak = 0;
  for (std::int16_t v : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak / 32768.0 * volume;
}

// Five steps a second under the music: each must stay below it, in level and in peak, as they
// play (the step at full volume, the episode's music at its own).
TEST(TRexFootsteps, TheStepIsQuieterThanTheEpisodeMusicAsTheyPlay) {
  engine::testing::Sim sim;
  const std::string audios = gametest::BuiltResources() + "/Audios/";
  const auto step = engine::AudioClip::LoadFile(audios + kStep + ".wav", sim.log());
  ASSERT_NE(step, nullptr);
  EXPECT_LE(step->length(), 0.25f) << "short";
  for (const char* music : {game::Destination::kLevelMusic, game::Destination::kFinalMusic}) {
    SCOPED_TRACE(music);
    const auto loop = engine::AudioClip::LoadFile(audios + music + ".wav", sim.log());
    ASSERT_NE(loop, nullptr);
    const double volume = game::Destination::kMusicVolume;
    EXPECT_LT(Rms(*step, 1), Rms(*loop, volume));
    EXPECT_LT(Peak(*step, 1), Peak(*loop, volume));
  }
}

// The built game at 1280x720, with its debug switches on.
gametest::GameSimOptions InTheMeadow() {
  return {.overrides = {.exportModel = game::ExportModel::Debug},
          .dataDir = gametest::BuiltData(),
          .screenWidth = 1280,
          .screenHeight = 720};
}

TEST(TRexFootsteps, RunningInTheMeadowStepsAtEveryFootStrikeAndStandingIsSilent) {
  gametest::GameSim game{InTheMeadow()};
  engine::testing::Sim& sim = game.sim();
  ASSERT_TRUE(sim.LoadScene("e_01"));
  engine::Object* rex = sim.world().Find("T-Rex");
  ASSERT_NE(rex, nullptr);
  auto* skeleton = rex->GetComponentInChildren<engine::SkeletonAnimation>();
  ASSERT_NE(skeleton, nullptr);
  float duration = 0;
  const std::vector<float> landings = StrikesOf(*skeleton, game::RexAnim::kRun, &duration);
  ASSERT_EQ(landings.size(), 2u) << "a run cycle is two steps";

  // A finger held on the right from 1 s to 3 s, a second lifted and a tap-and-hold again
  // (lifted and put back within the run-on), then standing still to 6 s.
  struct Touch {
    double at;
    engine::FingerPhase phase;
  };
  const Touch touches[] = {{1.0, engine::FingerPhase::Down}, {3.0, engine::FingerPhase::Up},
                           {4.0, engine::FingerPhase::Down}, {4.6, engine::FingerPhase::Up},
                           {4.8, engine::FingerPhase::Down}, {5.2, engine::FingerPhase::Up}};
  std::size_t next = 0;
  const Footage f = Film(sim, *skeleton, game.sounds(), 7.0, [&](double now) {
    for (; next < std::size(touches) && touches[next].at <= now; ++next)
      game.services().input().Push({0, {1100, 400}, touches[next].phase});
  });

  const std::vector<Stretch> runs = Stretches(f, game::RexAnim::kRun);
  ASSERT_EQ(runs.size(), 2u) << "two runs: the second lift was within the run-on";
  const int strikes = ExpectOneStepPerStrike(f, runs, landings, duration);
  // About five strikes a second over some 2.4 s and 1.6 s of running.
  EXPECT_GE(strikes, 18);
  EXPECT_EQ(f.steps.size(), static_cast<std::size_t>(strikes));

  // Standing: before the first finger and once the run-on is over.
  for (double t : f.steps) {
    EXPECT_GT(t, runs[0].start) << "a step before it ran";
    EXPECT_FALSE(t > runs[0].end + f.frame / 2 && t < runs[1].start) << "a step at " << t;
    EXPECT_LE(t, runs[1].end + f.frame / 2) << "a step while standing";
  }
  for (std::size_t i = 1; i < f.steps.size(); ++i)
    EXPECT_GT(f.steps[i] - f.steps[i - 1], duration / 2 - f.frame - 1e-6) << "steps too close";
  for (const auto& p : game.sounds().plays())
    if (p.clip == kStep) {
      EXPECT_FALSE(p.loop);
      EXPECT_FLOAT_EQ(p.pitch, 1);
    }
}

// The meadow played through by its shipped touch script, up to the goal's roar: every step at a
// run's strike, and the jump over the hollow and its landing without a step between them.
TEST(TRexFootsteps, TheShippedMeadowScriptStepsOnlyAtStrikesAndNeverInTheAir) {
  gametest::GameSim game{InTheMeadow()};
  engine::testing::Sim& sim = game.sim();
  ASSERT_TRUE(sim.LoadScene("e_01"));
  engine::Object* rex = sim.world().Find("T-Rex");
  ASSERT_NE(rex, nullptr);
  auto* control = rex->GetComponent<game::T_RexControl>();
  auto* skeleton = rex->GetComponentInChildren<engine::SkeletonAnimation>();
  ASSERT_TRUE(control && skeleton);
  float duration = 0;
  const std::vector<float> landings = StrikesOf(*skeleton, game::RexAnim::kRun, &duration);
  engine::TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load(std::string(REX_SOURCE_DIR) + "/content/autoplay/e_01.json", &error))
      << error;
  script.Attach(game.services().input(), sim.time());

  // The meadow's rescue has a victory roar of its own: the goal's is the one past its trigger.
  engine::Object* goal = sim.world().Find("LeftTrigger");
  ASSERT_NE(goal, nullptr);
  const float goalX = goal->transform().position().x;
  auto atGoal = [&] {
    return control->ActionState() == game::RexAction::Howl && rex->transform().position().x > goalX;
  };
  const Footage f = Film(
      sim, *skeleton, game.sounds(), script.timeLimit(), [](double) {}, atGoal);
  ASSERT_TRUE(atGoal()) << "the goal was not reached";
  const int strikes =
      ExpectOneStepPerStrike(f, Stretches(f, game::RexAnim::kRun), landings, duration);
  EXPECT_GE(strikes, 100) << "some twenty seconds of running";

  double jumpedAt = -1;
  int landed = 0;
  for (const auto& p : game.sounds().plays()) {
    if (p.clip == "dinosaur_jump") jumpedAt = p.startTime;
    if (p.clip.starts_with("dinosaur_land_") && jumpedAt >= 0) {
      ++landed;
      for (double t : f.steps)
        EXPECT_FALSE(t >= jumpedAt && t <= p.startTime) << "a step in the air at " << t;
      jumpedAt = -1;
    }
  }
  EXPECT_EQ(landed, 1) << "one jump and its landing, with their own sounds";
}

struct Walk {
  const char* name;
  const char* cycle;
  game::RexMoveKind kind;
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

class TRexCycleSteps : public ::testing::TestWithParam<Walk> {};

// The controller's other stepping cycles, driven as its walks and routines drive them.
TEST_P(TRexCycleSteps, StepsAtEveryFootStrikeAndStopsWithTheCycle) {
  const Walk& w = GetParam();
  rextest::RexLevel level;
  ASSERT_TRUE(level.ok());
  engine::SkeletonAnimation* skeleton = level.skeleton();
  ASSERT_NE(skeleton, nullptr);
  float duration = 0;
  const std::vector<float> landings = StrikesOf(*skeleton, w.cycle, &duration);
  ASSERT_EQ(landings.size(), 2u);

  game::T_RexControl& rex = level.rex();
  const Footage f = Film(level.sim(), *skeleton, level.backend(), 4.0, [&](double now) {
    if (now == 0) {
      rex.SetControlMode(game::RexControlMode::SystemControl);
      rex.SetActionState(game::RexAction::Moving);
      rex.SetMoveKind(w.kind);
    } else if (now >= 2.5 && rex.ActionState() == game::RexAction::Moving) {
      rex.GoIdle();
    }
  });
  const std::vector<Stretch> moves = Stretches(f, w.cycle);
  ASSERT_EQ(moves.size(), 1u);
  const int strikes = ExpectOneStepPerStrike(f, moves, landings, duration);
  EXPECT_GE(strikes, static_cast<int>(2.4 / duration * 2) - 1);
  for (double t : f.steps) EXPECT_LE(t, moves[0].end + f.frame / 2) << "a step while standing";
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, TRexCycleSteps,
    ::testing::Values(Walk{"WalkingBackwards", game::RexAnim::kBack, game::RexMoveKind::Back},
                      Walk{"KnockingRun", game::RexAnim::kKnock, game::RexMoveKind::Knock},
                      Walk{"Charging", game::RexAnim::kDash, game::RexMoveKind::Dash}),
    testsupport::ByName());

}  // namespace
