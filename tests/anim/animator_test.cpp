#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorJson.h"

namespace {

using engine::Animator;

/// Stands in for the game's sound triggers: records what the clip events asked for.
class SoundTrigger : public engine::Behaviour {
 public:
  void PlaySoundOnce(const std::string& name) { calls.push_back("once:" + name); }
  void StopSound(const std::string& name) { calls.push_back("stop:" + name); }
  std::vector<std::string> calls;
};

// "Idle" loops a gentle bob (1 s); "Pop" (0.5 s) grows the object, flips frames on the child
// "Glow", hides "Glow" at the end and calls PlaySoundOnce at 0.25 s, then goes back to Idle.
const char* kStar = R"({
  "name": "star", "defaultState": "Idle",
  "states": [
    { "name": "Idle", "length": 1, "loop": true,
      "tracks": [ { "property": "position.y", "keys": [
        { "time": 0, "value": 0 }, { "time": 0.5, "value": 1 }, { "time": 1, "value": 0 } ] } ],
      "events": [ { "time": 0, "function": "StopSound", "argument": "twinkle" } ] },
    { "name": "Pop", "length": 0.5, "next": "Idle",
      "tracks": [
        { "property": "scale", "keys": [ { "time": 0, "value": 1 }, { "time": 0.5, "value": 2 } ] },
        { "path": "Glow", "frames": [ { "time": 0, "sprite": "fx/1" }, { "time": 0.25, "sprite": "fx/2" } ] },
        { "path": "Glow", "property": "active", "keys": [
          { "time": 0, "value": 1, "curve": "stepped" }, { "time": 0.5, "value": 0 } ] } ],
      "events": [ { "time": 0.25, "function": "PlaySoundOnce", "argument": "coin_magic" } ] }
  ]
})";

struct StarScene {
  engine::testing::Sim sim{animtest::Fps(4)};
  engine::AnimationSystem& animation = sim.services().animation();
  engine::Object* star = sim.CreateObject("Star");
  engine::Object* glow = sim.CreateObject("Glow", star);
  SoundTrigger* sounds = star->AddComponent<SoundTrigger>();
  Animator* animator = nullptr;
  std::vector<std::string> sprites;

  StarScene() {
    animation.operations().Register<SoundTrigger>("PlaySoundOnce", &SoundTrigger::PlaySoundOnce);
    animation.operations().Register<SoundTrigger>("StopSound", &SoundTrigger::StopSound);
    animation.RegisterProperty("sprite", [this](engine::Object& target, float, std::string_view s) {
      sprites.push_back(target.name() + "=" + std::string(s));
    });
    auto read = engine::ReadAnimator(kStar);
    EXPECT_TRUE(read.errors.empty());
    animator = star->AddComponent<Animator>();
    animator->SetController(read.data);
  }
};

TEST(Animator, SwitchedOnStartsItsDefaultStateAndLoopsIt) {
  StarScene scene;
  EXPECT_EQ(scene.animator->currentState(), "Idle");
  scene.sim.Step(2);
  EXPECT_FLOAT_EQ(scene.star->transform().localPosition().y, 1);
  scene.sim.Step(3);  // 1.25 s: a quarter into the second pass
  EXPECT_FLOAT_EQ(scene.star->transform().localPosition().y, 0.5f);
  // The event at time 0 fires on the first step of each pass.
  EXPECT_EQ(scene.sounds->calls, (std::vector<std::string>{"stop:twinkle", "stop:twinkle"}));

  scene.animator->SetEnabled(false);
  scene.animator->Play("Pop");
  scene.sim.Step(1);
  scene.animator->SetEnabled(true);  // back on: the default state from its start
  EXPECT_EQ(scene.animator->currentState(), "Idle");
  EXPECT_FLOAT_EQ(scene.star->transform().localPosition().y, 0);
}

TEST(Animator, PlayRunsAStateWithKeysFramesEventsAndTheNextState) {
  StarScene scene;
  scene.sounds->calls.clear();
  ASSERT_TRUE(scene.animator->Play("Pop"));
  scene.sim.Step(1);  // 0.25 s
  EXPECT_FLOAT_EQ(scene.star->transform().localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(scene.star->transform().localScale().y, 1.5f);
  EXPECT_EQ(scene.sounds->calls, (std::vector<std::string>{"once:coin_magic"}));
  EXPECT_EQ(scene.sprites.back(), "Glow=fx/2");
  EXPECT_TRUE(scene.glow->activeSelf());
  scene.sim.Step(1);  // 0.5 s: the end, Glow hidden, then on to Idle
  EXPECT_FLOAT_EQ(scene.star->transform().localScale().x, 2);
  EXPECT_FALSE(scene.glow->activeSelf());
  EXPECT_EQ(scene.animator->currentState(), "Idle");
  EXPECT_EQ(scene.sounds->calls, (std::vector<std::string>{"once:coin_magic"}));
}

TEST(Animator, SpeedScalesTheClipAndCarriesIntoTheNextState) {
  StarScene scene;
  scene.animator->speed = 2;
  scene.animator->Play("Pop");
  scene.sim.Step(1);  // 0.25 s at double speed: Pop (0.5 s) just ends
  EXPECT_EQ(scene.animator->currentState(), "Idle");
  scene.sim.Step(1);  // half a second into Idle: the top of its bob
  EXPECT_FLOAT_EQ(scene.star->transform().localPosition().y, 1);
}

TEST(Animator, ZeroLengthStatesInARingDoNotHang) {
  engine::testing::Sim sim(animtest::Fps(4));
  auto read = engine::ReadAnimator(R"({"states": [ {"name": "A", "next": "B"},
                                                   {"name": "B", "next": "A"} ]})");
  ASSERT_TRUE(read.data);
  auto* animator = sim.CreateObject("Ring")->AddComponent<Animator>();
  animator->SetController(read.data);
  sim.Step(3);
  EXPECT_FALSE(animator->currentState().empty());
}

TEST(Animator, UnscaledAnimatorPlaysWhileTheGameIsPaused) {
  StarScene scene;
  scene.sim.time().timeScale = 0;
  scene.sim.Step(2);
  EXPECT_FLOAT_EQ(scene.star->transform().localPosition().y, 0);
  scene.animator->unscaledTime = true;
  scene.sim.Step(2);
  EXPECT_FLOAT_EQ(scene.star->transform().localPosition().y, 1);
}

TEST(Animator, EventNobodyHandlesWarnsOnce) {
  StarScene scene;
  scene.star->GetComponent<SoundTrigger>()->SetEnabled(false);  // disabled: not called
  scene.animator->Play("Pop");
  scene.sim.Step(2);
  scene.animator->Play("Pop");
  scene.sim.Step(2);
  EXPECT_EQ(scene.sim.CountLogged(engine::LogType::Warning), 1u);  // twice due, warned once
  EXPECT_TRUE(
      scene.sim.Logged(engine::LogType::Warning,
                       "Animator on \"Star\": no behaviour handles the event \"PlaySoundOnce\""));
  EXPECT_FALSE(scene.animator->Play("Nope"));
}

// A clip that switches its own object off and on (two "active" tracks on itself at time 0).
const char* kBlink = R"({
  "states": [ { "name": "Blink", "length": 1, "loop": true, "tracks": [
    { "property": "active", "keys": [ { "time": 0, "value": 0 } ] },
    { "property": "active", "keys": [ { "time": 0, "value": 1 } ] } ],
    "events": [ { "time": 0, "function": "StopSound", "argument": "x" } ] } ]
})";

TEST(Animator, AClipSwitchingItsOwnObjectOffAndOnDoesNotStartOver) {
  StarScene scene;
  auto read = engine::ReadAnimator(kBlink);
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  scene.animator->SetController(read.data);  // poses at once: off, then on again
  EXPECT_TRUE(scene.star->activeSelf());
  EXPECT_EQ(scene.animator->currentState(), "Blink");
  scene.sim.Step(6);  // 1.5 s: each pass poses it again
  EXPECT_TRUE(scene.star->activeSelf());
  EXPECT_TRUE(scene.animator->isActiveAndEnabled());
  EXPECT_EQ(scene.sounds->calls.size(), 2u);  // the event once a pass, so still playing
  scene.star->SetActive(false);
  scene.star->SetActive(true);
  EXPECT_TRUE(scene.star->activeSelf());
}

TEST(Animator, OutOfRangeSpeedsStayWithinTheClip) {
  // A loop at 1e20 times (the state's speed is refused when read, the component's is clamped):
  // the clock stays inside one pass and the events come at most a bounded number of times.
  const float speeds[] = {1e20f, -1e20f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(), 1e-30f};
  for (float speed : speeds) {
    StarScene scene;
    scene.animator->speed = speed;
    scene.sim.Step(8);
    EXPECT_GE(scene.animator->stateTime(), 0) << speed;
    EXPECT_LE(scene.animator->stateTime(), 1) << speed;
    EXPECT_TRUE(std::isfinite(scene.star->transform().localPosition().y)) << speed;
    EXPECT_LE(scene.sounds->calls.size(), 8u * 65u) << speed;
  }
  auto read = engine::ReadAnimator(R"({"states": [ {"name": "A", "loop": true, "length": 1,
                                                     "speed": 1e20} ]})");
  EXPECT_EQ(read.data, nullptr);
  ASSERT_FALSE(read.errors.empty());
  EXPECT_NE(read.errors.front().find("\"speed\" must lie in -1000..1000"), std::string::npos)
      << read.errors.front();
}

struct BrokenCase {
  const char* json;
  const char* error;  // a part of the first error line
};

TEST(AnimatorJson, BrokenFilesSayWhatIsWrong) {
  const BrokenCase cases[] = {
      {"[1, 2", "not a JSON object"},
      {R"({"states": {}})", "needs a \"states\" list"},
      {R"({"defaultState": "X", "states": [ {"name": "A"} ]})", "default state 'X'"},
      {R"({"states": [ {"name": "A", "next": "B"} ]})", "next state 'B'"},
      {R"({"states": [ {"name": "A", "tracks": [ {"keys": []} ]} ]})", "need a \"property\""},
      {R"({"states": [ {"name": "A", "tracks": [ {"property": "x", "keys": [
          {"time": 1}, {"time": 0.5} ]} ]} ]})",
       "not later"},
  };
  for (const auto& c : cases) {
    auto r = engine::ReadAnimator(c.json);
    EXPECT_EQ(r.data, nullptr) << c.json;
    ASSERT_FALSE(r.errors.empty()) << c.json;
    EXPECT_NE(r.errors.front().find(c.error), std::string::npos) << r.errors.front();
  }
}

}  // namespace
