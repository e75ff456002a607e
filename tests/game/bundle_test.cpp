/*
 * Runs the bundle manager inside a simulated game against really packed bundle files and checks
 * what it loads, keeps, unloads, logs and refuses. Each test starts a game, hands the manager's
 * routines to a runner object and steps frames until callbacks have filled a vector or a time
 * limit has passed. Two tables are compared throughout: the manager's own, read through IsLoaded
 * and loadedCount, and the engine's, read through engineBundles. They must agree after every load
 * and unload. Tests that cover several platforms or load forms tear the game down and start a
 * fresh one for each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BundleFixtures.h"
#include "GameSim.h"
#include "engine/content/BundleCache.h"
#include "engine/content/Bundles.h"
#include "engine/content/Content.h"
#include "engine/net/Http.h"
#include "engine/testing/Sim.h"
#include "src/core/App.h"
#include "src/services/MgrBundle.h"
#include "src/services/TemplateCopy.h"

namespace {

using engine::AssetType;
using engine::LogType;
using game::App;
using game::MgrBundle;
using gametest::GameSim;
using AssetPtr = std::shared_ptr<engine::Asset>;

// Holds one packed folder per test and the game reading from it. Start must run before any other
// helper, since they all reach through game_ or the pointers that Start sets.
class BundleTest : public ::testing::Test {
 protected:
  /// A game over the packed bundles; with an HTTP client unless told otherwise (the game has
  /// one, and it makes every bundle read take a frame or more, as a real download does).
  void Start(engine::PlatformKind platform = engine::PlatformKind::Desktop, bool withHttp = true) {
    // Filled field by field: as a braced temporary these options came out with a path freed
    // twice in the g++ 12 build.
    gametest::GameSimOptions options;
    options.platform = platform;
    // Debug: the log stays on after start-up, so its lines can be asserted.
    options.overrides.exportModel = game::ExportModel::Debug;
    // A frame lasts 0.1 s, so the 2 s limit in RunUntilCount allows about 20 frames.
    options.fps = 10;
    options.streamingAssetsPath = packed_.folder();
    game_ = std::make_unique<GameSim>(std::move(options));
    // A run without a network client reads bundles at once.
    if (!withHttp) sim().runtime().Provide<engine::HttpClient>(nullptr);
    // This pointer and runner_ belong to the running game and go stale when it is torn down; the
    // next Start sets them anew.
    bundles_ = App::Bundle();
    ASSERT_NE(bundles_, nullptr);
    runner_ = sim().CreateObject("Caller")->AddComponent<gametest::RoutineRunner>();
  }
  // Also called by tests in the middle of a loop. Start builds the new game before the assignment
  // would free the old one, so without this call two games would exist at once.
  void TearDown() override { game_.reset(); }

  engine::testing::Sim& sim() { return game_->sim(); }
  engine::Bundles& engineBundles() { return sim().content().bundles(); }
  void Run(engine::Routine routine) { runner_->StartRoutine(std::move(routine)); }
  // The callback holds a reference to the vector, which must outlive every routine that may still
  // call it.
  MgrBundle::AssetCallback Keep(std::vector<AssetPtr>& into) {
    return [&into](const AssetPtr& asset) { into.push_back(asset); };
  }
  // Accepts more than n, so a test that cares about duplicates has to check the exact size
  // afterwards.
  bool RunUntilCount(const std::vector<AssetPtr>& got, std::size_t n) {
    return sim().RunUntil([&] { return got.size() >= n; }, 2.0);
  }

  // Declared before game_ and so destroyed after it: the folder is there for as long as a game can
  // read from it.
  gametest::PackedBundles packed_;
  std::unique_ptr<GameSim> game_;
  MgrBundle* bundles_ = nullptr;
  gametest::RoutineRunner* runner_ = nullptr;
};

/// The four load routines, untyped, as one table.
struct LoadForm {
  const char* name;
  // True for the forms that hand the asset over in a later frame even when the bundle is already
  // in the table.
  bool async;
  // A plain function pointer, which the lambdas below convert to because they capture nothing.
  engine::Routine (*start)(MgrBundle& bundles, std::string bundle, std::string asset,
                           MgrBundle::AssetCallback callback, bool unloadAfter);
};
const LoadForm kLoadForms[] = {
    {"LoadAsset", false,
     [](MgrBundle& m, std::string b, std::string a, MgrBundle::AssetCallback c, bool u) {
       return m.LoadAsset(std::move(b), std::move(a), std::move(c), u);
     }},
    {"LoadAssetCached", false,
     [](MgrBundle& m, std::string b, std::string a, MgrBundle::AssetCallback c, bool u) {
       return m.LoadAssetCached(std::move(b), std::move(a), std::move(c), u);
     }},
    {"LoadAssetAsync", true,
     [](MgrBundle& m, std::string b, std::string a, MgrBundle::AssetCallback c, bool u) {
       return m.LoadAssetAsync(std::move(b), std::move(a), std::move(c), u);
     }},
    {"LoadAssetAsyncCached", true,
     [](MgrBundle& m, std::string b, std::string a, MgrBundle::AssetCallback c, bool u) {
       return m.LoadAssetAsyncCached(std::move(b), std::move(a), std::move(c), u);
     }},
};

TEST_F(BundleTest, BasePathKeepsFilePrefixExceptOnAndroidFromTheFirstFrame) {
  struct Case {
    engine::PlatformKind platform;
    bool prefixedAfterFirstFrame;
  };
  for (const Case& c :
       {Case{engine::PlatformKind::Desktop, true}, Case{engine::PlatformKind::IPhone, true},
        Case{engine::PlatformKind::Android, false}}) {
    SCOPED_TRACE(engine::PlatformKindName(c.platform));
    TearDown();
    Start(c.platform);
    const std::string folder = packed_.folder().string();
    // Every platform starts with the prefix. Only the first frame takes it off, and only on
    // Android, so a path read before that frame differs there from one read later.
    EXPECT_EQ(bundles_->basePath(), "file://" + folder + "/") << "as the manager is made";
    sim().Step(1);
    EXPECT_EQ(bundles_->basePath(), (c.prefixedAfterFirstFrame ? "file://" : "") + folder + "/");
    EXPECT_EQ(bundles_->Location("e_01"), bundles_->basePath() + "e_01" + ".bundle");
  }
}

TEST_F(BundleTest, EveryFormLoadsFromARealPackedBundleOnAndroidAndDesktop) {
  for (auto platform : {engine::PlatformKind::Desktop, engine::PlatformKind::Android}) {
    for (const LoadForm& form : kLoadForms) {
      SCOPED_TRACE(std::string(form.name) + " on " + engine::PlatformKindName(platform));
      TearDown();
      Start(platform);
      sim().Step(1);  // Android's plain folder path from here on
      // A fresh vector for each form, so a late callback from one cannot count for another.
      std::vector<AssetPtr> got;
      Run(form.start(*bundles_, "BundleRock", "BundleRock", Keep(got), false));
      ASSERT_TRUE(RunUntilCount(got, 1));
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0]->type(), AssetType::Template) << "untyped: a template is a template";
      EXPECT_TRUE(bundles_->IsLoaded("BundleRock"));
      EXPECT_NE(engineBundles().Find("BundleRock"), nullptr) << "its templates are visible";
      EXPECT_EQ(sim().CountLogged(LogType::Error), 0u);
    }
  }
}

TEST_F(BundleTest, ABundleInTheTableGivesItsAssetWithinTheCallWithoutTouchingTheFile) {
  Start();
  std::vector<AssetPtr> got;
  Run(bundles_->LoadAsset("BundleRock", "BundleRock", Keep(got), false));
  EXPECT_TRUE(got.empty()) << "the first load reads the file in a later frame";
  ASSERT_TRUE(RunUntilCount(got, 1));
  // With the file gone, the loads below can succeed only from the bundle already in the table.
  std::filesystem::remove(packed_.File("BundleRock"));
  for (const LoadForm& form : kLoadForms) {
    // The asynchronous forms would not have called back by the check that follows; they have their
    // own test.
    if (form.async) continue;
    SCOPED_TRACE(form.name);
    const std::size_t before = got.size();
    Run(form.start(*bundles_, "BundleRock", "bundle_tap", Keep(got), false));
    ASSERT_EQ(got.size(), before + 1) << "called before StartRoutine returned";
    EXPECT_EQ(got.back()->type(), AssetType::Audio);
  }
  EXPECT_EQ(sim().CountLogged(LogType::Error), 0u);
}

TEST_F(BundleTest, AsynchronousFormsHandTheAssetOverInALaterFrame) {
  Start();
  std::vector<AssetPtr> got;
  Run(bundles_->LoadAsset("BundleRock", "BundleRock", Keep(got), false));
  ASSERT_TRUE(RunUntilCount(got, 1));
  Run(bundles_->LoadAssetAsync("BundleRock", "BundleRock", Keep(got), false));
  // Still one asset: the bundle is in the table, but the asynchronous form waits for the next
  // frame before it calls back.
  EXPECT_EQ(got.size(), 1u);
  sim().Step(1);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], got[1]) << "the same asset of the one bundle";
}

TEST_F(BundleTest, AMissingFileLogsOneErrorAndNeverCallsBack) {
  for (bool withHttp : {true, false}) {
    for (const LoadForm& form : kLoadForms) {
      SCOPED_TRACE(std::string(form.name) + (withHttp ? " over HTTP" : " read directly"));
      TearDown();
      Start(engine::PlatformKind::Desktop, withHttp);
      std::vector<AssetPtr> got;
      // Unloading afterwards is asked for as well, so this also covers an unload request for a
      // bundle that never arrived; it must not add a second error.
      Run(form.start(*bundles_, "NoSuchBundle", "NoSuchBundle", Keep(got), true));
      sim().RunFor(1.0);
      EXPECT_TRUE(got.empty());
      EXPECT_FALSE(bundles_->IsLoaded("NoSuchBundle"));
      EXPECT_EQ(sim().CountLogged(LogType::Error), 1u);
      for (const auto& line : sim().logLines()) {
        if (line.type == LogType::Error) {
          EXPECT_NE(line.message.find("NoSuchBundle.bundle"), std::string::npos) << line.message;
        }
      }
    }
  }
}

TEST_F(BundleTest, UnloadAfterDropsTheBundleAndKeepsTheAsset) {
  Start();
  std::vector<AssetPtr> got;
  bool loadedDuringCallback = false;
  Run(bundles_->LoadAsset<AssetType::Template>(
      "BundleRock", "BundleRock",
      [&](const AssetPtr& asset) {
        // Noted inside the callback, because the order matters: the bundle is still loaded while
        // the caller receives the asset and is dropped only afterwards.
        loadedDuringCallback = bundles_->IsLoaded("BundleRock");
        got.push_back(asset);
      },
      true));
  ASSERT_TRUE(RunUntilCount(got, 1));
  EXPECT_TRUE(loadedDuringCallback);
  EXPECT_FALSE(bundles_->IsLoaded("BundleRock"));
  EXPECT_EQ(bundles_->loadedCount(), 0u);
  EXPECT_EQ(engineBundles().Find("BundleRock"), nullptr);
  ASSERT_FALSE(got[0]->destroyed());
  // The template still makes objects with the bundle gone.
  engine::Object* copy = game::CopyTemplate(sim().runtime(), *got[0], nullptr, {1, 2, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "BundleRock");
  EXPECT_NE(copy->GetComponent<gametest::GameTestMarker>(), nullptr);
}

TEST_F(BundleTest, UnloadAfterAlsoWhenTheAssetIsNotThere) {
  Start();
  std::vector<AssetPtr> got;
  // A template asked for as a sound is not there; the bundle goes all the same.
  Run(bundles_->LoadAsset<AssetType::Audio>("BundleRock", "BundleRock", Keep(got), true));
  // No callback will come to wait for, so the test lets a fixed time pass. The empty log then
  // shows that an asset of the wrong type counts as not found and not as an error.
  sim().RunFor(1.0);
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(bundles_->IsLoaded("BundleRock"));
  EXPECT_EQ(sim().CountLogged(LogType::Error), 0u);
}

TEST_F(BundleTest, TypedFormsAskForThatTypeOnly) {
  Start();
  std::vector<AssetPtr> sound, asTemplate, untyped;
  Run(bundles_->LoadAsset<AssetType::Audio>("BundleRock", "bundle_tap", Keep(sound), false));
  ASSERT_TRUE(RunUntilCount(sound, 1));
  // The bundle is in the table by now, so this load and the next one finish within the call. That
  // is why the checks below need no frames in between.
  Run(bundles_->LoadAsset<AssetType::Template>("BundleRock", "bundle_tap", Keep(asTemplate),
                                               false));
  Run(bundles_->LoadAsset("BundleRock", "BundlePebble", Keep(untyped), false));
  EXPECT_EQ(sound[0]->type(), AssetType::Audio);
  EXPECT_TRUE(asTemplate.empty());
  ASSERT_EQ(untyped.size(), 1u);
  EXPECT_EQ(untyped[0]->type(), AssetType::Template) << "the nested template was packed too";
}

TEST_F(BundleTest, UnloadWithObjectsDestroysLoadedAssetsWithoutKeepsThem) {
  Start();
  // The first round leaves the asset alive but drops the bundle, so the second has to read the
  // file again and gets a bundle of its own to destroy.
  for (bool unloadObjects : {false, true}) {
    SCOPED_TRACE(unloadObjects ? "unloadObjects" : "keep objects");
    std::vector<AssetPtr> got;
    Run(bundles_->LoadAsset("BundleRock", "BundleRock", Keep(got), false));
    ASSERT_TRUE(RunUntilCount(got, 1));
    bundles_->Unload("BundleRock", unloadObjects);
    EXPECT_FALSE(bundles_->IsLoaded("BundleRock"));
    EXPECT_EQ(engineBundles().Find("BundleRock"), nullptr);
    EXPECT_EQ(got[0]->destroyed(), unloadObjects);
  }
  // Unloading an unknown name does nothing and logs nothing.
  bundles_->Unload("NeverLoaded", true);
  EXPECT_EQ(sim().CountLogged(LogType::Error), 0u);
}

TEST_F(BundleTest, UnloadAllEmptiesTheTable) {
  Start();
  // An empty table is allowed too.
  bundles_->UnloadAll(true);
  EXPECT_EQ(bundles_->loadedCount(), 0u);
  Run(bundles_->DownloadBundle("BundleRock"));
  // Plain and cached downloads go into the same table, so a single UnloadAll has to clear both.
  Run(bundles_->DownloadBundleCached("Rock2B1"));
  ASSERT_TRUE(sim().RunUntil([&] { return bundles_->loadedCount() == 2; }, 2.0));
  bundles_->UnloadAll(true);
  EXPECT_EQ(bundles_->loadedCount(), 0u);
  EXPECT_FALSE(bundles_->IsLoaded("BundleRock"));
  EXPECT_FALSE(bundles_->IsLoaded("Rock2B1"));
  EXPECT_TRUE(engineBundles().loaded().empty());
}

TEST_F(BundleTest, TwoDownloadsOfOneNameInOneFrameLeaveOneEntry) {
  for (bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "cached" : "plain");
    TearDown();
    Start();
    std::vector<AssetPtr> first, second;
    if (cached) {
      // Four requests start before any read can finish. They must share one entry, and each load
      // must still get its own callback exactly once.
      Run(bundles_->DownloadBundleCached("BundleRock"));
      Run(bundles_->DownloadBundleCached("BundleRock"));
      Run(bundles_->LoadAssetCached("BundleRock", "BundleRock", Keep(first), false));
      Run(bundles_->LoadAssetAsyncCached("BundleRock", "BundlePebble", Keep(second), false));
    } else {
      Run(bundles_->DownloadBundle("BundleRock"));
      Run(bundles_->DownloadBundle("BundleRock"));
      Run(bundles_->LoadAsset("BundleRock", "BundleRock", Keep(first), false));
      Run(bundles_->LoadAssetAsync("BundleRock", "BundlePebble", Keep(second), false));
    }
    ASSERT_TRUE(sim().RunUntil([&] { return !first.empty() && !second.empty(); }, 2.0));
    // A few more frames give a duplicate entry or a second callback time to show up.
    sim().Step(3);
    EXPECT_EQ(bundles_->loadedCount(), 1u);
    EXPECT_EQ(engineBundles().loaded().size(), 1u);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(sim().CountLogged(LogType::Error), 0u);
  }
}

TEST_F(BundleTest, TwoAsyncLoadsThatBothUnloadAfterBothArrive) {
  Start();
  std::vector<AssetPtr> got;
  // Both loads want the bundle gone when they finish. The one that ends first must not take it
  // from the other, and the last must leave both tables empty.
  Run(bundles_->LoadAssetAsync("BundleRock", "BundleRock", Keep(got), true));
  Run(bundles_->LoadAssetAsync("BundleRock", "BundlePebble", Keep(got), true));
  ASSERT_TRUE(RunUntilCount(got, 2));
  sim().Step(3);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(bundles_->loadedCount(), 0u);
  EXPECT_TRUE(engineBundles().loaded().empty());
  EXPECT_EQ(sim().CountLogged(LogType::Error), 0u);
}

TEST_F(BundleTest, CachedDownloadsKeepACopyInTheCache) {
  Start();
  Run(bundles_->DownloadBundleCached("BundleRock"));
  ASSERT_TRUE(sim().RunUntil([&] { return bundles_->IsLoaded("BundleRock"); }, 2.0));
  engine::BundleCache& cache = sim().content().cache();
  // A copy is found by the bundle's full location together with the cache version, not by the bare
  // name.
  EXPECT_TRUE(cache.IsCached(bundles_->Location("BundleRock"), MgrBundle::kCacheVersion));
  EXPECT_GT(cache.bytesOnDisk(), 0u);
  // From the copy once the shipped file is gone.
  bundles_->UnloadAll(false);
  // The table was emptied and the shipped file is removed, so the copy on disk is the only source
  // left for the load below.
  std::filesystem::remove(packed_.File("BundleRock"));
  std::vector<AssetPtr> got;
  Run(bundles_->LoadAssetCached("BundleRock", "BundleRock", Keep(got), true));
  ASSERT_TRUE(RunUntilCount(got, 1));
  EXPECT_EQ(sim().CountLogged(LogType::Error), 0u);
}

TEST_F(BundleTest, NamesThatAreNoPlainFileNameAreRefused) {
  Start();
  // A real file one folder up, which a careless join would reach.
  std::filesystem::copy_file(packed_.File("BundleRock"),
                             packed_.folder().parent_path() / "Up.bundle");
  for (const char* name : {"../Up", "sub/BundleRock", "/etc/passwd", "", "..", "Bundle Rock",
                           "BundleRock?x=1", "%2e%2e/Up"}) {
    SCOPED_TRACE(name);
    // Cleared for each name, because the count below expects exactly two errors: one from the load
    // and one from the download.
    sim().ClearLog();
    std::vector<AssetPtr> got;
    Run(bundles_->LoadAsset(name, "BundleRock", Keep(got), false));
    Run(bundles_->DownloadBundleCached(name));
    sim().RunFor(0.5);
    EXPECT_TRUE(got.empty());
    // Refused before anything is read, so no entry is left behind even for a name that leads to a
    // real file.
    EXPECT_EQ(bundles_->loadedCount(), 0u);
    EXPECT_EQ(sim().CountLogged(LogType::Error), 2u);
    EXPECT_TRUE(sim().Logged(LogType::Error,
                             "MgrBundle: refused the bundle name \"" + std::string(name) + "\""));
  }
  EXPECT_TRUE(game::IsSafeBundleName("e_01"));
  EXPECT_TRUE(game::IsSafeBundleName("Rock2B1"));
  // Dots, hyphens and tildes are fine inside a name, although the name \"..\" is refused above.
  EXPECT_TRUE(game::IsSafeBundleName("a.b-c~d"));
}

TEST_F(BundleTest, ACallbackThatThrowsIsLoggedAndTheBundleStillGoes) {
  Start();
  Run(bundles_->LoadAsset(
      "BundleRock", "BundleRock", [](const AssetPtr&) { throw std::runtime_error("boom"); }, true));
  // The exception must stay inside the manager: it becomes a log line naming the asset, the bundle
  // and the exception's text, and the requested unload still follows.
  sim().RunFor(1.0);
  EXPECT_TRUE(sim().Logged(LogType::Error,
                           "MgrBundle: the callback for \"BundleRock\" of bundle \"BundleRock\" "
                           "failed: boom"));
  EXPECT_FALSE(bundles_->IsLoaded("BundleRock"));
}

}  // namespace
