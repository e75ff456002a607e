// Scenery motion at exact quarter-second frames: the clouds' three ways of drifting, frame
// animations found by atlas prefix, the animator that runs only while seen, the layer flags and
// the tweens from where an object is.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameSim.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlases.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Tweeners.h"
#include "src/mechanisms/Cloud.h"
#include "src/mechanisms/CloudSmartMove.h"
#include "src/mechanisms/MyTween.h"
#include "src/mechanisms/SceneryMarks.h"
#include "src/mechanisms/SpriteAnimation.h"

namespace {

using engine::Object;
using engine::Vec3;

// The stage for the tests below: a tagged orthographic camera at the origin that sees 5 units up
// and down, and a clock at 4 frames per second. One Step is therefore 0.25 s, a fraction binary
// floats hold exactly, which lets many checks expect exact positions.
struct Scenery {
  gametest::GameSim game{Options()};
  engine::testing::Sim& sim() { return game.sim(); }
  Object* camera = nullptr;

  Scenery() {
    camera = sim().CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 5;
  }
  // Static because it supplies the initializer of game, before the rest of the object has been
  // built.
  static gametest::GameSimOptions Options() {
    gametest::GameSimOptions o;
    o.fps = 4;
    o.overrides.exportModel = game::ExportModel::Debug;
    return o;
  }
  float X(Object* o) { return o->transform().position().x; }
};

TEST(CloudMotion, AShuttleCloudMovesAtItsSpeedAndJumpsBackAtItsEnd) {
  for (const auto dir : {game::CloudDirection::Right, game::CloudDirection::Left}) {
    Scenery s;
    Object* o = s.sim().CreateObject("Cloud");
    auto* cloud = o->AddComponent<game::Cloud>();
    cloud->_moveDirection = dir;
    cloud->leftPositionX = -1;
    cloud->rightPositionX = 1;
    cloud->speed = 2;
    const float sign = dir == game::CloudDirection::Right ? 1.0f : -1.0f;
    s.sim().Step();
    EXPECT_FLOAT_EQ(s.X(o), 0.5f * sign) << "0.25 s at 2 per second";
    s.sim().Step();
    EXPECT_FLOAT_EQ(s.X(o), 1.0f * sign);
    // The cloud stood exactly on its end after the second step without jumping; it jumps on the
    // next one. It lands exactly on the opposite end, with no leftover distance added.
    s.sim().Step();
    EXPECT_FLOAT_EQ(s.X(o), -1.0f * sign) << "at its end it jumps to the other";
  }
}

TEST(CloudMotion, ABandCloudWrapsAtHalfItsWidthWithANewSpeedInItsRange) {
  Scenery s;
  Object* band = s.sim().CreateObject("Band");
  // The band sits far from the origin so that a wrap measured in world space would fail: the
  // cloud's limits count from its parent.
  band->transform().SetPosition({100, 0, 0});
  Object* o = s.sim().CreateObject("Cloud", band);
  o->transform().SetLocalPosition({9.5f, 3, 0});
  auto* cloud = o->AddComponent<game::CloudMove>();
  cloud->_MoveWidth = 20;
  cloud->_MinSpeed = 1.2f;
  cloud->_MaxSpeed = 2;
  s.sim().Step();  // 9.8 to 10: still in the band
  EXPECT_GE(cloud->currentSpeed, 1.2f);
  EXPECT_LE(cloud->currentSpeed, 2);
  EXPECT_GT(o->transform().localPosition().x, 9.7f);
  // The first step left the cloud between 9.8 and 10. Even the slowest speed adds 0.3, giving at
  // least 10.1, so this step passes half the width of 20 whatever speed was drawn.
  s.sim().Step();
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, -10) << "re-enters on the left";
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, 3);
}

TEST(CloudMotion, ASmartCloudOnASixteenByNineScreenWrapsFiftyThreePointThreeFromTheCamera) {
  Scenery s;
  Object* o = s.sim().CreateObject("Cloud");
  o->AddComponent<engine::SpriteRenderer>();
  auto* cloud = o->AddComponent<game::CloudSmartMove>();
  s.sim().Step();
  // The width is 80 on a 4:3 screen and grows with the aspect ratio: 80 / 1.3333 * 1.7778 is about
  // 106.67, half of which is the wrap distance.
  EXPECT_NEAR(cloud->_MoveWidth, 80 / 1.3333334f * (1280.0f / 720.0f), 1e-3f);
  EXPECT_NEAR(cloud->_MoveWidth / 2, 53.33f, 0.01f);
  EXPECT_GE(cloud->heightOffset, -6);
  EXPECT_LT(cloud->heightOffset, 11);
  // The camera moves on and leaves the cloud behind: one physics step puts it ahead of it.
  s.camera->transform().SetPosition({60, 2, -10});
  // Called directly so that only this one update runs. The cloud, still near 0, is about 60 behind
  // the camera, more than 53.33, and so moves to 60 + 53.33 = 113.33. Its height is the camera's 2
  // plus the offset, read after the call so that it matches the value then in force.
  cloud->FixedUpdate();
  EXPECT_NEAR(s.X(o), 60 + 53.33f, 0.01f);
  EXPECT_NEAR(o->transform().position().y, 2 + cloud->heightOffset, 1e-3f);
  const float scale = o->transform().localScale().x;
  EXPECT_GE(scale, 0.8f);
  EXPECT_LT(scale, 1.2f);
}

TEST(CloudMotion, ACloudGoneWhileHiddenIsNotCalledBack) {
  // Seeds until a wrap hides the cloud; then the cloud goes before its 3 s are up.
  Scenery s;
  for (int i = 0; i < 40; ++i) {
    Object* o = s.sim().CreateObject("Cloud");
    o->AddComponent<engine::SpriteRenderer>();
    auto* cloud = o->AddComponent<game::CloudSmartMove>();
    s.sim().Step();
    // A jump of 200 is far beyond the half width of about 53, so the cloud is left behind and
    // wraps on the next step. Whether the wrap also hides it is left to chance, hence up to 40
    // attempts, and a skip rather than a failure if none hides.
    s.camera->transform().SetPosition({s.X(s.camera) + 200, 0, -10});
    s.sim().Step();
    if (!cloud->isHidden) {
      s.sim().world().Destroy(o);
      continue;
    }
    // Destroyed while its return is still pending. Running 3.5 s goes past the moment it was due,
    // and the error count shows whether anything tried to reach the dead cloud.
    s.sim().world().Destroy(o);
    s.sim().RunFor(3.5);
    EXPECT_EQ(s.sim().CountLogged(engine::LogType::Error), 0u);
    return;
  }
  GTEST_SKIP() << "no cloud hid in 40 wraps";
}

// ---- frame animations ------------------------------------------------------------------------

struct Flip {
  Scenery s;
  Object* o = nullptr;
  game::SpriteAnimation* anim = nullptr;

  // Builds a bird animation and runs its first frame. The settings are filled in between adding
  // the component and the step, because the start reads them; changing them after construction is
  // too late for the frame list and the padding. The default delta of 0.2 s is shorter than the
  // 0.25 s frame, so each update is long enough to move on by one sprite.
  explicit Flip(const std::string& prefix, std::vector<float> deltas = {},
                game::LastFrameType last = game::LastFrameType::Null, bool loop = true) {
    o = s.sim().CreateObject("Butterfly");
    // The renderer needs a sprite before the start: without one the animation finds no frames, as
    // a later test shows.
    o->AddComponent<engine::SpriteRenderer>()->SetSprite("scenery/bird_0");
    anim = o->AddComponent<game::SpriteAnimation>();
    anim->m_Prefix = prefix;
    anim->m_FixedDeltas = std::move(deltas);
    anim->m_LastFrameType = last;
    anim->m_Loop = loop;
    anim->m_DefaultDelta = 0.2f;
    s.sim().Step();
  }
};

TEST(SpriteAnimationMotion, AtlasesListTheirSpritesByPrefixInNameOrder) {
  Scenery s;
  engine::SpriteAtlases& atlases = s.sim().runtime().Get<engine::Renderer>()->atlases();
  // The prefix is matched against the name inside the atlas, while the returned names carry the
  // atlas in front, ready to be given to SetSprite.
  EXPECT_EQ(atlases.SpriteNames("scenery", "bird_"),
            (std::vector<std::string>{"scenery/bird_0", "scenery/bird_1", "scenery/bird_2",
                                      "scenery/bird_3"}));
  EXPECT_GT(atlases.SpriteNames("scenery", "").size(), 8u) << "every sprite for no prefix";
  EXPECT_TRUE(atlases.SpriteNames("scenery", "nothing_").empty());
  EXPECT_TRUE(atlases.SpriteNames("no_such_atlas", "").empty());
  EXPECT_TRUE(atlases.SpriteNames("../scenery", "").empty()) << "no path outside the folder";
}

TEST(SpriteAnimationMotion, FewerFixedDeltasThanFramesArePaddedWithTheDefault) {
  Flip f("bird_", {0.2f});  // one delta for four frames: the rest once read past the list
  ASSERT_EQ(f.anim->frameNames().size(), 4u);
  ASSERT_EQ(f.anim->m_FixedDeltas.size(), 4u);
  EXPECT_FLOAT_EQ(f.anim->m_FixedDeltas[3], 0.2f);
  // At one sprite per step, twelve steps go three times round the four frames, so the padded
  // deltas are used as well as the given one.
  for (int i = 0; i < 12; ++i) f.s.sim().Step();
  EXPECT_TRUE(f.anim->IsPlaying());
  EXPECT_EQ(f.s.sim().CountLogged(engine::LogType::Error), 0u);
}

TEST(SpriteAnimationMotion, StepsAFrameEachTimeItsDeltaIsExceededAndLoops) {
  Flip f("bird_");
  // Play showed frame 0 and the same frame's update, a quarter second, already stepped on.
  EXPECT_EQ(f.anim->CurrentSprite(), "scenery/bird_1");
  // Each update moves by one sprite and no more. If the surplus 0.05 s were carried over, the
  // fifth update would hold 0.45 s, enough for two sprites, yet the expected list has no gap.
  const std::vector<std::string> seen = [&] {
    std::vector<std::string> v;
    for (int i = 0; i < 5; ++i) {
      f.s.sim().Step();
      v.push_back(f.anim->CurrentSprite());
    }
    return v;
  }();
  // 0.25 s frames against 0.2 s deltas: a step every frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"scenery/bird_2", "scenery/bird_3", "scenery/bird_0",
                                            "scenery/bird_1", "scenery/bird_2"}));
}

TEST(SpriteAnimationMotion, FirstFramePlaysOnceEvenWhenLoopingAndEndsOnFrameZero) {
  // Looping is asked for on purpose: this ending has to override it during the start, otherwise
  // the animation would never come to rest.
  Flip f("bird_", {}, game::LastFrameType::FirstFrame, true);
  EXPECT_FALSE(f.anim->m_Loop);
  for (int i = 0; i < 8; ++i) f.s.sim().Step();
  EXPECT_FALSE(f.anim->IsPlaying());
  EXPECT_EQ(f.anim->CurrentSprite(), "scenery/bird_0");
  EXPECT_FALSE(f.anim->IsHidden());
}

TEST(SpriteAnimationMotion, EmptyHidesTheSpriteAtTheEnd) {
  // The loop argument keeps its default of true, so this also shows that the Empty ending stops
  // playback instead of going round again.
  Flip f("bird_", {}, game::LastFrameType::Empty);
  for (int i = 0; i < 8; ++i) f.s.sim().Step();
  EXPECT_FALSE(f.anim->IsPlaying());
  EXPECT_TRUE(f.anim->IsHidden());
}

TEST(SpriteAnimationMotion, PlayBackwardsFromFrameZeroStartsAtTheLastFrame) {
  Flip f("bird_");
  f.anim->ShowFrame(0);
  EXPECT_FALSE(f.anim->IsPlaying());
  // Going backwards from frame 0 would end at once, so Play wraps to the last index immediately,
  // before any update. From there each step takes one off, and a pause holds the index at 2 until
  // Resume goes on from it.
  f.anim->Play(false);
  EXPECT_EQ(f.anim->frameIndex(), 3);
  f.s.sim().Step();
  EXPECT_EQ(f.anim->frameIndex(), 2);
  f.anim->Pause();
  f.s.sim().Step();
  EXPECT_EQ(f.anim->frameIndex(), 2);
  f.anim->Resume();
  f.s.sim().Step();
  EXPECT_EQ(f.anim->frameIndex(), 1);
}

TEST(SpriteAnimationMotion, ADelayedStartShowsTheSpriteOnlyAfterTheDelay) {
  Scenery s;
  Object* o = s.sim().CreateObject("Flag");
  o->AddComponent<engine::SpriteRenderer>()->SetSprite("scenery/flag_0");
  auto* anim = o->AddComponent<game::SpriteAnimation>();
  anim->m_Prefix = "flag_";
  anim->m_Delay = 0.5f;
  anim->m_StartHide = true;
  s.sim().Step();
  EXPECT_TRUE(anim->IsHidden());
  // Four steps make 1 s in all, twice the delay, so the check doesn't depend on which frame the
  // delay is counted from.
  s.sim().Step(3);
  EXPECT_FALSE(anim->IsHidden());
}

TEST(SpriteAnimationMotion, WithoutASpriteItHasNoFramesAndDoesNothing) {
  Scenery s;
  // There is no renderer at all here, so no atlas can be derived; the start and the updates that
  // follow must both cope with an empty frame list.
  auto* anim = s.sim().CreateObject("Nothing")->AddComponent<game::SpriteAnimation>();
  s.sim().Step(4);
  EXPECT_TRUE(anim->frameNames().empty());
  EXPECT_EQ(s.sim().CountLogged(engine::LogType::Error), 0u);
}

// ---- small utilities -------------------------------------------------------------------------

TEST(SceneryMarks, TheAnimatorRunsOnlyWhileItsObjectIsSeen) {
  Scenery s;
  Object* o = s.sim().CreateObject("Star");
  o->AddComponent<engine::SpriteRenderer>()->SetSprite("scenery/flag_0");
  auto* animator = o->AddComponent<engine::Animator>();
  o->AddComponent<game::AutoAnimatorEnable>();
  s.sim().Step(2);
  EXPECT_TRUE(animator->enabled()) << "in view";
  // With a view only 5 units high on either side, 500 is far outside it. Two steps after each move
  // leave room for a change in visibility to reach the animator.
  o->transform().SetPosition({500, 0, 0});
  s.sim().Step(2);
  EXPECT_FALSE(animator->enabled()) << "out of view";
  o->transform().SetPosition({0, 0, 0});
  s.sim().Step(2);
  EXPECT_TRUE(animator->enabled());
}

TEST(SceneryMarks, LayerFlagsAreReadByBitAndTheFirstSevenLogged) {
  Scenery s;
  auto* flags = s.sim().CreateObject("Flags")->AddComponent<game::MyWdsCompoment>();
  // HasLayer counts bits from 0 while the log counts layers from 1, so bit 0 is "Layer1" and bit 9
  // is Layer10.
  flags->layer = 0b1000000101;  // Layer1, Layer3, Layer10
  s.sim().Step();
  EXPECT_TRUE(flags->HasLayer(0));
  EXPECT_FALSE(flags->HasLayer(1));
  EXPECT_TRUE(flags->HasLayer(2));
  EXPECT_TRUE(flags->HasLayer(9));
  // An index past the width of a 32-bit mask must answer false; shifting such a value by 40 would
  // be undefined.
  EXPECT_FALSE(flags->HasLayer(40));
  EXPECT_TRUE(s.sim().Logged("Layer1 True"));
  EXPECT_TRUE(s.sim().Logged("Layer2 False"));
  EXPECT_TRUE(s.sim().Logged("Layer3 True"));
  EXPECT_TRUE(s.sim().Logged("Layer7 False"));
  EXPECT_FALSE(s.sim().Logged("Layer8"));
}

TEST(SceneryMarks, TweensStartFromWhereTheObjectIsAndAZeroDurationJumps) {
  Scenery s;
  Object* o = s.sim().CreateObject("Thing");
  o->transform().SetLocalPosition({1, 0, 0});
  // With no duration the target is applied inside the call, and the tween comes back disabled, so
  // the position can be checked without a step.
  auto* jump = game::MyTween::TweenPositionTo(*o, 0, {5, 5, 0}, engine::Ease::Linear);
  EXPECT_FALSE(jump->enabled());
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, 5);
  auto* move = game::MyTween::TweenPositionTo(*o, 1, {9, 5, 0}, engine::Ease::Linear);
  EXPECT_TRUE(move->enabled());
  EXPECT_FALSE(move->ignoreTimeScale) << "scaled time";
  // Half of the one second passes, taking x halfway from 5 to 9, which is 7. Starting from the
  // original x of 1 would have given 5 instead.
  s.sim().Step(2);
  EXPECT_NEAR(o->transform().localPosition().x, 7, 0.01f);
  auto* turn = game::MyTween::TweenRotationTo(*o, 1, 90, engine::Ease::Linear,
                                              engine::TweenStyle::PingPong, 0.5f);
  EXPECT_EQ(turn->style, engine::TweenStyle::PingPong);
  EXPECT_FLOAT_EQ(turn->delay, 0.5f);
  game::MyTween::TweenScaleTo(*o, 0, {2, 2, 1}, engine::Ease::Linear);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 2);
  // The alpha tween needs something to write its value to, so the renderer is added first.
  o->AddComponent<engine::SpriteRenderer>();
  game::MyTween::TweenAlphaTo(*o, 0, 0.25f, engine::Ease::Linear);
  EXPECT_FLOAT_EQ(o->GetComponent<engine::SpriteRenderer>()->color.a, 0.25f);
}

}  // namespace
