// A world that answers touch, with the real T-Rex: scenery answers a finger with a motion and a
// soft sound at most once a second and the finger still steers the T-Rex; a soft mark shows
// where the finger landed; the idle T-Rex wiggles under a finger on itself; and no answer in
// the content is louder than the quietest music.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RexFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipReport.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "src/dinosaurs/RexWiggle.h"
#include "src/mechanisms/FingerMark.h"
#include "src/mechanisms/TouchAnswer.h"
#include "src/services/SoundNames.h"

namespace {

using engine::Object;
using engine::Vec3;
using game::RexAction;
using rextest::RexLevel;

/// A flower ahead of the T-Rex, up in the air where only a finger meets it.
game::TouchAnswer* AddFlower(RexLevel& w, game::TouchMotion motion) {
  Object* flower = w.sim().CreateObject("Flower");
  // It hangs 6 ahead and 5 up, so a finger on it also counts as a touch to the right of the T-Rex.
  flower->transform().SetPosition({w.X() + 6, 5, 0});
  auto* box = flower->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1, 1.2f});
  // A trigger, so the flower never blocks a body that meets it.
  box->SetIsTrigger(true);
  flower->AddComponent<engine::SpriteRenderer>();
  auto* answer = flower->AddComponent<game::TouchAnswer>();
  answer->motion = motion;
  answer->sound = "stage_click";
  answer->volume = 0.9f;  // asked too loud: kept under the music
  return answer;
}

// Presses, lets one step see the finger, then releases. The step between is needed, because
// without it the press and the release would fall in the same frame. The caller's next step is the
// first one without the finger.
void Tap(RexLevel& w, Vec3 at) {
  w.FingerDownAt(w.ScreenOf(at));
  w.sim().Step();
  w.Release();
}

// Counted from the first touch, the second tap comes after about 0.15 + 0.6 = 0.75 s and is
// refused. The third comes 0.5 s later, at about 1.25 s, and is answered. Changing any of these
// waits can move a tap across the one second limit.
TEST(TouchAnswers, AFlowerAnswersAtMostOnceASecondAndTheFingerStillSteersTheTRex) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  game::TouchAnswer* flower = AddFlower(w, game::TouchMotion::Bob);
  w.sim().Step();
  const Vec3 home = flower->object().transform().position();
  w.FingerDownAt(w.ScreenOf(home));
  w.sim().Step();
  EXPECT_EQ(flower->answers(), 1);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Moving) << "the touch steers as ever";
  EXPECT_EQ(w.rex().Direction(), game::RexDirection::Right);
  ASSERT_EQ(w.Played("stage_click"), 1u);
  EXPECT_LE(w.FirstPlay("stage_click")->volume, game::TouchAnswer::kMaxVolume);
  w.RunFor(0.15);
  EXPECT_GT(flower->object().transform().position().y, home.y + 0.1f) << "it bobs up";
  w.Release();
  w.RunFor(0.6);
  // The flower has no parent, so its local position can be compared with the world position in
  // home.
  EXPECT_NEAR(flower->object().transform().localPosition().y, home.y, 1e-3f) << "and back";
  Tap(w, flower->object().transform().position());
  EXPECT_EQ(flower->answers(), 1) << "within a second of the last answer";
  w.RunFor(0.5);
  Tap(w, flower->object().transform().position());
  EXPECT_EQ(flower->answers(), 2);
  EXPECT_EQ(w.Played("stage_click"), 2u);
}

// Bob is left out here because the test above already follows it up and back. Each motion gets a
// fresh level, so nothing left by one can reach the next.
TEST(TouchAnswers, EveryMotionEndsWhereItBegan) {
  for (const auto motion : {game::TouchMotion::Puff, game::TouchMotion::Smile,
                            game::TouchMotion::FlyUp, game::TouchMotion::Wiggle}) {
    RexLevel w;
    ASSERT_TRUE(w.ok());
    game::TouchAnswer* a = AddFlower(w, motion);
    // Set for every motion, though only Smile is checked for showing it.
    a->answerSprite = "scenery/sun_smile";
    w.sim().Step();
    Object& o = a->object();
    const Vec3 home = o.transform().position();
    const Vec3 scale = o.transform().localScale();
    // Called directly, without a finger, so the T-Rex is not steered while the motion runs.
    a->OnTouch();
    w.RunFor(0.2);
    if (motion == game::TouchMotion::Smile)
      EXPECT_EQ(o.GetComponent<engine::SpriteRenderer>()->spriteName(), "scenery/sun_smile");
    // With the 0.2 s above this gives each motion 3.7 s to finish; a longer motion would need a
    // longer wait.
    w.RunFor(3.5);
    EXPECT_NEAR(o.transform().position().x, home.x, 1e-3f);
    EXPECT_NEAR(o.transform().position().y, home.y, 1e-3f);
    EXPECT_NEAR(o.transform().localScale().x, scale.x, 1e-3f);
    EXPECT_NEAR(o.transform().localRotation(), 0, 1e-3f);
    EXPECT_NEAR(o.GetComponent<engine::SpriteRenderer>()->color.a, 1, 1e-3f);
    EXPECT_EQ(o.GetComponent<engine::SpriteRenderer>()->spriteName(), "");
  }
}

TEST(TouchAnswers, AFingerLeavesASoftMarkThatFades) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  auto* mark = w.sim().CreateObject("FingerMark")->AddComponent<game::FingerMark>();
  w.sim().Step();
  // Left of the T-Rex, so the same touch can also prove that it turns left.
  const Vec3 at{w.X() - 3, 4, 0};
  w.FingerDownAt(w.ScreenOf(at));
  w.sim().Step();
  ASSERT_EQ(mark->marks().size(), 1u);
  // The pointer is read again after the mark has faded, so a mark has to stay alive at zero alpha
  // and not be destroyed.
  Object* m = mark->marks()[0].get();
  EXPECT_NEAR(m->transform().position().x, at.x, 0.05f);
  EXPECT_NEAR(m->transform().position().y, at.y, 0.05f);
  EXPECT_EQ(w.rex().Direction(), game::RexDirection::Left) << "the touch steers as ever";
  w.RunFor(game::FingerMark::kLife + 0.1);
  EXPECT_NEAR(m->GetComponent<engine::SpriteRenderer>()->color.a, 0, 1e-3f);
  w.Release();
  // With the first touch this makes seven, one step apart, so the pool has to be full by then for
  // the count to match.
  for (int i = 0; i < 6; ++i) Tap(w, at);
  EXPECT_EQ(mark->marks().size(), static_cast<std::size_t>(game::FingerMark::kPool))
      << "marks are reused";
}

TEST(TouchAnswers, AFingerOnTheIdleTRexMakesItWiggleAndRunAsEver) {
  RexLevel w;
  ASSERT_TRUE(w.ok());
  auto* wiggle = w.rexObject().GetComponent<game::RexWiggle>();
  ASSERT_NE(wiggle, nullptr) << "the template carries it";
  // Gives the T-Rex time to settle, since the wiggle is for an idle one.
  w.RunFor(0.2);
  ASSERT_EQ(w.rex().ActionState(), RexAction::Idle);
  Object* skeleton = w.Part("Skeleton");
  const Vec3 scale = skeleton->transform().localScale();
  // A point on the body, slightly ahead of its origin, so the touch both wiggles and steers it.
  w.FingerDownAt(w.ScreenOf(w.rexObject().transform().position() + Vec3{0.3f, 1.6f, 0}));
  w.sim().Step();
  EXPECT_EQ(wiggle->wiggles(), 1);
  EXPECT_EQ(w.rex().ActionState(), RexAction::Moving) << "still steered";
  EXPECT_EQ(w.Played(game::Sound::kRexHappy), 1u);
  w.RunFor(0.1);
  EXPECT_NE(skeleton->transform().localScale().x, scale.x) << "squashing";
  w.RunFor(0.4);
  EXPECT_FLOAT_EQ(skeleton->transform().localScale().x, scale.x) << "back to its own size";
  // Running, a finger on it does not wiggle it.
  w.FingerDownAt(w.ScreenOf(w.rexObject().transform().position() + Vec3{0.3f, 1.6f, 0}), 2);
  // The first finger was never lifted, so the T-Rex is still running when this press arrives.
  w.sim().Step();
  EXPECT_EQ(wiggle->wiggles(), 1);
}

// ---- loudness --------------------------------------------------------------------------------

double LoudnessOf(const std::string& name) {
  // Measures a built sound file on a decibel scale. A file that fails to load fails the test and
  // yields 0, which leaves the minimum taken over the music unchanged.
  engine::Log log;
  log.SetTerminalOutput(false);
  auto clip =
      engine::AudioClip::LoadFile(gametest::BuiltResources() + "/Audios/" + name + ".wav", log);
  EXPECT_NE(clip, nullptr) << name;
  return clip ? engine::MeasureClip(*clip, false).loudness : 0;
}

// Walks an object and its children depth first and hands each TouchAnswer component to f. Missing
// lists count as empty. The reference given to f is valid only during the call, because value()
// returns copies.
void ForEachAnswer(const nlohmann::json& o, const std::function<void(const nlohmann::json&)>& f) {
  for (const auto& c : o.value("components", nlohmann::json::array()))
    if (c.value("type", "") == "TouchAnswer") f(c);
  for (const auto& child : o.value("children", nlohmann::json::array())) ForEachAnswer(child, f);
}

TEST(TouchAnswers, NoAnswerInTheContentIsLouderThanTheQuietestMusic) {
  // Starts at 0 and can only go down, so it ends at the quietest loop.
  double music = 0;
  for (const char* loop : {"funny-story_loop12", "funny-story_loop9", "loop2_funny-story",
                           "156_loop15_funny-story_0025"})
    music = std::min(music, LoudnessOf(loop));
  int answers = 0;
  for (const char* scene : {"e_01", "gallery_props"}) {
    std::ifstream in(std::string(REX_SOURCE_DIR) + "/content/scenes/" + scene + ".json");
    // A scene that cannot be opened makes parse throw, which fails the test.
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& o : doc["objects"])
      ForEachAnswer(o, [&](const nlohmann::json& c) {
        ++answers;
        // Applies the default and the cap to the volume in the content, so the loudness is judged
        // at the volume the answer plays with.
        const float volume = std::min(c.value("volume", 0.3f), game::TouchAnswer::kMaxVolume);
        const std::string sound = c.value("sound", "");
        // Volume is a factor, so it is turned into decibels before adding: 0.3 gives about -10.5,
        // and a sound measured at -20 is heard at about -30.5.
        const double heard = LoudnessOf(sound) + 20 * std::log10(volume);
        EXPECT_LT(heard, music) << scene << ": " << sound << " at " << volume;
      });
  }
  // Keeps the test from passing on nothing if the search stops finding answers.
  EXPECT_GT(answers, 10);
  // The wiggle's sound is set in code and not in the scenes, so the loop above does not reach it.
  EXPECT_LT(LoudnessOf(game::Sound::kRexHappy) + 20 * std::log10(game::RexWiggle::kVolume), music);
}

}  // namespace
