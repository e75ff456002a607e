// The level's goal (music, auto-run, roar, run-off, the win event and the way back to the map),
// stars, bubbles, fireworks and the corner buttons.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameSim.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/dinosaurs/BorderLimit.h"
#include "src/dinosaurs/CameraFollow.h"
#include "src/dinosaurs/FollowTarget.h"
#include "src/dinosaurs/T_RexControl.h"
#include "src/info/AnalyticsLog.h"
#include "src/level/AppUIButton.h"
#include "src/level/Destination.h"
#include "src/level/Fireworks.h"
#include "src/level/GuideButton.h"
#include "src/level/LeftGuideButton.h"
#include "src/level/MgrLevel.h"
#include "src/level/POP.h"
#include "src/level/Star.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/VisibleEvent.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrTool.h"

namespace {

using engine::Object;
using game::Destination;

/// Stands in for the T-Rex controller: counts what the goal asks of it.
struct FakeRex : game::T_RexControl {
  // StartAutoRun is asked for twice in a full win, first by the left trigger and later for the
  // run-off, so tests read this count at several moments.
  int autoRuns = 0;
  int roars = 0;
  void StartAutoRun() override { ++autoRuns; }
  // The count goes up before the wait, so a test sees the roar straight after the entry that
  // caused it, without stepping the game.
  engine::Routine VictoryRoarRoutine() override {
    ++roars;
    co_await engine::Wait(1);
  }
};

/// A headless game with physics, a screen, a main camera, and the run's trace and analytics
/// written to files of its own.
struct GoalWorld {
  // Declared first so that it outlives the game and the analytics log, which write their files in
  // it.
  gametest::TempDir dir{"goals"};
  gametest::GameSim game;
  game::AnalyticsLog analytics{game.sim().runtime()};

  // At 20 frames a second one step is 0.05 s, which is the grain of the timings in these tests.
  // The screen size is a parameter for the sake of the corner buttons, whose placement depends on
  // it.
  explicit GoalWorld(int width = 1280, int height = 720)
      : game({.overrides = {.exportModel = game::ExportModel::Debug},
              .fps = 20,
              .screenWidth = width,
              .screenHeight = height}) {
    // Opened before a test creates its objects, so that sounds played in the very first step are
    // counted too.
    game.sim().runtime().trace.Open((dir.path / "trace.jsonl").string());
    analytics.Open((dir.path / "analytics.jsonl").string());
    Object* camera = sim().CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform().SetPosition({0, 0, -10});
  }
  engine::testing::Sim& sim() { return game.sim(); }

  /// A trigger area with its collider.
  Object* Trigger(const std::string& name) {
    Object* o = sim().CreateObject(name);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    return o;
  }
  /// A collider with a tag, as one of the T-Rex's would be.
  engine::Collider2D& Collider(const std::string& tag, Object* on = nullptr) {
    // Without `on`, each call makes a new object, so two calls with the same tag stand for two
    // different visitors. With `on`, that object is retagged and a box it already has is reused.
    Object* o = on ? on : sim().CreateObject(tag + " collider");
    o->SetTag(tag);
    auto* c = o->GetComponent<engine::BoxCollider2D>();
    return c ? *c : *o->AddComponent<engine::BoxCollider2D>();
  }
  // Calls the relay directly in place of moving bodies through physics. The reaction is therefore
  // done when this returns, and the entry is delivered even if the area's collider has been
  // switched off, which lets tests try a second entry.
  static void Enter(Object& area, engine::Collider2D& other) {
    game::Collider2DEvent::Get(area)->OnTriggerEnter2D(other);
  }

  // A file that can't be opened gives no lines, so counts over it come out as zero.
  static std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  /// Lines of the trace (written through line by line) with this event and this value.
  int TraceCount(const std::string& event, const std::string& value) {
    // This is a plain text match, not a JSON parse. The quotes around the value make it match
    // whole: "coin" wouldn't count a line with "coin_magic". The value may stand in any field of
    // the line.
    int n = 0;
    for (const auto& line : Lines(dir.path / "trace.jsonl"))
      if (line.find("\"event\":\"" + event + "\"") != std::string::npos &&
          line.find("\"" + value + "\"") != std::string::npos)
        ++n;
    return n;
  }
  int Sounds(const std::string& name) { return TraceCount("sound", name); }
  std::vector<std::string> AnalyticsLines() { return Lines(dir.path / "analytics.jsonl"); }
  // Finds the audio object that plays a named sound, by the prefix and name it carries directly
  // under the audio root. Null means that the root or the named object doesn't exist, or that the
  // object has no source.
  engine::AudioSource* KeyedSound(const std::string& name) {
    Object* root = sim().world().Find(game::MgrAudio::kAudioRootName);
    if (!root) return nullptr;
    for (int i = 0; i < root->transform().childCount(); ++i) {
      Object& o = root->transform().GetChild(i)->object();
      if (o.name() == game::MgrAudio::kSoundObjectPrefix + name)
        return o.GetComponent<engine::AudioSource>();
    }
    return nullptr;
  }
};

// ---- Destination --------------------------------------------------------------------------

struct GoalLevel : GoalWorld {
  // These initialisers run in order after GoalWorld is built, so the simulation is ready for them.
  // `rexObject` must stay ahead of the two members that put the controller and the Player collider
  // on it; having both on one object lets the goal get from the collider to the controller.
  Object* left = Trigger("LeftTrigger");
  Object* right = Trigger("RightTrigger");
  Object* rexObject = sim().CreateObject("T-Rex");
  FakeRex* rex = rexObject->AddComponent<FakeRex>();
  engine::Collider2D& rexCollider = Collider("Player", rexObject);
  Destination* goal;
  GoalLevel() {
    Object* o = sim().CreateObject("Destination");
    goal = o->AddComponent<Destination>();
    // The triggers and the name are filled in before the first step, so the goal has them by the
    // time it runs.
    goal->leftTrigger = engine::Ref<Object>(left);
    goal->rightTrigger = engine::Ref<Object>(right);
    goal->m_Name = "e_01_win";
    sim().Step();
  }
};

TEST(Destination, LevelMusicFromTheStartThenTheFinalTuneAtTheFirstTrigger) {
  GoalLevel w;
  // The step at the end of the fixture's constructor has already started the music.
  EXPECT_EQ(w.Sounds(Destination::kLevelMusic), 1);
  engine::AudioSource* music = w.KeyedSound(Destination::kLevelMusic);
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  w.Enter(*w.left, w.rexCollider);
  EXPECT_EQ(w.rex->autoRuns, 1) << "the T-Rex runs on by itself";
  EXPECT_EQ(w.goal->rex(), w.rex);
  EXPECT_FALSE(music->isPlaying()) << "the level music stops";
  EXPECT_EQ(w.Sounds(Destination::kFinalMusic), 1);
  engine::AudioSource* final = w.KeyedSound(Destination::kFinalMusic);
  ASSERT_NE(final, nullptr);
  EXPECT_TRUE(final->isPlaying());
}

TEST(Destination, OnlyThePlayerTagCounts) {
  GoalLevel w;
  // Each pass makes fresh objects with the tag, one for each trigger, so the T-Rex's own Player
  // collider stays out of it.
  for (const char* tag : {"PlayerHead", "PlayerBody", "Stone"}) {
    w.Enter(*w.left, w.Collider(tag));
    w.Enter(*w.right, w.Collider(tag));
  }
  // Five seconds is longer than both the 2.2 s to the run-off and the 4.1 s to the map, so a
  // delayed reaction would show up as well.
  w.sim().RunFor(5);
  EXPECT_EQ(w.rex->autoRuns, 0);
  EXPECT_EQ(w.rex->roars, 0);
  EXPECT_FALSE(game::App::Level()->loading());
  EXPECT_EQ(w.Sounds(Destination::kFinalMusic), 0);
}

TEST(Destination, TheGoalRoarsRunsOffAfterTwoPointTwoSecondsReportsAndGoesToTheMap) {
  GoalLevel w;
  w.Enter(*w.left, w.rexCollider);
  w.Enter(*w.right, w.rexCollider);
  EXPECT_EQ(w.rex->roars, 1);
  EXPECT_EQ(w.rex->autoRuns, 1);
  game::MgrLevel* level = game::App::Level();
  // The change counts as loading from the moment of the entry, although the scene is requested
  // only seconds later; the trace checks below cover that later part.
  EXPECT_TRUE(level->loading());
  EXPECT_EQ(level->targetScene(), "selectmap");
  const auto events = w.AnalyticsLines();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("e_01_win"), std::string::npos) << events[0];
  // The checks fall at 2.1, 2.3, 3.9 and 5.9 s after the goal. They bracket the run-off at 2.2 s
  // and the scene change at 4.1 s with at least two steps to spare on each side.
  w.sim().RunFor(2.1);
  EXPECT_EQ(w.rex->autoRuns, 1) << "still roaring";
  w.sim().RunFor(0.2);
  EXPECT_EQ(w.rex->autoRuns, 2) << "runs off after the roar";
  w.sim().RunFor(1.6);  // 3.9 s after the goal
  EXPECT_EQ(w.TraceCount("scene_requested", "Loading"), 0) << "the map waits 4.1 s";
  w.sim().RunFor(2);
  // The trace shows "Loading" and not "selectmap": the change passes through that scene, while
  // targetScene() holds the final one.
  EXPECT_EQ(w.TraceCount("scene_requested", "Loading"), 1);
}

TEST(Destination, TouchingTheGoalTwiceQueuesOneSceneChange) {
  GoalLevel w;
  w.Enter(*w.left, w.rexCollider);
  w.Enter(*w.right, w.rexCollider);
  // The second entry comes while the first scene change is still waiting.
  w.sim().RunFor(0.5);
  w.Enter(*w.right, w.rexCollider);
  EXPECT_EQ(w.rex->roars, 2) << "every entry repeats the step";
  // This ends 7.5 s after the first entry. A change queued by the second one would have been due
  // at about 4.6 s, so it would be in the trace by now.
  w.sim().RunFor(7);
  EXPECT_EQ(w.TraceCount("scene_requested", "Loading"), 1);
}

TEST(Destination, AGoalReachedBeforeTheFirstTriggerTakesTheEnteringTRex) {
  GoalLevel w;
  // The left trigger is skipped, so the goal has no T-Rex yet and has to get it from the collider
  // that enters.
  w.Enter(*w.right, w.rexCollider);
  EXPECT_EQ(w.goal->rex(), w.rex);
  EXPECT_EQ(w.rex->roars, 1);
  w.sim().RunFor(2.3);
  // One and not two, since the run started by the left trigger never took place.
  EXPECT_EQ(w.rex->autoRuns, 1) << "the run-off still comes";
  EXPECT_EQ(game::App::Level()->targetScene(), "selectmap");
}

TEST(Destination, APlayerWithoutAControllerAtTheGoalStillWins) {
  GoalLevel w;
  // Called without an object, so the Player tag sits on a new one that carries no controller.
  engine::Collider2D& stranger = w.Collider("Player");
  w.Enter(*w.right, stranger);
  EXPECT_TRUE(w.sim().Logged(engine::LogType::Warning,
                             "Destination: the Player at the goal has no T_RexControl"));
  EXPECT_EQ(game::App::Level()->targetScene(), "selectmap");
  // The missing controller costs only the roar and the run-off; the win is still reported and the
  // map is still the target.
  EXPECT_EQ(w.AnalyticsLines().size(), 1u);
}

// ---- stars, bubbles, fireworks ------------------------------------------------------------

TEST(Star, AnimatesOnceSeenAndIsTakenOnce) {
  GoalWorld w;
  Object* o = w.sim().CreateObject("Star");
  auto* animator = o->AddComponent<engine::Animator>();
  // Off from the start, so that finding it on later can only come from the star being seen.
  animator->SetEnabled(false);
  auto* collider = o->AddComponent<engine::BoxCollider2D>();
  collider->SetIsTrigger(true);
  auto* star = o->AddComponent<game::Star>();
  w.sim().Step();
  EXPECT_FALSE(animator->enabled());
  // The relay is called by hand, so the test needs no rendering to make the star visible.
  game::VisibleEvent::Get(*o)->OnBecameVisible();
  EXPECT_TRUE(animator->enabled()) << "seen: it animates";
  w.Enter(*o, w.Collider("Stone"));
  EXPECT_FALSE(star->taken());
  w.Enter(*o, w.Collider("PlayerHead"));
  EXPECT_TRUE(star->taken());
  EXPECT_FALSE(collider->enabled());
  // The star was taken at 0 s. A second entry comes at 0.5 s, it still exists at 0.8 s and is gone
  // at 1.2 s, which brackets the one second it stays after being taken.
  w.sim().RunFor(0.5);
  w.Enter(*o, w.Collider("PlayerBody"));
  EXPECT_EQ(w.Sounds("coin_magic"), 1) << "one sound for one star";
  // A Ref turns false once its object is destroyed; the raw pointer `o` couldn't be asked after
  // that.
  engine::Ref<Object> alive(o);
  w.sim().RunFor(0.3);
  EXPECT_TRUE(alive) << "lives out its last second";
  w.sim().RunFor(0.4);
  EXPECT_FALSE(alive);
}

TEST(Star, EveryTRexColliderTakesIt) {
  // Each tag needs a world of its own, because a star can be taken just once. These stars have no
  // Animator, so taking one must not depend on it.
  for (const char* tag : {"Player", "PlayerHead", "PlayerBody"}) {
    GoalWorld w;
    Object* o = w.sim().CreateObject("Star");
    o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* star = o->AddComponent<game::Star>();
    w.sim().Step();
    w.Enter(*o, w.Collider(tag));
    EXPECT_TRUE(star->taken()) << tag;
  }
}

TEST(POP, ABubbleBurstsOnce) {
  GoalWorld w;
  Object* burst = w.sim().CreateObject("Burst");
  auto* animator = burst->AddComponent<engine::Animator>();
  // The animator sits on a separate object that the bubble refers to through `pop`. It starts
  // disabled, so its being enabled marks the burst.
  animator->SetEnabled(false);
  Object* o = w.sim().CreateObject("Bubble");
  auto* collider = o->AddComponent<engine::BoxCollider2D>();
  collider->SetIsTrigger(true);
  auto* bubble = o->AddComponent<game::POP>();
  bubble->pop = engine::Ref<Object>(burst);
  w.sim().Step();
  w.Enter(*o, w.Collider("Wall"));
  EXPECT_FALSE(bubble->burst());
  EXPECT_FALSE(animator->enabled());
  // Two colliders of the T-Rex arrive with no step between them, as can happen when its parts
  // overlap the bubble together. The single sound shows that the second finds it already burst.
  w.Enter(*o, w.Collider("PlayerBody"));
  w.Enter(*o, w.Collider("Player"));
  EXPECT_TRUE(bubble->burst());
  EXPECT_FALSE(collider->enabled());
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(w.Sounds("big_bubble_pop"), 1);
}

TEST(Fireworks, FireAtEveryEntryOfThePlayer) {
  GoalWorld w;
  Object* sparks = w.sim().CreateObject("Sparks");
  auto* particles = sparks->AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = false;  // only the fireworks set it off
  Object* o = w.sim().CreateObject("Fireworks");
  o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  auto* fireworks = o->AddComponent<game::Fireworks>();
  fireworks->m_particle = engine::Ref<engine::ParticleSystem>(particles);
  w.sim().Step();
  w.Enter(*o, w.Collider("PlayerHead"));
  EXPECT_FALSE(particles->isPlaying()) << "only the Player tag sets them off";
  int played = 0;
  // Each pass brings a new Player object, with a step in between, so these are three separate
  // entries.
  for (int i = 0; i < 3; ++i) {
    w.Enter(*o, w.Collider("Player"));
    w.sim().Step();
  }
  // Which of the three sounds plays varies from entry to entry, so only their sum is fixed.
  for (const char* n : {"fireworks_1", "fireworks_2", "fireworks_3"}) played += w.Sounds(n);
  EXPECT_EQ(played, 3) << "the trigger stays armed";
  EXPECT_TRUE(particles->isPlaying());
}

TEST(Fireworks, SoundNumbersRunFromOneToThree) {
  GoalWorld w;
  auto* fireworks = w.sim().CreateObject("Fireworks")->AddComponent<game::Fireworks>();
  std::set<std::string> names;
  // With three equally likely names, the chance that one is still missing after 300 picks is about
  // 3 × (2/3)^300, which is practically nil. Comparing whole sets also fails on a number outside
  // one to three.
  for (int i = 0; i < 300; ++i) names.insert(fireworks->PickSound());
  EXPECT_EQ(names, (std::set<std::string>{"fireworks_1", "fireworks_2", "fireworks_3"}));
}

// ---- corner buttons -----------------------------------------------------------------------

struct ButtonLevel : GoalWorld {
  Object* button;
  Object* face;
  game::AppUIButton* app;
  // The size goes on to GoalWorld, because the screen must have it before the button starts and
  // places itself.
  explicit ButtonLevel(game::ButtonSide side, int width = 1280, int height = 720)
      : GoalWorld(width, height) {
    button = sim().CreateObject("Back Button");
    // An odd starting place on purpose: it shows which coordinates the placement overwrites and
    // which it leaves alone.
    button->transform().SetLocalPosition({-300, 200, 0});
    button->AddComponent<engine::BoxCollider2D>();
    face = sim().CreateObject("Back", button);
    app = button->AddComponent<game::AppUIButton>();
    // Side, face and next level are set before the step, as the button is placed for its side by
    // the time the constructor ends.
    app->m_Side = side;
    app->back = engine::Ref<Object>(face);
    app->m_NextLevel = "selectmap";
    sim().Step();
  }
  // Goes straight to the listener, without a touch or a hit test, so where the collider lies
  // doesn't matter to the click tests.
  void Click() { engine::UIEventListener::Get(*button)->onClick.Invoke(button); }
};

TEST(AppUIButton, CornerPlacementTable) {
  // `offset` is the shift expected of the collider and `face` the position of the child. The two
  // agree in each row, which keeps the area that takes clicks over the picture.
  struct Case {
    game::ButtonSide side;
    int width, height;
    engine::Vec2 offset;
    engine::Vec3 button, face;
  };
  const Case cases[] = {
      {game::ButtonSide::TopRight, 1280, 720, {-57, -57}, {0, 0, 0}, {-57, -57, 0}},
      {game::ButtonSide::TopRight, 2400, 1080, {-57, -57}, {-50, 0, 0}, {-57, -57, 0}},
      {game::ButtonSide::TopLeft, 1280, 720, {57, -57}, {-300, 200, 0}, {57, -57, 0}},
      {game::ButtonSide::TopLeft, 2400, 1080, {57, -57}, {50, 200, 0}, {57, -57, 0}},
  };
  // On 1280x720 (about 1.78 to 1) a right-hand button goes to the origin and a left-hand one keeps
  // its (-300, 200). On 2400x1080 (about 2.22 to 1) x becomes -50 on the right and 50 on the left,
  // while the left one still keeps its y of 200.
  for (const Case& c : cases) {
    ButtonLevel w(c.side, c.width, c.height);
    const std::string label = std::to_string(static_cast<int>(c.side)) + " " +
                              std::to_string(c.width) + "x" + std::to_string(c.height);
    const auto* collider = w.button->GetComponent<engine::BoxCollider2D>();
    EXPECT_FLOAT_EQ(collider->offset().x, c.offset.x) << label;
    EXPECT_FLOAT_EQ(collider->offset().y, c.offset.y) << label;
    const engine::Vec3 b = w.button->transform().localPosition();
    EXPECT_FLOAT_EQ(b.x, c.button.x) << label;
    EXPECT_FLOAT_EQ(b.y, c.button.y) << label;
    const engine::Vec3 f = w.face->transform().localPosition();
    EXPECT_FLOAT_EQ(f.x, c.face.x) << label;
    EXPECT_FLOAT_EQ(f.y, c.face.y) << label;
  }
}

TEST(AppUIButton, IgnoresClicksInItsFirstSecondAndForHalfASecondAfterEachAcceptedClick) {
  ButtonLevel w(game::ButtonSide::TopLeft);
  int acted = 0;
  w.app->m_Event += [&] { ++acted; };
  struct Step {
    double at;
    int acted;
  };
  // Times after the button started; each click is checked against the count it leaves.
  const Step steps[] = {{0.5, 0}, {0.95, 0}, {1.1, 1}, {1.4, 1}, {1.65, 2}, {1.8, 2}, {2.3, 3}};
  // The fixture's constructor has already run one step of 0.05 s.
  double now = 0.05;
  // The click at 1.1 is accepted and blocks until 1.6, so 1.4 is ignored and 1.65 gets through;
  // that one blocks until 2.15, so 1.8 is ignored and 2.3 counts. An ignored click doesn't prolong
  // the wait: otherwise the one at 1.4 would have blocked 1.65.
  for (const Step& s : steps) {
    // From 0.05 to 0.5 is meant to be nine steps. The tiny amount taken off keeps a rounding error
    // in the subtraction from asking for a sliver more than that, which could add a step.
    w.sim().RunFor(s.at - now - 1e-6);
    now = s.at;
    w.Click();
    EXPECT_EQ(acted, s.acted) << "click at " << s.at;
  }
  EXPECT_EQ(game::App::Tool()->lastShaken(), w.face) << "the face shakes";
}

TEST(AppUIButton, ABoundEventNeverLoadsTheNextLevel) {
  ButtonLevel w(game::ButtonSide::TopRight);
  int acted = 0;
  w.app->m_Event += [&] { ++acted; };
  // Past the first second, so that the click is accepted and the event alone decides what it does.
  w.sim().RunFor(1.1);
  w.Click();
  // Leaves time for a delayed scene change to appear. The fixture did set a next level, so it is
  // the bound event that holds it back.
  w.sim().RunFor(3);
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(game::App::Level()->loading());
  EXPECT_EQ(w.TraceCount("scene_requested", "Loading"), 0);
}

TEST(AppUIButton, AClickAfterTheButtonComponentWentDoesNothing) {
  ButtonLevel w(game::ButtonSide::TopLeft);
  w.sim().RunFor(1.1);
  // Only the component is destroyed, not its object. No event is bound and the first second is
  // over, so a click that still reached the button would load the next level. The step lets the
  // destruction take effect, and `w.app` mustn't be used from here on.
  w.sim().world().Destroy(w.app);
  w.sim().Step();
  w.Click();  // the object's listener is still there
  EXPECT_FALSE(game::App::Level()->loading());
}

TEST(AppUIButton, WithoutAnEventAClickLoadsTheNextLevel) {
  ButtonLevel w(game::ButtonSide::TopLeft);
  // This click comes just 0.05 s after the button started.
  w.Click();
  EXPECT_FALSE(game::App::Level()->loading()) << "busy in its first second";
  w.sim().RunFor(1.1);
  w.Click();
  EXPECT_TRUE(game::App::Level()->loading());
  EXPECT_EQ(game::App::Level()->targetScene(), "selectmap");
}

}  // namespace

namespace {

// ---- content ------------------------------------------------------------------------------

TEST(GoalContent, ALevelSceneFillsEveryField) {
  GoalWorld w;
  ASSERT_TRUE(w.sim().LoadScene("goal_level"));
  w.sim().Step();
  auto* goal = w.sim().world().Find("Destination")->GetComponent<Destination>();
  ASSERT_NE(goal, nullptr);
  // Compared with the objects found by name, since a reference that is merely set could still
  // point at the wrong one.
  EXPECT_EQ(goal->leftTrigger.get(), w.sim().world().Find("LeftTrigger"));
  EXPECT_EQ(goal->rightTrigger.get(), w.sim().world().Find("RightTrigger"));
  EXPECT_EQ(goal->m_Name, "goal_level_win");

  Object* camera = w.sim().world().Find("Main Camera");
  // The camera carries two follow components, each with its own target and limits, so both are
  // checked.
  auto* follow = camera->GetComponent<game::FollowTarget>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->target.get(), w.sim().world().Find("T-Rex"));
  EXPECT_FLOAT_EQ(follow->deviation.x, 3);
  EXPECT_TRUE(follow->borderLimit);
  EXPECT_FLOAT_EQ(follow->maxBorder.x, 180);
  EXPECT_FLOAT_EQ(follow->minBorder.y, -2);
  auto* smooth = camera->GetComponent<game::CameraFollow>();
  ASSERT_NE(smooth, nullptr);
  EXPECT_TRUE(smooth->bounded);
  EXPECT_FLOAT_EQ(smooth->m_XSmooth, 2);
  EXPECT_FLOAT_EQ(smooth->m_YOffset, -1);
  EXPECT_EQ(smooth->m_Target.get(), w.sim().world().Find("T-Rex"));

  auto* hint = w.sim().world().Find("GuideButton")->GetComponent<game::GuideButton>();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->disappearTrigger.get(), w.sim().world().Find("HintTrigger"));
  EXPECT_NE(w.sim().world().Find("LeftGuideButton")->GetComponent<game::LeftGuideButton>(),
            nullptr);

  auto* button = w.sim().world().Find("Back Button")->GetComponent<game::AppUIButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->m_Side, game::ButtonSide::TopRight);
  // The path names the parent as well, so this is the face under this very button.
  EXPECT_EQ(button->back.get(), w.sim().world().Find("Back Button/Back"));
  EXPECT_EQ(button->m_NextLevel, "selectmap");
  EXPECT_NE(w.sim().world().Find("Edge")->GetComponent<game::BorderLimit>(), nullptr);
}

}  // namespace
