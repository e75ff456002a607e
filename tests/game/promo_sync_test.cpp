// The promotion sync against a real server on 127.0.0.1: the first run fills the cache, a new
// version fetches only what changed, a failed picture is fetched again on the next run, the
// supplementary and overwrite cases, the editions that sync, once per run, and no network.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PromoServer.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using game::PromoKind;
using gametest::Jpeg;
using gametest::PanelApp;
using gametest::PanelConfig;
using gametest::Png;
using gametest::PromoRun;
using gametest::PromoServer;
using gametest::WallApp;
using gametest::WallConfig;
using testsupport::ReadFile;

// Two apps on the wall (one with everything, one with its icon only), one with nothing
// flagged, and one with its fields left empty; two apps on the panel.
struct Demo {
  // App 3 names a poster but has its flag off, app 4 names two pictures with both flags off, and
  // app 5 leaves its flags at the default and names nothing.
  std::vector<WallApp> wall = {
      {.id = 2, .version = 1, .iconName = "egg", .posterName = "egg_big", .buttonEn = "egg_btn"},
      {.id = 3, .version = 1, .poster = false, .iconName = "lava", .posterName = "lava_big"},
      {.id = 4, .icon = false, .poster = false, .iconName = "none", .posterName = "none_big"},
      {.id = 5, .version = 1}};
  std::vector<PanelApp> panel = {{2, 1, "egg_top"}, {3, 1, "lava_top"}};

  // The flags are ignored here: a picture that is named but not flagged is served too, so if the
  // client does not ask for it, the flag is the reason and not an absent file. The tag goes into
  // the picture bytes alone, as in Png("eggv1"), and tells which state of the server a cached file
  // came from.
  void Serve(PromoServer& server, const std::string& tag = "v1") const {
    server.Set("/ad2/AdConfig.json", WallConfig(wall));
    server.Set("/adtop/AdTopConfig.json", PanelConfig(panel));
    for (const WallApp& a : wall) {
      if (!a.iconName.empty())
        server.Set("/ad2/Texture/" + a.iconName + ".png", Png(a.iconName + tag));
      if (!a.posterName.empty())
        server.Set("/ad2/Texture/" + a.posterName + ".jpg", Jpeg(a.posterName + tag));
      if (!a.buttonEn.empty())
        server.Set("/ad2/Texture/" + a.buttonEn + ".png", Png(a.buttonEn + tag));
    }
    for (const PanelApp& p : panel)
      server.Set("/adtop/Texture/" + p.iconName + ".png", Png(p.iconName + tag));
  }
};

// The order of the requests is left open. Sorting keeps duplicates, so a picture fetched twice
// still fails the comparison.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// GoogleTest builds a new fixture for each test, so cache, server and demo start fresh. data is
// computed from temp, which must stay declared before it.
class PromoSync : public ::testing::Test {
 protected:
  testsupport::TempDir temp;
  fs::path data = temp / "data";
  PromoServer server;
  Demo demo;

  std::string Cached(const std::string& rel) { return ReadFile(data / rel); }
  bool Has(const std::string& rel) { return fs::exists(data / rel); }
};

TEST_F(PromoSync, AFirstRunFillsTheCacheWithTheFlaggedPicturesAndWritesTheConfigLast) {
  demo.Serve(server);
  PromoRun run(data, server.Base());
  ASSERT_TRUE(run.Sync());

  // Nine pictures are on the server and six may be fetched: three for egg, one for lava and two
  // for the panel. The other three are lava_big, none and none_big, whose flags are off.
  EXPECT_EQ(Sorted(server.pictureHits()),
            Sorted({"/ad2/Texture/egg_btn.png", "/ad2/Texture/egg.png", "/ad2/Texture/egg_big.jpg",
                    "/ad2/Texture/lava.png", "/adtop/Texture/egg_top.png",
                    "/adtop/Texture/lava_top.png"}))
      << "nothing of an unflagged app, no request for an empty field";
  EXPECT_EQ(Cached("AD/Texture/egg.png"), Png("eggv1"));
  EXPECT_EQ(Cached("AD/Texture/egg_big.jpg"), Jpeg("egg_bigv1"));
  EXPECT_EQ(Cached("AD/Texture/egg_btn.png"), Png("egg_btnv1"));
  EXPECT_EQ(Cached("AD/Texture/lava.png"), Png("lavav1"));
  EXPECT_FALSE(Has("AD/Texture/lava_big.jpg"));
  EXPECT_FALSE(Has("AD/Texture/none.png"));
  EXPECT_EQ(Cached("AIAD/Texture/egg_top.png"), Png("egg_topv1"));
  EXPECT_EQ(Cached("AD/AdConfig.json"), WallConfig(demo.wall)) << "byte for byte";
  EXPECT_EQ(Cached("AIAD/AdTopConfig.json"), PanelConfig(demo.panel));
  EXPECT_EQ(run.game().settings().GetString("ADMissingTexturePathCollection"), "");
  EXPECT_EQ(run.sim().CountLogged(engine::LogType::Error), 0u);
}

// Each run is closed before the next opens the same data directory, so what a later run knows of
// the cached versions comes from the disk.
TEST_F(PromoSync, ASecondRunDownloadsNothingAndANewVersionOnlyWhatChanged) {
  demo.Serve(server);
  {
    PromoRun run(data, server.Base());
    ASSERT_TRUE(run.Sync());
  }
  server.ClearHits();
  {
    PromoRun run(data, server.Base());
    ASSERT_TRUE(run.Sync());
  }
  EXPECT_TRUE(server.pictureHits().empty()) << "the same versions: nothing new";
  EXPECT_EQ(server.Hits("/ad2/AdConfig.json"), 1);

  // App 2 rises on the wall alone and app 3 on the panel alone. The server then has v2 bytes for
  // every picture, so a cached v1 file proves that it was not fetched. Four requests remain: three
  // for egg, one for lava_top.
  demo.wall[0].version = 2;
  demo.panel[1].version = 2;
  demo.Serve(server, "v2");
  server.ClearHits();
  {
    PromoRun run(data, server.Base());
    ASSERT_TRUE(run.Sync());
  }
  EXPECT_EQ(Sorted(server.pictureHits()),
            Sorted({"/ad2/Texture/egg_btn.png", "/ad2/Texture/egg.png", "/ad2/Texture/egg_big.jpg",
                    "/adtop/Texture/lava_top.png"}));
  EXPECT_EQ(Cached("AD/Texture/egg.png"), Png("eggv2"));
  EXPECT_EQ(Cached("AD/Texture/lava.png"), Png("lavav1")) << "unchanged, not fetched";
  EXPECT_EQ(Cached("AIAD/Texture/lava_top.png"), Png("lava_topv2"));
  EXPECT_EQ(Cached("AIAD/Texture/egg_top.png"), Png("egg_topv1"));
  EXPECT_EQ(Cached("AD/AdConfig.json"), WallConfig(demo.wall));
}

TEST_F(PromoSync, SupplementaryFetchesWhatIsMissingAndOverwriteFetchesEverythingFlagged) {
  demo.Serve(server);
  {
    PromoRun run(data, server.Base());
    ASSERT_TRUE(run.Sync());
  }
  // The same version: only the picture gone from the cache comes again.
  fs::remove(data / "AD/Texture/egg_big.jpg");
  fs::remove(data / "AIAD/Texture/egg_top.png");
  server.ClearHits();
  {
    PromoRun run(data, server.Base());
    ASSERT_TRUE(run.Sync());
  }
  // The versions are equal, so these two are asked for because their files are gone; the four
  // pictures still in the cache are left alone.
  EXPECT_EQ(Sorted(server.pictureHits()),
            Sorted({"/ad2/Texture/egg_big.jpg", "/adtop/Texture/egg_top.png"}));

  // A higher version: every flagged picture of the app, present or not.
  demo.wall[1].version = 5;
  demo.Serve(server);
  server.ClearHits();
  {
    PromoRun run(data, server.Base());
    ASSERT_TRUE(run.Sync());
  }
  // lava.png is still in the cache and is fetched all the same. lava_big stays out, because a
  // higher version does not override the flag.
  EXPECT_EQ(server.pictureHits(), (std::vector<std::string>{"/ad2/Texture/lava.png"}));

  // An app new on the server is fetched the same way.
  demo.wall.push_back({.id = 9, .icon = true, .poster = false, .iconName = "fern"});
  demo.Serve(server);
  server.ClearHits();
  {
    PromoRun run(data, server.Base());
    ASSERT_TRUE(run.Sync());
  }
  EXPECT_EQ(server.pictureHits(), (std::vector<std::string>{"/ad2/Texture/fern.png"}));
}

TEST_F(PromoSync, AFailedPictureIsListedFetchedAgainOnTheNextRunAndThenKept) {
  demo.Serve(server);
  // Serve() has just registered the good pictures, so these two answers must come after it to take
  // their place.
  server.Set("/ad2/Texture/egg.png", PromoServer::Answer{"gone", 500});
  server.Set("/adtop/Texture/lava_top.png", PromoServer::Answer{"gone", 503});
  {
    PromoRun run(data, server.Base());
    ASSERT_TRUE(run.Sync());
    // The wall and the panel keep separate lists, in which each file name is followed by a bar.
    EXPECT_EQ(run.game().settings().GetString("ADMissingTexturePathCollection"), "egg.png|");
    EXPECT_EQ(run.game().settings().GetString("AIADMissingTexturePathCollection"), "lava_top.png|");
    EXPECT_GT(run.sim().CountLogged(engine::LogType::Warning), 0u);
    EXPECT_EQ(run.sim().CountLogged(engine::LogType::Error), 0u);
  }
  EXPECT_FALSE(Has("AD/Texture/egg.png")) << "a failure is never kept as a picture";

  // Still failing: listed once.
  server.ClearHits();
  {
    PromoRun run(data, server.Base());
    ASSERT_TRUE(run.Sync());
    EXPECT_EQ(run.game().settings().GetString("ADMissingTexturePathCollection"), "egg.png|");
  }
  // Two reasons call for egg.png in this run, as it is on the list and has no file in the cache.
  // Together they must lead to a single request.
  EXPECT_EQ(server.Hits("/ad2/Texture/egg.png"), 1) << "retried once, not again as missing";

  // The good answers come back but no version changes, so the next run owes its fetches to the
  // failures before and asks for two pictures, not six.
  demo.Serve(server);
  server.ClearHits();
  {
    PromoRun run(data, server.Base());
    ASSERT_TRUE(run.Sync());
    EXPECT_EQ(run.game().settings().GetString("ADMissingTexturePathCollection"), "");
    EXPECT_EQ(run.game().settings().GetString("AIADMissingTexturePathCollection"), "");
  }
  EXPECT_EQ(Sorted(server.pictureHits()),
            Sorted({"/ad2/Texture/egg.png", "/adtop/Texture/lava_top.png"}));
  EXPECT_EQ(Cached("AD/Texture/egg.png"), Png("eggv1"));
  EXPECT_EQ(Cached("AIAD/Texture/lava_top.png"), Png("lava_topv1"));
}

TEST_F(PromoSync, APictureThatCannotBeWrittenIsNotTakenForSavedAndStaysListed) {
  // The directory made below takes the name egg.png, so the download succeeds and the write alone
  // fails. A picture may therefore count as saved after its write, not once its bytes have
  // arrived.
  demo.Serve(server);
  // Something in the way of one picture's file: its write fails.
  fs::create_directories(data / "AD/Texture/egg.png");
  {
    PromoRun run(data, server.Base());
    ASSERT_TRUE(run.Sync());
    EXPECT_EQ(run.game().settings().GetString("ADMissingTexturePathCollection"), "egg.png|");
    EXPECT_FALSE(run.sim().Logged("缓存路径：" + (data / "AD/Texture").string() + "/egg.png"));
    // lava.png is the control: it shows that the expected log text is spelled right, so its
    // absence for egg.png means something.
    EXPECT_TRUE(run.sim().Logged("缓存路径：" + (data / "AD/Texture").string() + "/lava.png"));
  }
  // Out of the way, the next run fetches it and takes it off the list.
  fs::remove(data / "AD/Texture/egg.png");
  PromoRun run(data, server.Base());
  ASSERT_TRUE(run.Sync());
  EXPECT_EQ(Cached("AD/Texture/egg.png"), Png("eggv1"));
  EXPECT_EQ(run.game().settings().GetString("ADMissingTexturePathCollection"), "");
}

TEST_F(PromoSync, ListsWrittenByEarlierVersionsStillRead) {
  demo.Serve(server);
  {
    PromoRun run(data, server.Base());
    ASSERT_TRUE(run.Sync());
  }
  fs::remove(data / "AD/Texture/lava.png");
  // An earlier version's list: a whole entry and one that only ends like a real name.
  {
    // This run is never synced. It is opened to put the list into the settings, and closed so that
    // the next run reads it from there.
    PromoRun run(data, "");
    // Entries must be compared whole: "lava.png|" also occurs inside "xlava.png|", so cutting out
    // each occurrence would leave just "x". Nothing is served as xlava.png, so its fetch fails and
    // its entry has to stay.
    run.game().settings().SetString("ADMissingTexturePathCollection", "xlava.png|lava.png|");
  }
  server.ClearHits();
  PromoRun run(data, server.Base());
  ASSERT_TRUE(run.Sync());
  EXPECT_EQ(server.Hits("/ad2/Texture/lava.png"), 1);
  EXPECT_EQ(server.Hits("/ad2/Texture/xlava.png"), 1);
  EXPECT_EQ(run.game().settings().GetString("ADMissingTexturePathCollection"), "xlava.png|")
      << "removing lava.png leaves xlava.png whole";
}

TEST_F(PromoSync, ACacheBusterGoesToTheServerAndTheFileIsStoredWithoutIt) {
  demo.wall = {{.id = 2, .poster = false, .iconName = "pic?t=5"}};
  demo.Serve(server);
  // In a URL the path ends at the question mark, so the request is for pic with the query t=5.png.
  // Serve() registered the picture under the full name, which that path does not match. The cache
  // file takes the path part too and is called pic, without an extension.
  server.Set("/ad2/Texture/pic", Png("busted"));  // what "pic?t=5.png" names on a server
  PromoRun run(data, server.Base());
  ASSERT_TRUE(run.Sync());
  EXPECT_EQ(Cached("AD/Texture/pic"), Png("busted"));
}

TEST_F(PromoSync, OnlyTheEditionsThatSyncStartItAndOnlyOncePerRun) {
  demo.Serve(server);
  struct Row {
    game::ExportType edition;
    bool syncs;
  };
  const Row rows[] = {{game::ExportType::GoogleFree, true},  {game::ExportType::AmazonFree, true},
                      {game::ExportType::GooglePaid, false}, {game::ExportType::HuaWeiFree, false},
                      {game::ExportType::HuaWeiPaid, false}, {game::ExportType::ApplePay, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.edition));
    // Each edition gets a cache of its own, so none finds files left by the one before. The server
    // is shared, which is why its hits are cleared first.
    testsupport::TempDir own;
    server.ClearHits();
    PromoRun run(own / "data", server.Base(), row.edition);
    ASSERT_NE(run.data(), nullptr);
    run.sim().RunFor(2);
    EXPECT_EQ(run.data()->syncStarted(PromoKind::AD), row.syncs);
    if (!row.syncs) {
      EXPECT_TRUE(server.hits().empty());
      // Started by hand (the privacy consent does so in HuaWeiFree), it runs.
      run.data()->StartAdSync();
      run.data()->StartAdTopSync();
    }
    ASSERT_TRUE(run.Sync());
    // The sync has ended by now. Starting both halves again must do nothing, so each configuration
    // still has one request after the extra time.
    run.data()->StartAdSync();
    run.data()->StartAdTopSync();
    run.sim().RunFor(2);
    EXPECT_EQ(server.Hits("/ad2/AdConfig.json"), 1) << "once per run";
    EXPECT_EQ(server.Hits("/adtop/AdTopConfig.json"), 1);
  }
}

TEST_F(PromoSync, WithoutTheMasterSwitchNothingSyncs) {
  demo.Serve(server);
  PromoRun run(data, server.Base());
  game::MgrData* d = run.data();
  ASSERT_NE(d, nullptr);
  d->isCachaAD = false;  // before its first frame
  // The same span is enough for the sync to start by itself in the test above, so silence here
  // comes from the switch.
  run.sim().RunFor(2);
  EXPECT_FALSE(d->syncStarted(PromoKind::AD));
  EXPECT_TRUE(server.hits().empty());
}

TEST_F(PromoSync, WithTheNetworkAbsentTheGamePlaysOnAtOnce) {
  demo.Serve(server);
  PromoRun run(data, server.Base());
  run.game().services().http().SetReachable(false);
  // The limit of 0.5 is what checks "at once": a sync that sat out a long timeout would miss it.
  // The lambda looks data() up on each call and takes null as not ended yet.
  ASSERT_TRUE(run.RunUntil(
      [&] {
        game::MgrData* d = run.data();
        return d && d->syncEnded(PromoKind::AD) && d->syncEnded(PromoKind::AIAD);
      },
      0.5));
  // The server is up and holds the whole demo, so an empty list means that no request reached it
  // from the client.
  EXPECT_TRUE(server.hits().empty());
  EXPECT_FALSE(Has("AD"));
  EXPECT_EQ(run.sim().CountLogged(engine::LogType::Error), 0u);
  EXPECT_EQ(run.sim().CountLogged(engine::LogType::Warning), 0u) << "nothing to tell anyone";
}

// Both halves have to end within the limit of 5 even though no host answers, and leave neither a
// wall cache nor an error in the log.
TEST_F(PromoSync, TheDefaultHostsAreNotReachedFromATest) {
  PromoRun run(data, "");
  ASSERT_TRUE(run.Sync(5)) << "the default hosts fail at once here";
  EXPECT_FALSE(Has("AD"));
  EXPECT_EQ(run.sim().CountLogged(engine::LogType::Error), 0u);
}

}  // namespace
