// The level manager: refusals, the mode table, the load routines and the white fade, and the
// recovery from a bundle file that is not there.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BundleFixtures.h"
#include "GameSim.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "src/core/App.h"
#include "src/core/QuitApp.h"
#include "src/level/FadeScene.h"
#include "src/level/MgrLevel.h"

namespace {

using game::MgrLevel;
using game::SceneLoadMode;
using Route = MgrLevel::Route;

/// Scenes that exist only inside bundle files, packed by the real packer into a
/// streaming-assets folder.
class SceneBundles {
 public:
  /// `padding`: bytes of an object's name added to each scene, for a bundle that takes frames.
  explicit SceneBundles(const std::vector<std::string>& scenes, std::size_t padding = 0)
      : dir_("scene-bundles") {
    namespace fs = std::filesystem;
    fs::create_directories(dir_.path / "scenes");
    fs::create_directories(dir_.path / "resources");
    fs::create_directories(folder());
    for (const auto& name : scenes) {
      std::ofstream(dir_.path / "scenes" / (name + ".json"))
          << R"({ "name": ")" << name << R"(", "objects": [ { "name": "Packed )" << name
          << R"(" }, { "name": "Padding )" << std::string(padding, 'p')
          << R"(" }, { "name": "MgrScene", "components": [ { "type": "MgrScene" } ] } ] })";
      EXPECT_EQ(gametest::RunTool(
                    {REX_BUNDLE_PACK, "--resources", (dir_.path / "resources").string(), "--scenes",
                     (dir_.path / "scenes").string(), "--out", folder().string(), "scene:" + name}),
                0)
          << name;
    }
  }
  std::filesystem::path folder() const { return dir_.path / "streaming"; }

 private:
  gametest::TempDir dir_;
};

struct LevelSim {
  explicit LevelSim(std::filesystem::path streaming = {}, int fps = 60)
      : game({.overrides = {.exportModel = game::ExportModel::Debug},
              .fps = fps,
              .streamingAssetsPath = std::move(streaming)}) {
    level = game::App::Level();
  }
  engine::testing::Sim& sim() { return game.sim(); }
  const std::string& active() { return sim().content().scenes().activeScene(); }
  float alpha() {
    auto* fade = game::FadeScene::Find(sim().runtime());
    return fade ? fade->alpha() : 0.0f;
  }
  void UseBuiltInScenes() { game::App::Instance()->m_AssetType = game::AssetType::Resource; }
  bool RunUntilScene(const std::string& name, double seconds = 6) {
    return sim().RunUntil([&] { return active() == name; }, seconds);
  }
  std::size_t ErrorsMentioning(const std::string& text) {
    std::size_t n = 0;
    for (const auto& line : sim().logLines())
      if (line.type == engine::LogType::Error && line.message.find(text) != std::string::npos) ++n;
    return n;
  }

  gametest::GameSim game;
  MgrLevel* level = nullptr;
};

TEST(MgrLevelPlan, ModeAndAssetTypeTable) {
  struct Case {
    SceneLoadMode mode;
    MgrLevel::Plan bundle, resource;
  };
  const Case cases[] = {
      {SceneLoadMode::Default, {Route::Plain, false}, {Route::Plain, false}},
      {SceneLoadMode::FadeAsync, {Route::Fade, true}, {Route::Fade, true}},
      {SceneLoadMode::StreamAsync, {Route::Stream, false}, {Route::Plain, false}},
      {SceneLoadMode::StreamFadeAsync, {Route::StreamFade, true}, {Route::Fade, true}},
      {SceneLoadMode::LoadingFadeAsync, {Route::ViaLoading, true}, {Route::ViaLoading, true}},
      {SceneLoadMode::LoadingStreamFadeAsync,
       {Route::ViaLoadingStream, true},
       {Route::ViaLoading, true}},
      {SceneLoadMode::LoadingCacheStreamFadeAsync,
       {Route::HeldStream, true},
       {Route::ViaLoading, true}},
      {SceneLoadMode::LoadingCacheStreamFadeInAsync,
       {Route::HeldStream, false},
       {Route::ViaLoading, false}},
  };
  for (const auto& c : cases) {
    const auto bundle = MgrLevel::PlanFor(c.mode, true);
    const auto resource = MgrLevel::PlanFor(c.mode, false);
    EXPECT_EQ(bundle.route, c.bundle.route) << static_cast<int>(c.mode);
    EXPECT_EQ(bundle.fadeBack, c.bundle.fadeBack) << static_cast<int>(c.mode);
    EXPECT_EQ(resource.route, c.resource.route) << static_cast<int>(c.mode);
    EXPECT_EQ(resource.fadeBack, c.resource.fadeBack) << static_cast<int>(c.mode);
  }
}

TEST(MgrLevel, SecondRequestInTheSameFrameIsRefused) {
  LevelSim t;
  ASSERT_TRUE(t.sim().LoadScene("lvl_a"));
  t.sim().RunFor(0.5);  // the settle after the start-up load
  ASSERT_FALSE(t.level->loading());
  EXPECT_TRUE(t.level->LoadScene("lvl_b", 0, SceneLoadMode::Default));
  EXPECT_FALSE(t.level->LoadScene("lvl_a", 0, SceneLoadMode::Default));
  EXPECT_EQ(t.level->targetScene(), "lvl_b");
  ASSERT_TRUE(t.RunUntilScene("lvl_b", 1));
  t.sim().RunFor(0.5);
  EXPECT_EQ(t.active(), "lvl_b");
}

TEST(MgrLevel, UnsafeSceneNamesAreRefused) {
  LevelSim t;
  for (const char* name : {"../lvl_a", "a/b", "", ".."}) {
    EXPECT_FALSE(t.level->LoadScene(name, 0, SceneLoadMode::StreamAsync)) << name;
    EXPECT_FALSE(t.level->loading()) << name;
  }
}

TEST(MgrLevel, RefusedUntilThreeTenthsAfterAFadeLoad) {
  LevelSim t;
  ASSERT_TRUE(t.sim().LoadScene("lvl_a"));
  t.sim().RunFor(0.5);
  ASSERT_TRUE(t.level->LoadScene("lvl_b", 0, SceneLoadMode::FadeAsync));
  ASSERT_TRUE(t.RunUntilScene("lvl_b", 2));
  t.sim().RunFor(0.2);
  EXPECT_FALSE(t.level->LoadScene("lvl_a", 0, SceneLoadMode::Default));
  t.sim().RunFor(0.2);
  EXPECT_TRUE(t.level->LoadScene("lvl_a", 0, SceneLoadMode::Default));
}

TEST(MgrLevel, FlagIsClearWhileWaitingInLoading) {
  LevelSim t;
  t.UseBuiltInScenes();
  ASSERT_TRUE(t.level->LoadScene("lvl_b", 0, SceneLoadMode::LoadingFadeAsync));
  ASSERT_TRUE(t.RunUntilScene("Loading", 2));
  t.sim().RunFor(0.4);
  EXPECT_EQ(t.active(), "Loading");
  EXPECT_FALSE(t.level->loading());
  ASSERT_TRUE(t.RunUntilScene("lvl_b", 3));
}

// What a change looks like from outside: the active scene and the fade, frame by frame.
std::vector<std::string> Record(LevelSim& t, SceneLoadMode mode, double seconds) {
  std::vector<std::string> frames;
  EXPECT_TRUE(t.level->LoadScene("lvl_b", 0.2f, mode));
  const int count = static_cast<int>(seconds * 60);
  for (int i = 0; i < count; ++i) {
    t.sim().Step();
    frames.push_back(t.active() + " " + std::to_string(static_cast<int>(t.alpha() * 100)));
  }
  return frames;
}

TEST(MgrLevel, BuiltInScenesTurnStreamModesIntoPlainOnes) {
  const std::pair<SceneLoadMode, SceneLoadMode> same[] = {
      {SceneLoadMode::StreamAsync, SceneLoadMode::Default},
      {SceneLoadMode::StreamFadeAsync, SceneLoadMode::FadeAsync},
      {SceneLoadMode::LoadingCacheStreamFadeAsync, SceneLoadMode::LoadingFadeAsync},
      {SceneLoadMode::LoadingStreamFadeAsync, SceneLoadMode::LoadingFadeAsync},
  };
  for (auto [mode, plain] : same) {
    std::vector<std::string> a, b;
    {
      LevelSim t;
      t.UseBuiltInScenes();
      a = Record(t, mode, 3.5);
    }
    {
      LevelSim t;
      t.UseBuiltInScenes();
      b = Record(t, plain, 3.5);
    }
    EXPECT_EQ(a, b) << static_cast<int>(mode);
    EXPECT_EQ(a.back(), "lvl_b 0") << static_cast<int>(mode);
  }
}

TEST(MgrLevel, HeldActivationWaitsForFullWhite) {
  SceneBundles packed({"e_03"});
  LevelSim t(packed.folder());
  ASSERT_TRUE(t.level->LoadScene("e_03", 0, SceneLoadMode::LoadingCacheStreamFadeAsync));
  ASSERT_TRUE(t.RunUntilScene("Loading", 2));
  double whiteSince = -1;
  bool activated = false;
  for (int i = 0; i < 300 && !activated; ++i) {
    t.sim().Step();
    // Full white must have been on screen before the switch, and not for more than 0.3 s.
    if (t.active() == "e_03") {
      activated = true;
      ASSERT_GE(whiteSince, 0) << "activated before the screen was white";
      EXPECT_LE(t.sim().time().time - whiteSince, 0.3 + 1.5 / 60);
    } else if (t.alpha() >= 1.0f) {
      if (whiteSince < 0) whiteSince = t.sim().time().time;
    } else {
      whiteSince = -1;
    }
  }
  ASSERT_TRUE(activated);
  EXPECT_NE(t.sim().world().Find("Packed e_03"), nullptr);
  t.sim().RunFor(1.0);
  EXPECT_EQ(t.alpha(), 0.0f);  // faded back
  EXPECT_FALSE(t.level->currentSceneLoad().valid());
  EXPECT_FALSE(t.level->loading());
}

// The next scene's bundle is asked for at once but read, checked and kept only behind
// "Loading" (the old scene's last seconds do no file work), after the Loading scene's clear:
// the copy it writes stays, with no warning, until the next scene's own clear.
TEST(MgrLevel, TheLoadingScenesClearLeavesTheNextScenesFetchItsCopy) {
  SceneBundles packed({"e_03"}, 1 << 20);
  LevelSim t(packed.folder());
  const std::filesystem::path folder = t.sim().content().cache().folder();
  auto files = [&] {
    std::size_t n = 0;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      (void)entry;
      ++n;
    }
    return n;
  };
  ASSERT_TRUE(t.level->LoadScene("e_03", 0.5f, SceneLoadMode::LoadingCacheStreamFadeAsync));
  t.sim().RunFor(0.4);
  EXPECT_EQ(files(), 0u) << "the fetch did file work while the old scene played";
  ASSERT_TRUE(t.RunUntilScene("Loading", 3));
  t.sim().Step(2);  // the Loading scene's clear has run
  EXPECT_EQ(files(), 1u) << "the fetch's copy went with the clear";
  ASSERT_TRUE(t.RunUntilScene("e_03", 20));
  for (const auto& line : t.sim().logLines())
    EXPECT_EQ(line.message.find("cannot keep"), std::string::npos) << line.message;
  EXPECT_EQ(files(), 0u);
}

TEST(MgrLevel, FadeInModeEndsOnWhite) {
  SceneBundles packed({"e_03"});
  LevelSim t(packed.folder());
  ASSERT_TRUE(t.level->LoadScene("e_03", 0, SceneLoadMode::LoadingCacheStreamFadeInAsync));
  ASSERT_TRUE(t.RunUntilScene("e_03", 4));
  t.sim().RunFor(1.5);
  EXPECT_EQ(t.active(), "e_03");
  EXPECT_EQ(t.alpha(), 1.0f);
}

TEST(MgrLevel, StreamModesOpenTheScenesBundle) {
  SceneBundles packed({"e_03"});
  for (auto mode : {SceneLoadMode::StreamAsync, SceneLoadMode::StreamFadeAsync,
                    SceneLoadMode::LoadingStreamFadeAsync}) {
    LevelSim t(packed.folder());
    ASSERT_TRUE(t.level->LoadScene("e_03", 0, mode));
    ASSERT_TRUE(t.RunUntilScene("e_03", 4)) << static_cast<int>(mode);
    t.sim().RunFor(0.5);
    EXPECT_NE(t.sim().world().Find("Packed e_03"), nullptr);
    EXPECT_EQ(t.alpha(), 0.0f) << static_cast<int>(mode);
    // The bundle goes as soon as its scene is up; the scene's objects stay.
    EXPECT_EQ(t.sim().content().bundles().Find("e_03"), nullptr) << static_cast<int>(mode);
  }
}

TEST(MgrLevel, BackKeyHandlerGoesWhenTheRequestIsAccepted) {
  LevelSim t;
  ASSERT_TRUE(t.sim().LoadScene("lvl_a"));
  t.sim().RunFor(0.5);
  auto* quit = t.sim().world().FindObjectOfType<game::QuitApp>();
  ASSERT_NE(quit, nullptr);
  ASSERT_TRUE(t.level->LoadScene("lvl_b", 2, SceneLoadMode::FadeAsync));
  EXPECT_FALSE(quit->enabled());  // dead at once
  t.sim().Step();
  EXPECT_EQ(t.sim().world().FindObjectOfType<game::QuitApp>(true), nullptr);
  EXPECT_EQ(t.active(), "lvl_a");
}

TEST(MgrLevel, MissingBundleFallsBackToTheMapOnce) {
  SceneBundles packed({"selectmap"});
  LevelSim t(packed.folder());
  ASSERT_TRUE(t.level->LoadScene("e_04", 0, SceneLoadMode::LoadingCacheStreamFadeAsync));
  ASSERT_TRUE(t.RunUntilScene("selectmap", 8));
  EXPECT_GE(t.ErrorsMentioning("e_04"), 1u);
  t.sim().RunFor(1);
  EXPECT_FALSE(t.level->loading());
  EXPECT_EQ(t.alpha(), 0.0f);
}

// A pipe in a bundle's place would block the frame in open() for ever: every stream mode
// refuses it at once, says why and falls back to the map. The alarm fails a run that hangs.
TEST(MgrLevel, BundleThatIsAPipeFallsBackToTheMap) {
  SceneBundles packed({"selectmap"});
  ASSERT_EQ(mkfifo((packed.folder() / "e_04.bundle").c_str(), 0600), 0);
  for (auto mode : {SceneLoadMode::StreamAsync, SceneLoadMode::LoadingStreamFadeAsync,
                    SceneLoadMode::LoadingCacheStreamFadeAsync}) {
    LevelSim t(packed.folder());
    alarm(60);
    ASSERT_TRUE(t.level->LoadScene("e_04", 0, mode));
    const bool fellBack = t.RunUntilScene("selectmap", 8);
    alarm(0);
    EXPECT_TRUE(fellBack) << static_cast<int>(mode);
    EXPECT_GE(t.ErrorsMentioning("not a regular file"), 1u) << static_cast<int>(mode);
    EXPECT_EQ(t.ErrorsMentioning("not a regular file"), t.ErrorsMentioning("e_04.bundle"))
        << static_cast<int>(mode);
  }
}

// A run started at "Loading" has no change waiting behind it: it goes on to the map, and the
// manager then takes requests again. A "Loading" a change put up is left by that change only.
TEST(MgrLevel, LoadingShownAloneGoesOnToTheMap) {
  SceneBundles packed({"selectmap"});
  LevelSim t(packed.folder());
  ASSERT_TRUE(t.sim().LoadScene("Loading"));
  t.sim().RunFor(0.5);
  EXPECT_EQ(t.active(), "Loading");
  EXPECT_TRUE(t.level->loading()) << "the map's change is under way";
  ASSERT_TRUE(t.RunUntilScene("selectmap", 4));
  t.sim().RunFor(1);
  EXPECT_EQ(t.active(), "selectmap");
  EXPECT_EQ(t.alpha(), 0.0f);
  EXPECT_FALSE(t.level->loading());
  EXPECT_EQ(t.sim().CountLogged(engine::LogType::Error), 0u);
  EXPECT_TRUE(t.level->LoadScene("lvl_b", 0, SceneLoadMode::Default));
}

TEST(MgrLevel, MissingMapFallsBackToTheTitleAndStops) {
  for (auto mode : {SceneLoadMode::LoadingCacheStreamFadeAsync, SceneLoadMode::StreamAsync,
                    SceneLoadMode::LoadingStreamFadeAsync}) {
    gametest::TempDir empty("no-bundles");
    LevelSim t(empty.path);
    ASSERT_TRUE(t.level->LoadScene("selectmap", 0, mode));
    t.sim().RunFor(6);
    // One error for the map, one for the title it fell back to, then nothing more.
    EXPECT_GE(t.ErrorsMentioning("selectmap"), 1u) << static_cast<int>(mode);
    EXPECT_GE(t.ErrorsMentioning("title"), 1u) << static_cast<int>(mode);
    const auto errors = t.sim().CountLogged(engine::LogType::Error);
    t.sim().RunFor(4);
    EXPECT_EQ(t.sim().CountLogged(engine::LogType::Error), errors) << "retried";
    EXPECT_FALSE(t.level->loading()) << static_cast<int>(mode);
    EXPECT_TRUE(t.level->LoadScene("lvl_b", 0, SceneLoadMode::Default));
  }
}

}  // namespace
