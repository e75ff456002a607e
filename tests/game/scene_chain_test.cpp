// The back key and the leave confirmation: popups close top first, the back types, and the
// confirmation's pause and its once-only buttons.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GameSim.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/ConfirmView.h"
#include "src/core/MS_SelectMap.h"
#include "src/core/QuitApp.h"
#include "src/level/MgrLevel.h"

namespace {

// The shared start for the QuitApp tests and two of the ConfirmView tests: lvl_a loaded and run
// for half a second, with its QuitApp at hand. The members are built before the constructor body
// runs, so the App singleton is first touched once the simulation exists. Each test, or each case
// within one, makes its own, because a back press can leave the app paused, loading or quitting.
struct ChainSim {
  ChainSim() : game({.overrides = {.exportModel = game::ExportModel::Debug}}) {
    game::App::Instance()->m_AssetType = game::AssetType::Resource;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a constructor. A failed
    // load therefore doesn't stop the test by itself, and quit may be null afterwards.
    EXPECT_TRUE(sim().LoadScene("lvl_a"));
    sim().RunFor(0.5);
    quit = sim().world().FindObjectOfType<game::QuitApp>();
  }
  engine::testing::Sim& sim() { return game.sim(); }
  const std::string& active() { return sim().content().scenes().activeScene(); }
  // Queues the key and runs exactly one frame to handle it. Whatever starts or disappears only on
  // the following frame needs another Step from the caller.
  void Back() {
    game.services().input().PushKey({engine::Key::Back, true});
    sim().Step();
  }
  // Looked up afresh on each call, so a view that has been destroyed reads as null instead of
  // leaving a stale pointer.
  game::ConfirmView* confirm() { return sim().world().FindObjectOfType<game::ConfirmView>(true); }
  float timeScale() { return sim().time().timeScale; }
  // Calls the button's handlers directly, without pointer input or a hit test, so it also works
  // while the game is paused and does nothing once the handlers are gone.
  void Click(engine::Object* button) {
    engine::UIEventListener::Get(*button)->onClick.Invoke(button);
  }

  /// Sounds heard so far, by clip name (the null backend records every play).
  std::size_t Heard(const std::string& clip) {
    std::size_t n = 0;
    for (const auto& p : game.sounds().plays()) n += p.clip == clip ? 1 : 0;
    return n;
  }

  gametest::GameSim game;
  game::QuitApp* quit = nullptr;
};

TEST(QuitApp, BackInAnEpisodeAsksAndPausesASecondBackResumes) {
  ChainSim t;
  ASSERT_NE(t.quit, nullptr);
  t.Back();
  EXPECT_TRUE(t.sim().Logged("back"));
  ASSERT_NE(t.confirm(), nullptr);
  t.sim().Step();  // the view's start
  EXPECT_EQ(t.timeScale(), 0.0f);
  EXPECT_EQ(t.confirm()->m_BackLevelName, "lvl_b");
  ASSERT_EQ(t.quit->m_ViewLists.size(), 1u);
  // With the time scale at 0, the key must still be handled. Time resumes and the list empties
  // within this one frame, while the view's disappearance is checked one frame later.
  t.Back();
  EXPECT_EQ(t.timeScale(), 1.0f);
  EXPECT_TRUE(t.quit->m_ViewLists.empty());
  t.sim().Step();
  EXPECT_EQ(t.confirm(), nullptr);
  EXPECT_EQ(t.active(), "lvl_a");
}

TEST(QuitApp, TwoPopupsCloseTopFirst) {
  ChainSim t;
  engine::Object* lower = t.sim().CreateObject("Lower");
  engine::Object* upper = t.sim().CreateObject("Upper");
  t.quit->RegisterView(lower);
  // Registration order is the stacking order: the last one registered is the top one and goes
  // first.
  t.quit->RegisterView(upper);
  t.Back();
  t.sim().Step();
  EXPECT_EQ(t.sim().world().Find("Upper"), nullptr);
  EXPECT_NE(t.sim().world().Find("Lower"), nullptr);
  EXPECT_EQ(t.confirm(), nullptr);  // a popup was closed: no question asked
  ASSERT_EQ(t.quit->m_ViewLists.size(), 1u);
}

TEST(QuitApp, ViewsDestroyedElsewhereAreDropped) {
  ChainSim t;
  engine::Object* kept = t.sim().CreateObject("Kept");
  engine::Object* gone = t.sim().CreateObject("Gone");
  t.quit->RegisterView(kept);
  t.quit->RegisterView(gone);
  // The top view goes without QuitApp being told. The next back press must pass over the dead
  // entry and close Kept in the same press, rather than use itself up on a view that no longer
  // exists.
  t.sim().world().Destroy(gone);
  t.sim().Step();
  t.Back();
  t.sim().Step();
  EXPECT_EQ(t.sim().world().Find("Kept"), nullptr);  // the top one still open is closed
  EXPECT_TRUE(t.quit->m_ViewLists.empty());
}

TEST(QuitApp, BackTypes) {
  {
    ChainSim t;
    t.quit->m_BackType = game::BackType::Quit;
    t.Back();
    EXPECT_TRUE(t.sim().runtime().quitRequested());
  }
  for (auto type : {game::BackType::Title, game::BackType::Defult}) {
    ChainSim t;
    t.quit->m_BackType = type;
    // A fading load takes more than one frame, so loading() and the target can still be observed
    // after the single frame that Back runs.
    t.quit->m_LoadType = game::SceneLoadMode::FadeAsync;
    t.Back();
    EXPECT_TRUE(game::App::Level()->loading());
    EXPECT_EQ(game::App::Level()->targetScene(), "lvl_b");
    EXPECT_TRUE(t.sim().RunUntil([&] { return t.active() == "lvl_b"; }, 2));
    EXPECT_FALSE(t.sim().runtime().quitRequested());
  }
  {
    ChainSim t;
    int ran = 0;
    t.quit->m_BackType = game::BackType::Title;
    // A set event takes the place of the scene change: it runs once and no load begins, although
    // the type is Title.
    t.quit->m_Event = [&] { ++ran; };
    t.Back();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(game::App::Level()->loading());
  }
}

TEST(QuitApp, BackDuringAChangeDoesNothing) {
  ChainSim t;
  // The change is still running when the key arrives. The press must be dropped before the "back"
  // log line, which the episode test expects to see in the normal case.
  ASSERT_TRUE(game::App::Level()->LoadScene("lvl_b", 1, game::SceneLoadMode::FadeAsync));
  t.Back();
  t.sim().Step();
  EXPECT_EQ(t.confirm(), nullptr);
  EXPECT_FALSE(t.sim().Logged("back"));
}

TEST(ConfirmView, LeaveActsOnceAfterSixTenthsOfRealTime) {
  ChainSim t;
  t.Back();
  t.sim().Step();
  game::ConfirmView* view = t.confirm();
  ASSERT_NE(view, nullptr);
  engine::Object* leave = view->m_trueButton.get();
  ASSERT_NE(leave, nullptr);
  t.Click(leave);
  EXPECT_TRUE(engine::UIEventListener::Get(*leave)->onClick.empty());
  t.Click(leave);  // the second click finds no handler
  EXPECT_EQ(t.Heard("button_press"), 1u);
  // 0.5 s is short of the 0.6 s wait and the further 0.15 s brings it to 0.65 s, just past it. The
  // time scale is 0 throughout, so a wait counted in scaled time would never end.
  t.sim().RunFor(0.5);
  EXPECT_EQ(t.timeScale(), 0.0f);  // still waiting, in real time
  EXPECT_FALSE(game::App::Level()->loading());
  t.sim().RunFor(0.15);
  EXPECT_EQ(t.timeScale(), 1.0f);
  EXPECT_TRUE(game::App::Level()->loading());
  EXPECT_EQ(game::App::Level()->targetScene(), "lvl_b");
  ASSERT_TRUE(t.sim().RunUntil([&] { return t.active() == "lvl_b"; }, 4));
  EXPECT_EQ(t.confirm(), nullptr);
  EXPECT_EQ(t.sim().CountLogged(engine::LogType::Error), 0u);
}

TEST(ConfirmView, CloseGoesOnPlaying) {
  ChainSim t;
  t.Back();
  t.sim().Step();
  game::ConfirmView* view = t.confirm();
  ASSERT_NE(view, nullptr);
  engine::Object* close = view->m_closeButton.get();
  t.Click(close);
  t.Click(close);
  EXPECT_EQ(t.Heard("button_press"), 1u);
  // The view is gone by the end of this run, so neither view nor close may be used after it; the
  // checks below look everything up again.
  t.sim().RunFor(0.7);
  EXPECT_EQ(t.timeScale(), 1.0f);
  EXPECT_EQ(t.confirm(), nullptr);
  EXPECT_FALSE(game::App::Level()->loading());
  EXPECT_EQ(t.active(), "lvl_a");
}

TEST(ConfirmView, ShowsOneWording) {
  for (const char* language : {"english", "chinese"}) {
    // The language is a start-up option, so each one gets its own simulation. The view is
    // instantiated directly, which shows that it pauses the game by itself, without a back press.
    gametest::GameSim game({.language = language});
    ASSERT_TRUE(game.sim().LoadScene("lvl_a"));
    engine::Object* made = game.sim().content().scenes().Instantiate("Confirm/ConfirmView");
    ASSERT_NE(made, nullptr);
    game.sim().Step();
    auto* view = made->GetComponent<game::ConfirmView>();
    const bool chinese = std::string(language) == "chinese";
    EXPECT_EQ(view->m_Chinese->activeSelf(), chinese) << language;
    EXPECT_EQ(view->m_English->activeSelf(), !chinese) << language;
    EXPECT_FALSE(view->m_German->activeSelf());
    EXPECT_EQ(game.sim().time().timeScale, 0.0f);
  }
}

TEST(MgrScene, RefreshRunsAfterEveryLoad) {
  gametest::GameSim game;
  engine::Object* holder = game.sim().CreateObject("Map Manager");
  auto* map = holder->AddComponent<game::MS_SelectMap>();
  map->m_selectMap = holder;
  int shown = 0;
  map->showFlags = [&] { ++shown; };
  // Without this the load would destroy the holder together with its scene, and no component would
  // be left to refresh.
  game.sim().world().DontDestroyOnLoad(holder);
  ASSERT_EQ(game::App::Scene(), map);
  ASSERT_TRUE(game::App::Level()->LoadScene("Loading", 0, game::SceneLoadMode::Default));
  game.sim().RunFor(0.5);
  EXPECT_EQ(shown, 1);
}

}  // namespace
