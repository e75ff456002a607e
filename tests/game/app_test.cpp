/*
 * Exercises the App root: how the first accessor brings it up, which managers then exist, what
 * outlives a scene change, and what export model, edition and platform alter at start-up. Apart
 * from the missing-template case, a test makes a GameSim, touches App so that the start-up runs,
 * and then reads managers, log, settings or platform. The root is made lazily, so overrides must
 * be in the GameSim's options before App is first touched. A new GameSim in a new block stands for
 * another launch of the game.
 */
#include <gtest/gtest.h>

#include "GameSim.h"
#include "src/core/MgrScene.h"
#include "src/level/MgrLevel.h"
#include "src/promo/MgrData.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrBundle.h"
#include "src/services/MgrLanguage.h"
#include "src/services/MgrPrefab.h"
#include "src/services/MgrResource.h"
#include "src/services/MgrTool.h"

namespace {

using engine::LogType;
using game::App;
using gametest::GameSim;

TEST(App, FirstAccessorBringsUpAWholeRoot) {
  GameSim game;
  auto& sim = game.sim();
  // Building the game alone makes no root; the accessor on the next line is what brings it up.
  ASSERT_EQ(sim.world().Find("App"), nullptr);
  game::MgrTool* tool = App::Tool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(App::Tool(), tool) << "a second call hands out the same manager";
  engine::Object* root = sim.world().Find("App");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(sim.world().IsSurvivor(*root));
  EXPECT_EQ(&App::Instance()->object(), root);
  EXPECT_NE(App::Resource(), nullptr);
  EXPECT_NE(App::Bundle(), nullptr);
  EXPECT_NE(App::Prefab(), nullptr);
  EXPECT_NE(App::Level(), nullptr);
  EXPECT_NE(App::Language(), nullptr);
  EXPECT_EQ(App::Data(), nullptr) << "the MgrData child carries no manager yet";
  // Managers made at start sit on children named after their class.
  EXPECT_EQ(tool->object().name(), "MgrTool");
  EXPECT_EQ(tool->object().parent(), root);
  // The template's own MgrAudio (on "Audio") is used; no second one is made.
  EXPECT_EQ(App::Audio()->object().name(), "Audio");
  EXPECT_EQ(root->GetComponentsInChildren<game::MgrAudio>(true).size(), 1u);
  EXPECT_EQ(App::Instance()->m_AppID, 7);
  EXPECT_EQ(App::Instance()->RateUrl(), "https://play.example.org/rate/rex");
  // The gesture recogniser's copy is made once and outlives scene changes.
  auto markers = sim.world().FindObjectsOfType<gametest::GameTestMarker>();
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_TRUE(sim.world().IsSurvivor(markers[0]->object()));
  // Stands in for a scene switch: the root is marked as a survivor, so the pointer taken before is
  // still the manager handed out after it.
  sim.world().DestroySceneObjects();
  EXPECT_EQ(App::Tool(), tool);
}

TEST(App, FirstRunIsDecidedOnceAndRemembered) {
  // Declared outside both blocks so the settings folder outlives the first game and the second one
  // reads what it saved.
  gametest::TempDir settings("firstrun");
  {
    GameSim game({.settingsDir = settings.path});
    App::Instance();
    EXPECT_TRUE(App::FirstRun());
    // The stored value already says "false" for the next launch, while this run still answers
    // true: the answer is fixed at start-up.
    EXPECT_EQ(game.settings().GetString("FirstRun"), "false");
  }
  {
    GameSim game({.settingsDir = settings.path});
    App::Instance();
    EXPECT_FALSE(App::FirstRun());
  }
}

TEST(App, ReleaseModelSilencesTheLogAfterStartUp) {
  GameSim game;
  App::Instance();
  auto& sim = game.sim();
  EXPECT_TRUE(sim.Logged(LogType::Log, "<color=#DC00FFFF>Release Model !</color>"));
  EXPECT_FALSE(sim.Logged("<color=#ff0000>RELEASE</color>"));
  // Written after start-up on purpose: the release line above did get through, so silencing starts
  // only once start-up has logged it.
  sim.log().Info("later");
  EXPECT_FALSE(sim.Logged("later"));
  EXPECT_EQ(App::Language()->type, game::LanguageSource::System);
}

TEST(App, DebugModelKeepsTheLogOn) {
  GameSim game({.overrides = {.exportModel = game::ExportModel::Debug}});
  App::Instance();
  auto& sim = game.sim();
  EXPECT_TRUE(sim.Logged("<color=#DC00FFFF>Test Model !</color>"));
  EXPECT_TRUE(sim.Logged("<color=#ff0000>RELEASE</color>"));
  sim.log().Info("later");
  EXPECT_TRUE(sim.Logged("later"));
  EXPECT_EQ(App::Language()->type, game::LanguageSource::Player);
}

TEST(App, EditionOverrideWins) {
  GameSim game({.overrides = {.exportType = game::ExportType::ApplePay}});
  EXPECT_EQ(App::Instance()->m_ExportType, game::ExportType::ApplePay);
  EXPECT_EQ(App::Instance()->RateUrl(), "https://apps.example.org/rate/rex");
}

TEST(App, FrameRateIsSetOnPhonesOnly) {
  {
    GameSim game({.platform = engine::PlatformKind::Android});
    App::Instance();
    EXPECT_EQ(game.platform().targetFrameRate(), 60);
  }
  {
    GameSim game;
    App::Instance();
    EXPECT_EQ(game.platform().targetFrameRate(), -1);
  }
}

TEST(App, SceneManagerIsMadeWhenTheSceneHasNone) {
  GameSim game({.overrides = {.exportModel = game::ExportModel::Debug}});
  auto& sim = game.sim();
  game::MgrScene* scene = App::Scene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->object().name(), "MgrScene");
  EXPECT_EQ(App::Scene(), scene);
  // A Ref turns false when its object is destroyed, so the check below never follows a dangling
  // pointer.
  engine::Ref<game::MgrScene> first(scene);
  sim.world().DestroySceneObjects();  // the manager goes with its scene
  EXPECT_FALSE(first);
  game::MgrScene* next = App::Scene();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->object().name(), "MgrScene");

  // Registering null logs an error and leaves the current manager in place.
  App::RegisterScene(nullptr);
  EXPECT_TRUE(sim.Logged(LogType::Error, "MgrScene Error!"));
  EXPECT_EQ(App::Scene(), next);
}

TEST(App, MissingTemplateGivesOneErrorAndNoRoot) {
  // A bare Sim is used so the data folder can be one that does not exist; App is therefore
  // attached and detached by hand.
  engine::testing::Sim sim({.dataDir = "/nonexistent"});
  sim.content();
  App::Attach(sim.runtime());
  EXPECT_EQ(App::Tool(), nullptr);
  EXPECT_EQ(sim.CountLogged(LogType::Error), 1u);
  // Must come before the end of the scope, while the runtime App was attached to still exists.
  App::Detach();
}

}  // namespace
