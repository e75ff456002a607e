/*
 * Drives the opening screens, from splash and logo through title and home button to the select
 * map, in a headless game at 60 frames a second, and checks what shows, sounds and loads at which
 * time. Tests build a Screens and usually a scene struct on top of it, which creates the objects,
 * wires the component's fields and then steps one frame so the component starts with everything
 * set. Input is queued and takes effect in the next Step, so the order of pushes and steps
 * matters. Results are read from the level manager's target scene, the recorded plays of the audio
 * backend and the state of the objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameSim.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Shapes2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Tweeners.h"
#include "src/core/HeadFlag.h"
#include "src/core/Home.h"
#include "src/core/Logo.h"
#include "src/core/SelectMap.h"
#include "src/core/SplashScreen.h"
#include "src/core/Title.h"
#include "src/level/MgrLevel.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Object;
using game::App;
using gametest::GameSim;
using gametest::GameSimOptions;

/// The fixture rig: every animation the screens ask for, 1 s each ("dong+zhuazi" 3.3 s).
constexpr const char* kRig = "screens_rig";

// At 60 fps a frame lasts about 0.0167 s, which is the grain of the timing checks below. The
// language is the one the simulated device reports.
GameSimOptions Options(const char* language = "english") {
  GameSimOptions options;
  options.language = language;
  options.fps = 60;
  return options;
}

/// A headless game with what the screens play with: skeletons and the recording null audio
/// backend over the fixtures, input, touches on colliders, tweens, and a main camera at the
/// origin (10 units tall on a 1280 x 720 screen).
class Screens {
 public:
  // Ten units over 720 pixels make 72 pixels a unit, so the world origin lands in the middle of
  // the screen and x from about -8.9 to 8.9 is visible. Objects meant to be tapped have to lie
  // within that.
  explicit Screens(GameSimOptions options = Options()) : game_(options) {
    Object* camera = sim().CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 0, -10});
    camera_ = camera->AddComponent<engine::Camera>();
  }

  engine::testing::Sim& sim() { return game_.sim(); }
  engine::Input& input() { return game_.services().input(); }
  double now() { return sim().time().time; }

  // Returns copies of the matching records, so a result taken earlier does not change when more
  // sounds play.
  std::vector<engine::PlayRecord> Plays(const std::string& clip) {
    std::vector<engine::PlayRecord> out;
    for (const auto& p : backend().plays())
      if (p.clip == clip) out.push_back(p);
    return out;
  }
  std::size_t Count(const std::string& clip) { return Plays(clip).size(); }

  /// A skeleton on a new object (inactive when asked), the fixture rig set.
  engine::SkeletonAnimation* Skeleton(const std::string& name, Object* parent = nullptr,
                                      bool active = true) {
    Object* o = sim().CreateObject(name, parent);
    // Switched off before the component is added, so a skeleton asked for as inactive is never
    // active for a moment.
    if (!active) o->SetActive(false);
    auto* anim = o->AddComponent<engine::SkeletonAnimation>();
    anim->SetSkeleton(sim().runtime().Get<engine::AnimationSystem>()->Skeleton(kRig));
    return anim;
  }

  engine::Vec2 ScreenPoint(engine::Vec2 world) const {
    const engine::Vec3 p = camera_->WorldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
  }
  /// A finger down and up again a frame later on the world point.
  void Tap(engine::Vec2 world, int finger = 1) {
    // Down and Up go into separate frames, so a tap moves the clock on by two frames. Tests pass
    // another finger id for a further tap to keep the touches apart.
    input().Push({finger, ScreenPoint(world), engine::FingerPhase::Down});
    sim().Step();
    input().Push({finger, ScreenPoint(world), engine::FingerPhase::Up});
    sim().Step();
  }
  // Touches a fixed corner point, for screens where the place does not matter. The Up is only
  // queued here and is handled in the caller's next Step, so checks made right after this call see
  // the effect of the Down alone.
  void FingerDown(int finger = 1) {
    input().Push({finger, {10, 10}, engine::FingerPhase::Down});
    sim().Step();
    input().Push({finger, {10, 10}, engine::FingerPhase::Up});
  }

  game::MgrLevel& level() { return *App::Level(); }
  /// Runs until the level manager was asked for `scene`; the time it happened, or -1.
  double RunUntilRequested(const std::string& scene, double timeout) {
    // Compares the requested scene, not the active one, so it returns as soon as the change is
    // asked for and does not wait for a load. The -1 on a timeout fails the callers' check for a
    // time above zero.
    if (!sim().RunUntil([&] { return level().targetScene() == scene; }, timeout)) return -1;
    return now();
  }

 private:
  engine::NullAudioBackend& backend() { return game_.sounds(); }

  GameSim game_;
  engine::Camera* camera_ = nullptr;
};

// ---- splash and logo ------------------------------------------------------------------------

TEST(Splash, PlaysTheJingleDropsTheMarkAndAsksForTheLogo) {
  Screens s;
  Object* mark = s.sim().CreateObject("StudioMark");
  mark->transform().SetLocalPosition({1, 2, 0});
  auto* splash = s.sim().CreateObject("SplashScreen")->AddComponent<game::SplashScreen>();
  splash->m_Logo = mark;
  // The component needs one frame to start; the sequence is timed from the end of that frame.
  s.sim().Step();
  const double start = s.now();

  const double asked = s.RunUntilRequested("logo", 8);
  ASSERT_GT(asked, 0) << "the splash never asked for the logo";
  // Waits end on frame boundaries, so the request may come up to a frame off the nominal time. The
  // extra one percent absorbs rounding.
  EXPECT_NEAR(asked - start, game::SplashScreen::kSequenceSeconds, s.sim().frameTime() * 1.01);
  const char* order[] = {"brackwyn_idea", "brackwyn_aha", "brackwyn_water", "brackwyn_new_brand",
                         "brackwyn_end"};
  // Starts below any possible time so the first clip passes; after that the comparison is strict,
  // and two clips in the same frame would fail.
  double last = -1;
  for (const char* clip : order) {
    auto plays = s.Plays(clip);
    // Must stop the test here, because the next lines read the first record.
    ASSERT_EQ(plays.size(), 1u) << clip;
    EXPECT_GT(plays[0].startTime, last) << clip << " plays in its turn";
    last = plays[0].startTime;
  }
  const engine::Vec3 p = mark->transform().localPosition();
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_NEAR(p.y, 2 - 15, 1e-3) << "the mark slides 15 units down";
}

/// A logo scene built in code: two inactive pictures and the sequence.
struct LogoScene {
  // Both pictures are inactive before the sequence starts, so a picture found active later was
  // shown by the sequence itself.
  explicit LogoScene(Screens& s) {
    logo1 = s.sim().CreateObject("Mark");
    logo1->SetActive(false);
    logo2 = s.sim().CreateObject("RunningRex");
    logo2->SetActive(false);
    logo = s.sim().CreateObject("Logo")->AddComponent<game::Logo>();
    logo->m_Logo_1 = logo1;
    logo->m_Logo_2 = logo2;
    s.sim().Step();
    start = s.now();
  }
  Object* logo1;
  Object* logo2;
  game::Logo* logo;
  double start;
};

TEST(Logo, RunsThroughWithinAFrameOfItsWaitsAndStepsInTime) {
  Screens s;
  LogoScene scene(s);
  const double frame = s.sim().frameTime();

  // The extra frame covers a wait that ends on the frame just after 0.5 s.
  s.sim().RunFor(0.5 + frame);
  EXPECT_TRUE(scene.logo1->activeSelf()) << "the mark shows after 0.5 s";
  EXPECT_FALSE(scene.logo2->activeSelf());
  // The flag reads true from the start and is cleared at the skip point. It therefore blocks early
  // taps as well as a second skip, and a true value alone does not prove that someone skipped.
  EXPECT_TRUE(scene.logo->skipped()) << "nothing can skip before the skip point";

  const double asked = s.RunUntilRequested("title", 15);
  ASSERT_GT(asked, 0);
  EXPECT_NEAR(asked - scene.start, game::Logo::kSequenceSeconds, frame * 1.01);
  EXPECT_NEAR(game::Logo::kSequenceSeconds, 12.95, 1e-4);
  EXPECT_TRUE(scene.logo2->activeSelf());
  EXPECT_FALSE(s.sim().world().Find("Fade Scene")) << "the plain end does not fade";

  // Footsteps: 0.9 s after the T-Rex shows (4.1 s), every 0.5 s until 7.1 s; the roar at
  // 8.45 s at pitch 0.9; then again from 10.95 s until the end.
  auto roar = s.Plays("tyrannosaurus_roar_2");
  ASSERT_EQ(roar.size(), 1u);
  EXPECT_FLOAT_EQ(roar[0].pitch, 0.9f);
  EXPECT_NEAR(roar[0].startTime - scene.start, 8.45, frame * 1.01);
  std::vector<double> before, after;
  // Splits the footsteps at the roar, since they come in two runs with a pause between, and turns
  // their times into seconds from the start of the scene.
  for (const auto& p : s.Plays("dino_steps_1"))
    (p.startTime < roar[0].startTime ? before : after).push_back(p.startTime - scene.start);
  // The first run begins at 4.1 + 0.9 = 5.0 s and the step after 7.0 would fall at 7.5, past the
  // 7.1 s limit, which leaves five.
  ASSERT_EQ(before.size(), 5u);
  const double expected[] = {5.0, 5.5, 6.0, 6.5, 7.0};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(before[i], expected[i], frame * 1.01);
  // Steps from 10.95 s fall at 10.95, 11.45, 11.95 and 12.45. A fifth would land at 12.95, exactly
  // the end of the sequence, so frame rounding decides whether it is heard and both counts are
  // accepted.
  ASSERT_GE(after.size(), 4u);
  EXPECT_LE(after.size(), 5u);
  EXPECT_NEAR(after[0], 10.95, frame * 1.01);
  EXPECT_LT(after.back(), game::Logo::kSequenceSeconds + frame);
  // Nothing steps on after the change was asked for.
  const std::size_t steps = s.Count("dino_steps_1");
  // Three step intervals long, so a footstep loop still running would show in the count.
  s.sim().RunFor(1.5);
  EXPECT_EQ(s.Count("dino_steps_1"), steps);
}

TEST(Logo, ATapBeforeTheSkipPointDoesNothing) {
  Screens s;
  LogoScene scene(s);
  // The touch and the two steps after it take three frames, 0.05 s, so all input is handled about
  // 0.15 s before the skip point. The later 0.4 s then carries the clock about 0.25 s past it.
  s.sim().RunFor(game::Logo::kSkipPoint - 0.2);
  s.FingerDown();
  s.input().PushKey({engine::Key::Back, true});
  s.sim().Step(2);
  // Still the initial value of the flag, not the result of the tap; the target scene and the
  // loading state are what show that nothing happened.
  EXPECT_TRUE(scene.logo->skipped());
  EXPECT_FALSE(scene.logo->skipAllowed());
  EXPECT_NE(s.level().targetScene(), "title");
  EXPECT_FALSE(s.level().loading());
  // The sequence goes on as if nothing happened.
  s.sim().RunFor(0.4);
  EXPECT_TRUE(scene.logo->skipAllowed());
  EXPECT_FALSE(scene.logo->skipped());
}

TEST(Logo, ATapAfterTheSkipPointFadesToTheTitleOnce) {
  Screens s;
  LogoScene scene(s);
  s.sim().RunFor(game::Logo::kSkipPoint + 0.3);
  // The flag has to be clear here, otherwise the true value checked after the touch would prove
  // nothing.
  ASSERT_FALSE(scene.logo->skipped());
  s.FingerDown();
  // Checked before any further step: the skip and the request for the title happen in the very
  // frame that handles the Down.
  EXPECT_TRUE(scene.logo->skipped());
  EXPECT_EQ(s.level().targetScene(), "title");
  EXPECT_TRUE(s.level().loading());
  s.sim().Step(2);
  EXPECT_TRUE(s.sim().world().Find("Fade Scene")) << "the skip fades to white";
  // The sequence stopped: no roar, no more steps, and a second tap changes nothing.
  const std::size_t steps = s.Count("dino_steps_1");
  // A different finger, so this counts as a fresh touch and not as more of the first one.
  s.FingerDown(2);
  EXPECT_TRUE(scene.logo->skipped());
  s.sim().RunFor(0.2);
  EXPECT_EQ(s.Count("dino_steps_1"), steps);
  EXPECT_EQ(s.Count("tyrannosaurus_roar_2"), 0u);
}

TEST(Logo, TheBackKeyAfterTheSkipPointSkipsToo) {
  Screens s;
  LogoScene scene(s);
  s.sim().RunFor(game::Logo::kSkipPoint + 0.1);
  s.input().PushKey({engine::Key::Back, true});
  s.sim().Step();
  EXPECT_TRUE(scene.logo->skipped());
  EXPECT_EQ(s.level().targetScene(), "title");
}

// ---- title ----------------------------------------------------------------------------------

struct TitleScene {
  // Both letterings start inactive and 6 units above their resting place, so the title has to
  // switch on the right one and also bring it to local zero. The box on the button is what the
  // taps hit.
  explicit TitleScene(Screens& s) {
    rex = s.Skeleton("Rex");
    Object* place = s.sim().CreateObject("Lettering");
    place->transform().SetPosition({2, 2, 0});
    english = s.Skeleton("English", place, false);
    english->transform().SetLocalPosition({0, 6, 0});
    chinese = s.Skeleton("Chinese", place, false);
    chinese->transform().SetLocalPosition({0, 6, 0});
    button = s.sim().CreateObject("StartButton");
    button->transform().SetPosition({2, -2, 0});
    button->AddComponent<engine::BoxCollider2D>()->SetSize({3.6f, 1.6f});
    title = s.sim().CreateObject("Title")->AddComponent<game::Title>();
    title->_sA = rex;
    title->m_EnglishTitle = english;
    title->m_ChineseTitle = chinese;
    title->m_Button = button;
    s.sim().Step();
    start = s.now();
  }
  engine::SkeletonAnimation* rex;
  engine::SkeletonAnimation* english;
  engine::SkeletonAnimation* chinese;
  Object* button;
  game::Title* title;
  double start;
};

struct LetteringCase {
  const char* device;
  bool chinese;
};

// gtest finds this through the namespace of the argument, so it has to stay beside the struct;
// without it a failing case would be printed as raw bytes.
void PrintTo(const LetteringCase& c, std::ostream* os) {
  *os << c.device << " device: " << (c.chinese ? "Chinese" : "English") << " lettering";
}

class TitleLettering : public ::testing::TestWithParam<LetteringCase> {};

TEST_P(TitleLettering, ShowsTheLanguagesLetteringWithItsEntranceThenItsRest) {
  const LetteringCase& c = GetParam();
  Screens s(Options(c.device));
  TitleScene t(s);
  engine::SkeletonAnimation* shown = c.chinese ? t.chinese : t.english;
  engine::SkeletonAnimation* hidden = c.chinese ? t.english : t.chinese;
  EXPECT_TRUE(shown->object().activeSelf());
  EXPECT_FALSE(hidden->object().activeSelf());
  // The lettering was placed at a local y of 6, so zero here shows that the title moved it.
  const engine::Vec3 p = shown->transform().localPosition();
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, 0);
  EXPECT_EQ(shown->CurrentAnimation(0), c.chinese ? "zhongwenchuxian" : "yinwenchuxian");
  // The entrance lasts 1 s in the fixture rig, so half a second later the resting animation must
  // have taken over.
  s.sim().RunFor(1.5);
  EXPECT_EQ(shown->CurrentAnimation(0), c.chinese ? "zhongwen" : "yinwen");
}

// The device language also names the case, and gtest needs names that are unique within the suite.
INSTANTIATE_TEST_SUITE_P(Languages, TitleLettering,
                         ::testing::Values(LetteringCase{"english", false},
                                           LetteringCase{"chinese", true},
                                           // Not supported: resolved to English.
                                           LetteringCase{"japanese", false}),
                         testsupport::NameBy(&LetteringCase::device));

TEST(Title, PlaysTheMusicAndHoldsEachMoveOfTheLoopForItsStepTime) {
  Screens s;
  TitleScene t(s);
  auto music = s.Plays("funny-story_loop12");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_TRUE(music[0].loop);
  EXPECT_EQ(t.rex->CurrentAnimation(0), "dong+zhuazi");
  s.sim().RunFor(3.0);
  EXPECT_EQ(t.rex->CurrentAnimation(0), "dong+zhuazi") << "the loop starts at 3.3 s";
  // Sample the middle of each step, twice round the loop.
  for (std::size_t k = 0; k < 8; ++k) {
    // Aims at the middle of a step, half a step time away from either change, so a frame of
    // rounding cannot pick the neighbouring move.
    const double middle = game::Title::kLoopDelay + t.title->stepTime * (k + 0.5);
    // Runs only what is missing up to an absolute time since the start, so the rounding of one run
    // does not add to the next.
    s.sim().RunFor(middle - (s.now() - t.start));
    // The loop has six moves, so steps 6 and 7 must show moves 0 and 1 again, which proves that it
    // wraps round.
    EXPECT_EQ(t.rex->CurrentAnimation(0), game::Title::kLoop[k % 6]) << "step " << k;
  }
}

TEST(Title, TheStartButtonActsOnItsFirstPressOnly) {
  Screens s;
  TitleScene t(s);
  s.sim().RunFor(1.0);
  s.Tap({2, -2});
  EXPECT_EQ(s.level().targetScene(), "selectmap");
  EXPECT_TRUE(t.title->pressed());
  EXPECT_EQ(s.Count("index_play"), 1u);
  for (auto* collider : t.button->GetComponents<engine::Collider2D>())
    EXPECT_FALSE(collider->enabled()) << "one press only";
  // One tap follows at once and another after 0.6 s, so a block that merely wears off after a
  // short while would be caught.
  s.Tap({2, -2}, 2);
  s.sim().RunFor(0.6);
  s.Tap({2, -2}, 3);
  EXPECT_EQ(s.Count("index_play"), 1u) << "the second press is not heard";
}

TEST(Title, ATapBesideTheButtonDoesNothing) {
  Screens s;
  TitleScene t(s);
  s.Tap({-6, 3});
  EXPECT_FALSE(t.title->pressed());
  EXPECT_EQ(s.Count("index_play"), 0u);
  EXPECT_FALSE(s.level().loading());
}

// ---- home -----------------------------------------------------------------------------------

struct HomeScene {
  // The button has no collider, so the tests call OnPress and OnClick directly instead of sending
  // touches. The lock and its open twin are created first because the component refers to both
  // when it starts.
  explicit HomeScene(Screens& s) {
    Object* button = s.sim().CreateObject("Home");
    lock = s.sim().CreateObject("Lock", button);
    unlock = s.sim().CreateObject("Unlock", button);
    unlock->SetActive(false);
    home = button->AddComponent<game::Home>();
    home->m_LockSprite = lock;
    home->m_UnlockSprite = unlock;
    home->m_NextLevel = "selectmap";
    s.sim().Step();
  }
  Object* lock;
  Object* unlock;
  game::Home* home;
};

TEST(Home, IgnoresPressesAndClicksInItsFirstSecond) {
  Screens s;
  HomeScene h(s);
  // The open padlock is scaled to nothing at the start, ready to grow when it is shown.
  EXPECT_FLOAT_EQ(h.unlock->transform().localScale().x, 0);
  h.home->OnPress(true);
  h.home->OnClick();
  s.sim().RunFor(0.5);
  EXPECT_TRUE(h.home->locked());
  EXPECT_FLOAT_EQ(h.lock->transform().localScale().x, 1) << "a busy press does not grow it";
  EXPECT_EQ(s.Count("button_press"), 0u);
  EXPECT_FALSE(s.level().loading());
}

TEST(Home, TheFirstAcceptedClickOpensThePadlockAndLoadsOnce) {
  Screens s;
  HomeScene h(s);
  // Just past the first second, in which presses and clicks are ignored.
  s.sim().RunFor(1.1);
  ASSERT_FALSE(h.home->busy());
  h.home->OnPress(true);
  s.sim().RunFor(0.3);
  EXPECT_NEAR(h.lock->transform().localScale().x, 1.2f, 1e-3);
  h.home->OnClick();
  EXPECT_FALSE(h.home->locked());
  EXPECT_TRUE(h.unlock->activeSelf());
  EXPECT_EQ(s.Count("button_press"), 1u);
  EXPECT_EQ(s.level().targetScene(), "selectmap");
  // Measured shortly before the 0.3 s growth ends: at an even speed the scale would be 0.28 / 0.3,
  // about 0.93, hence the bound of 0.9.
  s.sim().RunFor(0.28);
  EXPECT_GT(h.unlock->transform().localScale().x, 0.9f) << "the open padlock grows in 0.3 s";
  EXPECT_NEAR(h.lock->transform().localScale().x, 0, 0.1);
  // Busy again for 0.5 s; after that a click only re-arms the flag.
  s.sim().RunFor(0.3);
  // By now 0.28 + 0.3 = 0.58 s have passed since the click, longer than the 0.5 s busy time.
  ASSERT_FALSE(h.home->busy());
  h.home->OnClick();
  EXPECT_TRUE(h.home->busy());
  EXPECT_EQ(s.Count("button_press"), 1u) << "the second accepted click loads nothing";
}

// ---- select map -----------------------------------------------------------------------------

/// A map built in code: six flags in a row with heads, two overlays and a mask.
struct MapScene {
  // The first name in the list is the resting animation and the rest are variations. A test passes
  // a shorter list to fix which variation plays, or to have none.
  explicit MapScene(Screens& s, std::vector<std::string> idle = {"idle", "vary", "howl"}) {
    map = s.sim().CreateObject("SelectMap")->AddComponent<game::SelectMap>();
    for (int i = 0; i < game::SelectMap::kFlagCount; ++i) {
      auto* flag = s.Skeleton("Flag" + std::to_string(i + 1));
      // Flags stand 3 units apart from -7.5 to 7.5. Their boxes are 2 wide, so a gap of 1 keeps
      // taps apart and the outermost edges, at 8.5, stay in view.
      flag->transform().SetPosition({-7.5f + 3.0f * static_cast<float>(i), 0, 0});
      flag->object().AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
      auto* head = s.Skeleton("Head", &flag->object(), false);
      auto* tween = head->object().AddComponent<engine::TweenScale>();
      // Off at first, so finding it enabled later shows that the head's appearance started it.
      tween->SetEnabled(false);
      auto* hf = flag->object().AddComponent<game::HeadFlag>();
      hf->headAnim = head;
      hf->buttonAnim = flag;
      hf->showTween = tween;
      hf->idleName = idle;
      hf->howlVoice = {"dinosaur_oh_1"};
      hf->howlDelay = 0.2f;
      hf->showDelayTime = 0.5f;
      flags.push_back(hf);
      // The position in this list is the flag's index, which selects the episode, so the flags
      // must be added in order.
      map->passNum.push_back(&flag->object());
    }
    for (const char* name : {"Cloud", "Cloud (1)"}) {
      Object* o = s.sim().CreateObject(name);
      map->m_Lock.push_back(o);
    }
    map->m_Mask = s.sim().CreateObject("Mask");
    // The fields of the map and the flags are all filled by now; the components start in this
    // step.
    s.sim().Step();
  }
  engine::Vec2 FlagPoint(int i) const {
    const engine::Vec3 p = flags[static_cast<std::size_t>(i)]->transform().position();
    return {p.x, p.y};
  }
  game::SelectMap* map;
  std::vector<game::HeadFlag*> flags;
};

TEST(SelectMap, FlagIGoesToItsEpisode) {
  const char* expected[] = {"e_01", "e_02", "e_03", "e_04", "e_05", "e_06"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(game::SelectMap::EpisodeScene(i), expected[i]);
  // An index outside 0 to 5 gives an empty name, just below the range and just above it.
  EXPECT_EQ(game::SelectMap::EpisodeScene(-1), "");
  EXPECT_EQ(game::SelectMap::EpisodeScene(6), "");
}

struct ChoiceCase {
  int flag;
  const char* scene;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << "flag " << c.flag << " loads " << c.scene;
}
class MapChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(MapChoice, ATappedFlagWavesAtTripleSpeedClicksAndLoadsItsEpisode) {
  const ChoiceCase& c = GetParam();
  Screens s;
  MapScene m(s);
  // The map starts its music by itself, once, before anything is tapped.
  EXPECT_EQ(s.Count("funny-story_loop9"), 1u);
  EXPECT_EQ(m.flags[0]->buttonAnim->CurrentAnimation(0), game::HeadFlag::kWave);
  s.Tap(m.FlagPoint(c.flag));
  EXPECT_EQ(s.level().targetScene(), c.scene);
  auto* chosen = m.flags[static_cast<std::size_t>(c.flag)];
  EXPECT_FLOAT_EQ(chosen->buttonAnim->timeScale, 3);
  EXPECT_EQ(chosen->buttonAnim->CurrentAnimation(0), game::HeadFlag::kChosen);
  EXPECT_EQ(s.Count("stage_click"), 1u);
  // Colliders go off on all six flags, not only on the chosen one, so no other flag can be tapped
  // while the episode loads. The speed-up, in contrast, is for the chosen flag alone.
  for (auto* flag : m.flags) {
    for (auto* collider : flag->object().GetComponents<engine::Collider2D>())
      EXPECT_FALSE(collider->enabled());
    if (flag != chosen) {
      EXPECT_FLOAT_EQ(flag->buttonAnim->timeScale, 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, MapChoice,
                         ::testing::Values(ChoiceCase{0, "e_01"}, ChoiceCase{2, "e_03"},
                                           ChoiceCase{5, "e_06"}),
                         testsupport::NameBy([](const ChoiceCase& c) {
                           return "Flag" + std::to_string(c.flag) + "_" + c.scene;
                         }));

TEST(SelectMap, TwoFlagsInQuickSuccessionStartOnlyTheFirst) {
  Screens s;
  MapScene m(s);
  // This tap uses up the single choice; the one on flag 4 and the direct call for flag 3 must
  // leave the target scene, the click count and the flags' speed unchanged.
  s.Tap(m.FlagPoint(1));
  s.Tap(m.FlagPoint(4), 2);
  m.map->Choose(3);  // even a direct call after the choice is ignored
  EXPECT_EQ(s.level().targetScene(), "e_02");
  EXPECT_EQ(s.Count("stage_click"), 1u);
  EXPECT_FLOAT_EQ(m.flags[4]->buttonAnim->timeScale, 1);
  EXPECT_FLOAT_EQ(m.flags[3]->buttonAnim->timeScale, 1);
}

TEST(SelectMap, TwoFingersDownOnTwoFlagsInOneFrameStartOnlyOne) {
  Screens s;
  MapScene m(s);
  // Both Downs are queued before a single Step, so they are handled in the same frame. Flag 0 is
  // pushed first and therefore wins, which is why the expected scene is e_01.
  for (int f : {0, 3})
    s.input().Push({10 + f, s.ScreenPoint(m.FlagPoint(f)), engine::FingerPhase::Down});
  s.sim().Step();
  for (int f : {0, 3})
    s.input().Push({10 + f, s.ScreenPoint(m.FlagPoint(f)), engine::FingerPhase::Up});
  s.sim().Step();
  EXPECT_EQ(s.Count("stage_click"), 1u);
  EXPECT_EQ(s.level().targetScene(), "e_01");
}

TEST(SelectMap, TheFlagDisplayShowsEveryHeadAndHidesTheOverlays) {
  Screens s;
  MapScene m(s);
  m.map->ShowFlags();
  // Checked without a step in between: the overlays and the mask vanish within the call, while the
  // heads wait for their 0.5 s delay.
  for (const auto& o : m.map->m_Lock) EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(m.map->m_Mask->activeSelf());
  // The two runs look at 0.4 s and 0.6 s, one on either side of the delay.
  s.sim().RunFor(0.4);
  for (auto* f : m.flags) EXPECT_FALSE(f->headAnim->object().activeSelf()) << "not yet";
  s.sim().RunFor(0.2);
  for (auto* f : m.flags) {
    EXPECT_TRUE(f->headAnim->object().activeSelf());
    EXPECT_EQ(f->headAnim->CurrentAnimation(0), "idle");
    EXPECT_TRUE(f->showTween->enabled()) << "the head pops up";
  }
}

/// When each flag's first variation started, after the head showed (seconds).
std::vector<double> FirstVariations(std::uint64_t seed) {
  auto options = Options();
  Screens s(options);
  // Seeded before the map is built, so that a random draw made while the flags start already comes
  // from the chosen seed.
  s.sim().runtime().random.Seed(seed);
  MapScene m(s);
  m.map->ShowFlags();
  // Matches the flags' show delay, so the time read next is when the heads appear.
  s.sim().RunFor(0.5);
  const double shown = s.now();
  std::vector<double> first(m.flags.size(), -1);
  // The condition runs as the game is stepped and notes the time at which each head first leaves
  // its idle animation. It ends once all have a time. A flag still without one after 4 s keeps -1,
  // which fails the lower bound in the test.
  s.sim().RunUntil(
      [&] {
        bool all = true;
        for (std::size_t i = 0; i < m.flags.size(); ++i) {
          if (first[i] < 0 && m.flags[i]->headAnim->CurrentAnimation(0) != "idle")
            first[i] = s.now() - shown;
          all = all && first[i] >= 0;
        }
        return all;
      },
      4);
  return first;
}

TEST(HeadFlag, TheFirstVariationComesAfterOneToThreeSecondsAndRepeatsWithTheSeed) {
  const auto a = FirstVariations(11);
  const auto b = FirstVariations(11);
  ASSERT_EQ(a.size(), 6u);
  bool differ = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_GE(a[i], 1.0) << "flag " << i;
    // Two frames are allowed on top of the 3 s, one for the show time and one for the change being
    // seen only at a frame.
    EXPECT_LE(a[i], 3.0 + 2.0 / 60) << "flag " << i;
    // Exact equality is fair because the same seed and the same fixed steps put the changes on the
    // same frames.
    EXPECT_DOUBLE_EQ(a[i], b[i]) << "the same seed, the same times";
    differ = differ || std::abs(a[i] - a[0]) > 1e-9;
  }
  EXPECT_TRUE(differ) << "each flag draws its own first time";
}

TEST(HeadFlag, WithOneVariationItAlwaysPlaysItAndHowlsEveryFourSeconds) {
  Screens s;
  // With howl as the only variation the random choice has one outcome, which makes the spacing and
  // the sounds predictable.
  MapScene m(s, {"idle", "howl"});
  game::HeadFlag* flag = m.flags[0];
  // Only the first flag shows, so every howl heard is its own.
  m.map->StartRoutine(game::HeadFlag::Show(flag));
  s.sim().RunFor(0.5);
  const double shown = s.now();
  ASSERT_TRUE(s.sim().RunUntil([&] { return flag->headAnim->CurrentAnimation(0) == "howl"; }, 3.1));
  const double first = s.now();
  EXPECT_GE(first - shown, 1.0 - 1e-6);
  std::vector<double> starts{first};
  for (int k = 0; k < 2; ++k) {
    // The head has to be seen idling first; otherwise the wait for the next howl would be
    // satisfied at once by the one still playing.
    ASSERT_TRUE(s.sim().RunUntil([&] { return flag->headAnim->CurrentAnimation(0) == "idle"; }, 2));
    ASSERT_TRUE(
        s.sim().RunUntil([&] { return flag->headAnim->CurrentAnimation(0) == "howl"; }, 4.1));
    starts.push_back(s.now());
  }
  // Measured from start to start, so the 4 s include the howl animation itself.
  for (std::size_t k = 1; k < starts.size(); ++k)
    EXPECT_NEAR(starts[k] - starts[k - 1], 4.0, s.sim().frameTime() * 1.01);
  // The voice follows its animation by 0.2 s, so the last howl needs this time to be heard. The
  // total is then three: the first and one for each of the two rounds.
  s.sim().RunFor(0.3);
  auto howls = s.Plays("dinosaur_oh_1");
  ASSERT_EQ(howls.size(), 3u) << "one howl after every howl variation";
  EXPECT_NEAR(howls[0].startTime - first, 0.2, s.sim().frameTime() * 1.01);
}

TEST(HeadFlag, AnIdleOnlyHeadJustIdles) {
  Screens s;
  MapScene m(s, {"idle"});
  m.map->ShowFlags();
  // Well past the 0.5 s delay plus the 3 s within which a first variation would have come.
  s.sim().RunFor(6);
  for (auto* f : m.flags) EXPECT_EQ(f->headAnim->CurrentAnimation(0), "idle");
  EXPECT_EQ(s.Count("dinosaur_oh_1"), 0u);
}

}  // namespace
