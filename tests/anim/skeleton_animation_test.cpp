#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnimFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using animtest::SkeletonScene;

float RootAngle(const engine::SkeletonAnimation& s) { return s.pose()->locals()[0].rotation; }

TEST(SkeletonAnimation, QueuedAnimationsFollowInOrderAndLoopsRepeat) {
  SkeletonScene scene;
  auto* s = scene.skeleton;
  std::vector<std::string> completed;
  s->onComplete = [&](int track, std::string_view name) {
    EXPECT_EQ(track, 0);
    completed.emplace_back(name);
  };
  ASSERT_TRUE(s->SetAnimation(0, "a", false));  // 1 s
  ASSERT_TRUE(s->AddAnimation(0, "b", false));  // 0.5 s, after a
  ASSERT_TRUE(s->AddAnimation(0, "c", true));   // 1 s loop, after b

  // Frame by frame at 0.25 s: which animation plays, and the angle it holds the root at once
  // the 0.2 s fade in has passed.
  struct Expect {
    int frame;
    const char* current;
  };
  const Expect timeline[] = {{1, "a"}, {3, "a"}, {4, "b"}, {5, "b"}, {6, "c"}, {13, "c"}};
  int frame = 0;
  for (const auto& e : timeline) {
    scene.sim.Step(e.frame - frame);
    frame = e.frame;
    EXPECT_EQ(s->CurrentAnimation(0), e.current) << "frame " << frame;
  }
  EXPECT_EQ(completed, (std::vector<std::string>{"a", "b", "c"}));
  scene.sim.Step(1);  // frame 14: c's second pass ends at 2.5 s into the queue... and repeats
  EXPECT_EQ(completed, (std::vector<std::string>{"a", "b", "c", "c"}));
  EXPECT_FLOAT_EQ(RootAngle(*s), 30);
  EXPECT_EQ(s->CurrentAnimation(1), "");
}

TEST(SkeletonAnimation, PositiveDelayStartsThatLongAfterThePreviousStart) {
  SkeletonScene scene;
  auto* s = scene.skeleton;
  s->SetAnimation(0, "c", true);
  s->AddAnimation(0, "b", false, 0.5f);
  scene.sim.Step(1);
  EXPECT_EQ(s->CurrentAnimation(), "c");
  scene.sim.Step(1);
  EXPECT_EQ(s->CurrentAnimation(), "b");
}

TEST(SkeletonAnimation, AddOnAnEmptyTrackWaitsItsDelayThenPlays) {
  SkeletonScene scene;
  auto* s = scene.skeleton;
  s->AddAnimation(0, "c", true, 0.5f);
  scene.sim.Step(1);
  EXPECT_FLOAT_EQ(RootAngle(*s), 0);  // still at rest
  scene.sim.Step(1);
  EXPECT_FLOAT_EQ(RootAngle(*s), 30);
}

TEST(SkeletonAnimation, MixingEndsOnTheNewPose) {
  SkeletonScene scene;
  auto* s = scene.skeleton;
  s->defaultMix = 0.5f;
  s->SetAnimation(0, "up", true);
  scene.sim.Step(2);
  EXPECT_FLOAT_EQ(RootAngle(*s), 90);
  s->SetAnimation(0, "down", true);
  EXPECT_EQ(s->CurrentAnimation(), "down");
  scene.sim.Step(1);  // a quarter second into half a second: half way
  EXPECT_NEAR(RootAngle(*s), 15, 1e-4f);
  scene.sim.Step(1);
  EXPECT_FLOAT_EQ(RootAngle(*s), -60);
  scene.sim.Step(3);
  EXPECT_FLOAT_EQ(RootAngle(*s), -60);
  EXPECT_EQ(s->state().Current(0)->mixingFrom, nullptr);
}

TEST(SkeletonAnimation, EventsFireWhenPlaybackPassesThem) {
  SkeletonScene scene;
  auto* s = scene.skeleton;
  std::vector<float> at;
  s->onEvent = [&](int, std::string_view animation, const engine::SkeletonEvent& e) {
    EXPECT_EQ(animation, "a");
    EXPECT_EQ(e.name, "ping");
    EXPECT_EQ(e.text, "hello");
    EXPECT_EQ(e.intValue, 3);
    at.push_back(static_cast<float>(scene.sim.time().time));
  };
  s->SetAnimation(0, "a", true);
  scene.sim.RunFor(3);
  // Once a pass, on the frame that reaches 0.5 s into it.
  EXPECT_EQ(at, (std::vector<float>{0.5f, 1.5f, 2.5f}));
}

/// A one-bone rig whose animations (1 s each) key the event "tock" at their end, at their start
/// and end, or at their start.
const char* kTock = R"({
  "name": "tock",
  "bones": [ { "name": "root", "length": 1 } ],
  "animations": {
    "end":   { "duration": 1, "events": [ { "time": 1, "name": "tock" } ] },
    "both":  { "duration": 1, "events": [ { "time": 0, "name": "tock" },
                                          { "time": 1, "name": "tock" } ] },
    "start": { "duration": 1, "events": [ { "time": 0, "name": "tock" } ] }
  }
})";

struct EventTimes {
  const char* name;
  const char* animation;
  bool loop;
  std::vector<float> at;  // seconds of the frames that report "tock", over 3 s at 0.25 s a frame
};

void PrintTo(const EventTimes& c, std::ostream* os) { *os << c.name; }

class EventAtTheEdges : public ::testing::TestWithParam<EventTimes> {};

TEST_P(EventAtTheEdges, FiresOncePerMomentAndAnEndOneNotAtAFreshStart) {
  const EventTimes& c = GetParam();
  SkeletonScene scene;
  auto read = engine::ReadSkeleton(kTock);
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  scene.skeleton->SetSkeleton(read.data);
  std::vector<float> at;
  scene.skeleton->onEvent = [&](int, std::string_view, const engine::SkeletonEvent&) {
    at.push_back(static_cast<float>(scene.sim.time().time));
  };
  scene.skeleton->SetAnimation(0, c.animation, c.loop);
  scene.sim.RunFor(3);
  EXPECT_EQ(at, c.at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventAtTheEdges,
    ::testing::Values(
        // The end of each pass, none as it starts.
        EventTimes{"LoopEndedByIt", "end", true, {1, 2, 3}},
        // Start and end are one moment: the start, then once at each pass's turn.
        EventTimes{"LoopStartedAndEndedByIt", "both", true, {0.25f, 1, 2, 3}},
        EventTimes{"LoopStartedByIt", "start", true, {0.25f, 1, 2, 3}},
        EventTimes{"PlayedOnceEndedByIt", "end", false, {1}},
        EventTimes{"PlayedOnceStartedAndEndedByIt", "both", false, {0.25f, 1}}),
    testsupport::ByName());

/// Offers the "ping" operation that the chain's "a" animation names in its event.
struct Pinged : engine::Behaviour {
  std::vector<std::string> heard;
  void Ping(const std::string& text) { heard.push_back(text); }
};

/// The chain's events, with "ping" offered (or not) as an operation and a Pinged (or not) on
/// the skeleton's object.
struct OperationScene : SkeletonScene {
  Pinged* pinged = nullptr;
  int callbacks = 0;
  OperationScene(bool offered, bool handler) {
    if (offered) animation.operations().Register<Pinged>("ping", &Pinged::Ping);
    if (handler) pinged = object->AddComponent<Pinged>();
    skeleton->onEvent = [this](int, std::string_view, const engine::SkeletonEvent&) {
      ++callbacks;
    };
  }
};

TEST(SkeletonAnimation, AnEventNamedAfterAnOperationCallsItOnceAPassWithItsString) {
  OperationScene scene(true, true);
  scene.skeleton->SetAnimation(0, "a", true);
  scene.sim.RunFor(3);
  EXPECT_EQ(scene.pinged->heard, (std::vector<std::string>{"hello", "hello", "hello"}));
  EXPECT_EQ(scene.callbacks, 3) << "the callback still hears every event";
  EXPECT_EQ(scene.sim.CountLogged(engine::LogType::Warning), 0u);
}

TEST(SkeletonAnimation, AnAnimationFadingOutCallsNoOperation) {
  OperationScene scene(true, true);
  scene.skeleton->defaultMix = 1;
  scene.skeleton->SetAnimation(0, "a", true);
  scene.sim.Step(1);
  // "a" fades out over a whole second, past its event at 0.5 s: nothing is called.
  scene.skeleton->SetAnimation(0, "b", true);
  scene.sim.RunFor(1.5);
  EXPECT_TRUE(scene.pinged->heard.empty());
}

TEST(SkeletonAnimation, AnOperationNobodyOnTheObjectOffersWarnsOnce) {
  OperationScene scene(true, false);
  scene.skeleton->SetAnimation(0, "a", true);
  scene.sim.RunFor(3);
  EXPECT_EQ(scene.callbacks, 3);
  EXPECT_EQ(scene.sim.CountLogged(engine::LogType::Warning), 1u);  // three passes, warned once
  EXPECT_TRUE(scene.sim.Logged(engine::LogType::Warning,
                               "SkeletonAnimation on \"Arm\": no behaviour handles the event "
                               "\"ping\""));
}

TEST(SkeletonAnimation, AnEventNamingNoOperationIsTheCallbacksAlone) {
  OperationScene scene(false, true);
  scene.skeleton->SetAnimation(0, "a", true);
  scene.sim.RunFor(3);
  EXPECT_EQ(scene.callbacks, 3);
  EXPECT_TRUE(scene.pinged->heard.empty());
  EXPECT_EQ(scene.sim.CountLogged(engine::LogType::Warning), 0u);
}

TEST(SkeletonAnimation, TimeScaleSpeedsTheTracks) {
  SkeletonScene scene;
  auto* s = scene.skeleton;
  s->timeScale = 2;
  s->SetAnimation(0, "bend", false);
  scene.sim.Step(1);  // 0.25 s of game time is 0.5 s of animation
  EXPECT_NEAR(RootAngle(*s), 45, 1e-4f);
}

TEST(SkeletonAnimation, UnscaledSkeletonMovesWhileTheGameIsPaused) {
  SkeletonScene scene;
  scene.sim.time().timeScale = 0;
  scene.skeleton->SetAnimation(0, "bend", false);
  scene.sim.Step(1);
  EXPECT_FLOAT_EQ(RootAngle(*scene.skeleton), 0);
  scene.skeleton->unscaledTime = true;
  scene.sim.Step(1);
  EXPECT_NEAR(RootAngle(*scene.skeleton), 22.5f, 1e-4f);
}

TEST(SkeletonAnimation, AnimationNameSettingPlaysOnTrackZero) {
  SkeletonScene scene;
  scene.skeleton->loop = true;
  ASSERT_TRUE(scene.skeleton->SetAnimationName("b"));
  scene.sim.Step(5);  // well past b's half second: it loops
  EXPECT_EQ(scene.skeleton->CurrentAnimation(), "b");
  EXPECT_TRUE(scene.skeleton->state().Current(0)->loop);
  EXPECT_EQ(scene.skeleton->animationName, "b");
}

TEST(SkeletonAnimation, BoneChildObjectFollowsTheBone) {
  SkeletonScene scene;
  scene.object->transform().SetPosition({10, 5, 0});
  scene.object->transform().SetLocalScale({-1, 1, 1});  // facing left
  engine::Object* tip = scene.skeleton->BoneObject("tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->name(), "tip");
  EXPECT_EQ(tip->parent(), scene.object);
  EXPECT_EQ(scene.sim.world().Find("tip"), tip);

  engine::Object* hat = scene.sim.CreateObject("Hat");
  hat->transform().SetParent(&tip->transform(), false);
  hat->transform().SetLocalPosition({0.5f, 0, 0});

  scene.skeleton->SetAnimation(0, "bend", false);
  scene.sim.Step(4);  // the end of "bend": tip at (1, 1) in the skeleton, turned 0, scale 2
  const engine::Vec3 tipWorld = tip->transform().position();
  EXPECT_NEAR(tipWorld.x, 9, 1e-4f);
  EXPECT_NEAR(tipWorld.y, 6, 1e-4f);
  // Half a unit along the tip, scaled by 2 and flipped: one unit further left.
  const engine::Vec3 hatWorld = hat->transform().position();
  EXPECT_NEAR(hatWorld.x, 8, 1e-4f);
  EXPECT_NEAR(hatWorld.y, 6, 1e-4f);
}

TEST(SkeletonAnimation, ReusesABoneObjectTheContentAlreadyHas) {
  engine::testing::Sim sim(animtest::Fps(4));
  engine::Object* rex = sim.CreateObject("Rex");
  engine::Object* existing = sim.CreateObject("mid", rex);
  auto* s = rex->AddComponent<engine::SkeletonAnimation>();
  s->SetSkeleton(animtest::Chain());
  EXPECT_EQ(s->BoneObject("mid"), existing);
  EXPECT_EQ(rex->children().size(), 3u);
}

TEST(SkeletonAnimation, SlotQuadsAreInWorldSpaceForTheRenderer) {
  SkeletonScene scene;
  scene.object->transform().SetPosition({2, 0, 0});
  int count = 0;
  scene.skeleton->ForEachSlotQuad([&](const engine::SlotQuad& q) {
    ++count;
    EXPECT_EQ(q.sprite, "test/hand");
    EXPECT_EQ(q.drawOrder, 0);
    // Rest pose: the tip starts at x 2, the hand spans 2..3 along it, 0.5 high.
    EXPECT_NEAR(q.corners[0].x, 4, 1e-5f);
    EXPECT_NEAR(q.corners[0].y, -0.25f, 1e-5f);
    EXPECT_NEAR(q.corners[2].x, 5, 1e-5f);
    EXPECT_NEAR(q.corners[2].y, 0.25f, 1e-5f);
  });
  EXPECT_EQ(count, 1);
  engine::Vec2 lo, hi;
  ASSERT_TRUE(scene.skeleton->WorldBounds(lo, hi));
  EXPECT_NEAR(lo.x, 4, 1e-5f);
  EXPECT_NEAR(hi.x, 5, 1e-5f);
}

// The box culling uses is kept while nothing changes; a sleeping skeleton (no ticks) still
// moves with its object (a hoist lifting it), and an animating one with its pose.
TEST(SkeletonAnimation, KeptBoundsFollowTheObjectAndThePose) {
  SkeletonScene scene;
  auto* s = scene.skeleton;
  auto fresh = [&](engine::Vec2& lo, engine::Vec2& hi) {
    bool any = false;
    s->ForEachSlotQuad([&](const engine::SlotQuad& q) {
      for (const engine::Vec2& c : q.corners) {
        if (!any) lo = hi = c;
        any = true;
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
      }
    });
    return any;
  };
  auto expectBounds = [&](const char* when) {
    engine::Vec2 lo, hi, freshLo, freshHi;
    ASSERT_TRUE(fresh(freshLo, freshHi)) << when;
    ASSERT_TRUE(s->WorldBounds(lo, hi)) << when;
    EXPECT_EQ(lo, freshLo) << when;
    EXPECT_EQ(hi, freshHi) << when;
  };
  s->SetEnabled(false);  // asleep
  engine::Object* hoist = scene.sim.CreateObject("hoist");
  scene.object->transform().SetParent(&hoist->transform(), true);
  expectBounds("at rest");
  engine::Vec2 before, ignored;
  ASSERT_TRUE(s->WorldBounds(before, ignored));
  hoist->transform().SetPosition({0, 3, 0});  // the parent moves, the skeleton's own values do not
  expectBounds("lifted");
  engine::Vec2 lifted;
  ASSERT_TRUE(s->WorldBounds(lifted, ignored));
  EXPECT_NEAR(lifted.y - before.y, 3, 1e-5f);
  s->SetEnabled(true);
  s->SetAnimation(0, "up", true);
  scene.sim.Step(2);
  expectBounds("posed");
  scene.object->transform().SetLocalScale({-1, 1, 1});
  expectBounds("flipped");
}

TEST(SkeletonAnimation, DisabledSkeletonDoesNotAnimate) {
  SkeletonScene scene;
  scene.skeleton->SetAnimation(0, "bend", false);
  scene.skeleton->SetEnabled(false);
  scene.sim.Step(2);
  EXPECT_FLOAT_EQ(RootAngle(*scene.skeleton), 0);
  scene.skeleton->SetEnabled(true);
  scene.sim.Step(2);
  EXPECT_NEAR(RootAngle(*scene.skeleton), 45, 1e-4f);
}

TEST(SkeletonAnimation, UnknownAnimationWarnsAndKeepsPlaying) {
  SkeletonScene scene;
  scene.skeleton->SetAnimation(0, "c", true);
  EXPECT_FALSE(scene.skeleton->SetAnimation(0, "nope", true));
  EXPECT_TRUE(
      scene.sim.Logged(engine::LogType::Warning, "Skeleton \"chain\" has no animation \"nope\""));
  EXPECT_EQ(scene.skeleton->CurrentAnimation(), "c");
}

TEST(SkeletonAnimation, CallbackThatChangesTheAnimationIsSafe) {
  SkeletonScene scene;
  auto* s = scene.skeleton;
  s->defaultMix = 0;
  s->onComplete = [&](int, std::string_view name) {
    if (name == "b") s->SetAnimation(0, "c", true);
  };
  s->SetAnimation(0, "b", false);
  scene.sim.Step(2);
  EXPECT_EQ(s->CurrentAnimation(), "c");
  EXPECT_FLOAT_EQ(RootAngle(*s), 30);
}

TEST(SkeletonAnimation, LoadsItsSkeletonByResourceName) {
  engine::testing::Sim sim(animtest::Fps(4));
  engine::AnimationSystem& animation = sim.services().animation();
  engine::Object* o = sim.CreateObject("Creature");
  auto* s = o->AddComponent<engine::SkeletonAnimation>();
  s->skeletonName = "creature";
  s->animationName = "idle";
  // Awake ran already on AddComponent: fields set afterwards take effect through SetSkeleton.
  s->SetSkeleton(animation.Skeleton("creature"));
  sim.Step(1);
  ASSERT_NE(s->skeleton(), nullptr);
  EXPECT_EQ(s->CurrentAnimation(), "idle");
  EXPECT_NE(s->BoneObject("neck"), nullptr);
  // A name that would leave the folder is never read.
  EXPECT_EQ(animation.Skeleton("../Skeletons/creature"), nullptr);
}

}  // namespace
