// The promotion wall, its button and the top panel on the real title, against a promotion
// server on the loopback.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "PromoGame.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "src/info/NumLockView.h"
#include "src/promo/AdButton.h"
#include "src/promo/AdItem.h"
#include "src/promo/AdView.h"
#include "src/promo/AiAdIcon.h"
#include "src/promo/AiAdPanel.h"
#include "src/promo/PosterMove.h"
#include "src/promo/PromoState.h"
#include "src/promo/StoreLink.h"

namespace {

using game::ExportType;
using gametest::InfoSetup;
using gametest::PromoGame;
using gametest::WallServer;
using nlohmann::json;

// All three paths lead into the loaded title. The wall is an instance made at run time, so its
// path finds nothing until the button is tapped, and nothing again after the wall closes.
constexpr const char* kButton = "UI Root/BottomRight/AdButton";
constexpr const char* kWall = "UI Root/AdView(Clone)";
constexpr const char* kPanel = "UI Root/Top/AiAdPanel";

// With the defaults the links come from the GoogleAdd fields and no gate stands before them. Tests
// of another edition or of the kid lock have to pass both values.
InfoSetup Made(ExportType edition = ExportType::GoogleFree, bool kidLock = false) {
  InfoSetup s;
  s.edition = edition;
  s.kidLock = kidLock;
  return s;
}

/// Steps the game until `done` holds, giving the server thread time to answer.
bool Settle(PromoGame& g, const std::function<bool()>& done, double timeout = 30) {
  return g.sim().RunUntil(
      [&] {
        // The simulated clock can run far ahead of the server's real one. A real millisecond per
        // check keeps the timeout from being used up before an answer could arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
      },
      timeout);
}

game::AdButton* Button(PromoGame& g) {
  engine::Object* o = g.Find(kButton);
  return o ? o->GetComponent<game::AdButton>() : nullptr;
}
// Looks the wall up afresh on each call, so a null result is how the tests tell that no wall is
// open. A pointer kept from before a close must not be used again.
game::AdView* Wall(PromoGame& g) {
  engine::Object* o = g.Find(kWall);
  return o ? o->GetComponent<game::AdView>() : nullptr;
}

/// Loads the title, waits for the button to show its app, opens the wall and waits until its
/// pictures are in.
game::AdView* OpenWall(PromoGame& g, std::size_t posters, std::size_t icons) {
  // A title that is already up is kept, so a test can load it first to look at the button, or open
  // the wall a second time in the same running game.
  if (!g.Find("UI Root")) {
    EXPECT_TRUE(g.Load("title"));
  }
  game::AdButton* button = Button(g);
  EXPECT_NE(button, nullptr);
  // The helper returns a pointer, so it can't use ASSERT, which needs a void function. It records
  // the failure and returns null, and the caller's ASSERT_NE ends the test.
  if (!button) return nullptr;
  EXPECT_TRUE(Settle(g, [&] { return button->shownApp() != 0; }));
  button->OnButtonTap();
  g.sim().Step();
  game::AdView* wall = Wall(g);
  EXPECT_NE(wall, nullptr);
  if (!wall) return nullptr;
  EXPECT_TRUE(Settle(g, [&] {
    // The counts are compared before the pictures. While the wall is still empty the loop below
    // has nothing to visit and would report everything as loaded.
    if (wall->posterCount() != posters || wall->iconCount() != icons) return false;
    for (auto* p : g.Find(kWall)->GetComponentsInChildren<game::AdPicture>())
      if (!p->loaded()) return false;
    return true;
  }));
  return wall;
}

// The x values are local to the posters' parent and come in the order the component search
// returns, which is what the expected lists are written in. It needs an open wall.
std::vector<float> PosterXs(PromoGame& g) {
  std::vector<float> xs;
  for (auto* p : g.Find(kWall)->GetComponentsInChildren<game::AdPoster>())
    xs.push_back(p->object().transform().localPosition().x);
  return xs;
}

// Posters are asked for as .jpg while icons and the configuration end otherwise, so the suffix is
// enough to pick them out. Repeats are kept, so a poster asked for twice makes the list differ
// from the expected one.
std::vector<std::string> PosterRequests(WallServer& server) {
  std::vector<std::string> out;
  for (const auto& s : server.seen())
    if (s.ends_with(".jpg")) out.push_back(s);
  return out;
}

// ---- the wall ------------------------------------------------------------------------------

struct PosterCase {
  int posters;
  std::vector<float> xs;  // layout, in creation order
  bool slides;
};

TEST(PromoWall, PostersAreLaidOutLoadedInOrderAndSlideOnlyWithMoreThanTwo) {
  // The title is loaded from the built content, so without it the test is skipped and does not
  // count as failed.
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  // The first poster sits at 0 and the rest go left and right in turn, 570 apart. Four give 0,
  // -570, 570, -1140, so an even count has one more on the left.
  const PosterCase cases[] = {
      {1, {0}, false},
      {2, {0, -570}, false},
      {4, {0, -570, 570, -1140}, true},
      {8, {0, -570, 570, -1140, 1140, -1710, 1710, -2280}, true},
  };
  for (const PosterCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.posters) + " posters");
    WallServer server;
    server.Put("/ad2/AdConfig.json", gametest::FixedWall(server, c.posters, 3).dump());
    PromoGame g(Made(), server);
    ASSERT_NE(OpenWall(g, static_cast<std::size_t>(c.posters), 3), nullptr);
    EXPECT_EQ(PosterXs(g), c.xs);
    // Loaded in the list's order, one poster every 0.1 s, each asked for once (the server
    // may see them in another order: the transfers overlap).
    std::vector<int> ids;
    for (auto* p : g.Find(kWall)->GetComponentsInChildren<game::AdPoster>())
      ids.push_back(p->item()->AppID);
    std::vector<int> order;
    for (int i = 0; i < c.posters; ++i) order.push_back(2001 + i);
    EXPECT_EQ(ids, order);
    // Only the requests need sorting. The expected names are made from rising ids of equal length,
    // 2001, 2002 and so on, so they are in text order already.
    std::vector<std::string> requests = PosterRequests(server), expected;
    for (int id : order) expected.push_back("/ad2/Texture/p" + std::to_string(id) + ".jpg");
    std::sort(requests.begin(), requests.end());
    EXPECT_EQ(requests, expected);
    // Loading has used up an unknown part of the carousel's time, so the run below covers only
    // what is left. With the timer at 1.2 it runs 4.1 s and stops at 5.3, just after a slide would
    // have begun and before it could end.
    auto* carousel = g.Find(std::string(kWall) + "/Top/Posters")->GetComponent<game::PosterMove>();
    // The automatic slide starts once the carousel's timer passes 5 s.
    g.sim().RunFor(5.3 - carousel->timer());
    EXPECT_EQ(carousel->isMove(), c.slides);
    g.sim().RunFor(1.3);  // the slide and its settling
    EXPECT_FALSE(carousel->isMove());
    std::vector<float> moved = c.xs;
    // The wall's slide is its layout's spacing, so a wrapped poster keeps the same gap.
    const auto step = static_cast<float>(carousel->MoveDis);
    EXPECT_EQ(step, 570.0f);
    if (c.slides) {
      for (float& x : moved) x += step;
      // The rightmost poster wrapped round to one step left of the leftmost.
      auto right = std::max_element(moved.begin(), moved.end());
      // Four posters shifted by 570 stand at 570, 0, 1140, -570. The one at 1140 goes to -570 -
      // 570 = -1140, which gives 570, 0, -1140, -570. All values are whole numbers, so comparing
      // floats exactly works.
      const float left = *std::min_element(moved.begin(), moved.end());
      *right = left - step;
    }
    EXPECT_EQ(PosterXs(g), moved);
    // A drag never leaves a carousel of one or two marked as moving.
    auto* first = g.Find(kWall)->GetComponentsInChildren<game::AdPoster>().front();
    // With more than two posters the same drag starts a new slide at once, so the flag for the
    // automatic slide also gives the answer expected here.
    first->OnPosterDrag({25, 0});
    EXPECT_EQ(carousel->isMove(), c.slides);
  }
}

TEST(PromoWall, IconsFillRowsOfSixAndADragDuringASlideOnlyRestartsTheTimer) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  WallServer server;
  server.Put("/ad2/AdConfig.json", gametest::FixedWall(server, 3, 7).dump());
  PromoGame g(Made(), server);
  ASSERT_NE(OpenWall(g, 3, 7), nullptr);
  std::vector<engine::Vec3> at;
  for (auto* i : g.Find(kWall)->GetComponentsInChildren<game::AdItem>())
    at.push_back(i->object().transform().localPosition());
  ASSERT_EQ(at.size(), 7u);
  EXPECT_EQ(at[0], engine::Vec3(-310, -345, 0));
  // Icons are 122 apart, so the sixth stands at -310 + 610 = 300. The seventh starts a new row,
  // back at -310 and 128 lower, at -473.
  EXPECT_EQ(at[5], engine::Vec3(-310 + 5 * 122, -345, 0));
  EXPECT_EQ(at[6], engine::Vec3(-310, -473, 0));

  auto* carousel = g.Find(std::string(kWall) + "/Top/Posters")->GetComponent<game::PosterMove>();
  // A distance unlike the layout's 570 shows that the slide and the wrap both read this field. It
  // is set after the wall has opened, so the opening can't replace it.
  carousel->MoveDis = 532;  // the carousel's own default, less than the layout's spacing
  auto* poster = g.Find(kWall)->GetComponentsInChildren<game::AdPoster>().front();
  poster->OnPosterDrag({25, 0});  // right: everything moves right
  EXPECT_TRUE(carousel->isMove());
  g.sim().RunFor(0.5);
  poster->OnPosterDrag({-25, 0});  // nothing while a slide runs
  // The refused drag has left the timer running. The explicit request on the next line is the one
  // that sets it back to 0.
  EXPECT_GT(carousel->timer(), 0.0f);
  carousel->RequestMove(+1);  // a request then only restarts the automatic timer
  EXPECT_EQ(carousel->timer(), 0.0f);
  // With the 0.5 s above this makes 1.3 s since the drag, the same time the test before allows for
  // a slide and its settling.
  g.sim().RunFor(0.8);
  // The posters began at 0, -570, 570 and moved to 532, -38, 1102. The last wraps to -38 - 532 =
  // -570. A left drag taken in between would have given other numbers.
  EXPECT_FALSE(carousel->isMove());
  // Right by 532, then the rightmost wrapped round to 532 left of the leftmost.
  EXPECT_EQ(PosterXs(g), (std::vector<float>{532, -38, -570}));
}

// Each opening lays out a copy of the shared list, so a second one shows as many posters.
TEST(PromoWall, OpenedTwiceShowsTheSamePosters) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  WallServer server;
  json wall = gametest::FixedWall(server, 5, 2);
  wall["PosterNum"] = 3;  // two more in the list than the wall takes: one is trimmed
  server.Put("/ad2/AdConfig.json", wall.dump());
  PromoGame g(Made(), server);
  ASSERT_NE(OpenWall(g, 4, 2), nullptr);
  const std::vector<float> first = PosterXs(g);
  Wall(g)->CloseWall();
  g.sim().Step();
  // The old wall has to be gone before the next opening, because OpenWall finds the wall by its
  // path and could take a leftover for the new one.
  ASSERT_EQ(Wall(g), nullptr);
  ASSERT_NE(OpenWall(g, 4, 2), nullptr);
  EXPECT_EQ(PosterXs(g), first);
  // The wall shows four but the shared list still holds all five. Trimming the list itself would
  // leave fewer posters for the next opening.
  EXPECT_EQ(game::PromoState::Of(g.sim().runtime()).Message->PosterList.size(), 5u);
}

struct LinkCase {
  const char* link;
  bool opens;
};

TEST(PromoWall, OnlyStoreLinksOpenAndAnythingElseIsDroppedWithOneWarning) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  const LinkCase cases[] = {
      {"market://details?id=x", true},
      {"https://play.google.com/store/apps/details?id=x", true},
      {"http://play.google.com/store/apps/details?id=x", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://x#Intent;end", false},
      {"", false},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.link);
    WallServer server;
    json wall = gametest::FixedWall(server, 1, 1);
    wall["ADItemMessages"][0]["GoogleAdd"] = c.link;
    server.Put("/ad2/AdConfig.json", wall.dump());
    PromoGame g(Made(), server);
    ASSERT_NE(OpenWall(g, 1, 1), nullptr);
    // Loading may log warnings of its own, so the count is taken just before the tap and the tap
    // is judged by the difference, 0 or 1.
    const std::size_t warnings = g.sim().CountLogged(engine::LogType::Warning);
    g.Find(kWall)->GetComponentsInChildren<game::AdItem>().front()->OnTap();
    EXPECT_EQ(g.opened().size(), c.opens ? 1u : 0u);
    EXPECT_EQ(g.sim().CountLogged(engine::LogType::Warning), warnings + (c.opens ? 0u : 1u));
  }
  // These schemes are checked on the function directly, since the Google edition's wall would not
  // offer them. The last one shows that the case of the scheme does not matter.
  EXPECT_TRUE(game::IsStoreLink("amzn://apps/android?p=x"));
  EXPECT_TRUE(game::IsStoreLink("appmarket://details?id=x"));
  EXPECT_TRUE(game::IsStoreLink("itms-apps://itunes.apple.com/app/id1"));
  EXPECT_TRUE(game::IsStoreLink("HTTPS://example.org/x"));
}

TEST(PromoWall, WithTheKidLockAStoreLinkOpensOnlyOnceTheGateIsPassed) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  for (const ExportType edition : {ExportType::AmazonPaid, ExportType::ApplePay}) {
    SCOPED_TRACE(static_cast<int>(edition));
    WallServer server;
    server.Put("/ad2/AdConfig.json", gametest::FixedWall(server, 1, 1).dump());
    PromoGame g(Made(edition, true), server);
    ASSERT_NE(OpenWall(g, 1, 1), nullptr);
    g.Find(kWall)->GetComponentsInChildren<game::AdPoster>().front()->OnTap();
    g.sim().Step();
    auto* gate = g.sim().world().FindObjectOfType<game::NumLockView>();
    ASSERT_NE(gate, nullptr);
    // The tap has only brought up the gate. This has to be checked before PassGate, since
    // afterwards a link opened too early would look the same as one opened in time.
    EXPECT_TRUE(g.opened().empty());
    gate->PassGate();
    if (edition == ExportType::ApplePay)
      EXPECT_TRUE(g.opened().empty());  // the Apple edition opens nothing
    else
      EXPECT_EQ(g.opened(), std::vector<std::string>{"amzn://apps/android?p=app2001"});
  }
}

TEST(PromoWall, TheBackKeyClosesItThroughCloseWallAndItsPicturesAreFreed) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  WallServer server;
  server.Put("/ad2/AdConfig.json", gametest::FixedWall(server, 4, 6).dump());
  PromoGame g(Made(), server);
  ASSERT_TRUE(g.Load("title"));
  engine::Textures& textures = g.sim().services().render().renderer().textures();
  game::AdButton* button = Button(g);
  ASSERT_TRUE(Settle(g, [&] { return button->shownApp() != 0; }));
  // Taken with the button already showing an app and the wall still closed, so the wall's ten
  // pictures can be measured against it.
  const std::size_t before = textures.count();
  ASSERT_NE(OpenWall(g, 4, 6), nullptr);
  // The ids are copied out while the wall is up, because its components go away with it. Later
  // each id is looked up by itself, so other textures coming or going can't hide one that was left
  // behind.
  std::vector<engine::TextureId> pictures;
  for (auto* p : g.Find(kWall)->GetComponentsInChildren<engine::UITexture>())
    if (p->texture() != 0) pictures.push_back(p->texture());
  EXPECT_EQ(pictures.size(), 10u);
  EXPECT_GE(textures.count(), before + 10);
  EXPECT_FALSE(button->isShow());  // the button stops cycling while the wall is up
  g.game().services().input().PushKey({engine::Key::Back, true});
  g.sim().Step();
  g.sim().Step();
  EXPECT_EQ(Wall(g), nullptr);
  EXPECT_TRUE(button->isShow());
  for (const engine::TextureId id : pictures) EXPECT_FALSE(textures.Exists(id)) << id;
  // The wall used up the Back key, so the title below it did not leave its scene.
  EXPECT_EQ(g.sim().content().scenes().activeScene(), "title");
}

TEST(PromoWall, APictureThatFailsFourTimesKeepsItsPlaceholderAndIgnoresTaps) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  WallServer server;
  json wall = gametest::FixedWall(server, 1, 2);
  // The server has no picture of this name, so each request for the second icon fails while the
  // first icon loads normally.
  wall["ADItemMessages"][1]["IconAdTexName"] = "missing";
  server.Put("/ad2/AdConfig.json", wall.dump());
  PromoGame g(Made(), server);
  ASSERT_TRUE(g.Load("title"));
  game::AdButton* button = Button(g);
  ASSERT_TRUE(Settle(g, [&] { return button->shownApp() != 0; }));
  // The wall is opened by hand here. OpenWall waits until every picture is loaded, which can't
  // happen with this one.
  button->OnButtonTap();
  g.sim().Step();
  ASSERT_TRUE(Settle(g, [&] { return server.Count("/ad2/Texture/missing.png") >= 4; }));
  // The wait above ends at the fourth request. One more second gives a fifth the chance to show up
  // before the exact count is checked.
  g.sim().RunFor(1);
  EXPECT_EQ(server.Count("/ad2/Texture/missing.png"), 4u);
  auto icons = g.Find(kWall)->GetComponentsInChildren<game::AdItem>();
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[1]->failures(), 4);
  EXPECT_FALSE(icons[1]->loaded());
  EXPECT_NE(icons[1]->m_Empty.get(), nullptr);
  icons[1]->OnTap();
  EXPECT_TRUE(g.opened().empty());
}

// ---- the top panel ------------------------------------------------------------------------

json Panel(WallServer& server, int maxNum, int units) {
  json list = json::array(), all = json::array();
  // The entry for app 1001 only names the ids to show. The units follow it, so unit 3001 is at
  // index 1 and unit 3003 at index 3.
  all.push_back({{"AppID", 1001}, {"GoogleFixedAdList", json::array()}});
  for (int i = 0; i < units; ++i) {
    const int id = 3001 + i;
    list.push_back(id);
    all.push_back({{"AppID", id},
                   {"GoogleAdd", "market://details?id=top" + std::to_string(id)},
                   {"iconName", "t" + std::to_string(id)}});
    server.PutPicture("/adtop/Texture/t" + std::to_string(id) + ".png", true, 4, 4);
  }
  // The array put in at the start was an empty copy, so the finished list has to be written into
  // the entry after the loop.
  all[0]["GoogleFixedAdList"] = list;
  return {{"Type", 1}, {"MaxNum", maxNum}, {"ADUnitMessages", all}};
}

// Needs the title loaded, since a missing panel is not checked for.
game::AiAdPanel* PanelOf(PromoGame& g) { return g.Find(kPanel)->GetComponent<game::AiAdPanel>(); }

TEST(PromoPanel, ShowsOnlyWithExactlyThreeUnits) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  struct Case {
    int maxNum, units;
    bool shown;
  };
  // Both too few and too many hide the panel. Five units with a MaxNum of 3 still show, cut to the
  // first three.
  for (const Case c : {Case{2, 2, false}, Case{3, 3, true}, Case{3, 5, true}, Case{4, 4, false}}) {
    SCOPED_TRACE(std::to_string(c.maxNum) + " of " + std::to_string(c.units));
    WallServer server;
    server.Put("/adtop/AdTopConfig.json", Panel(server, c.maxNum, c.units).dump());
    PromoGame g(Made(), server);
    ASSERT_TRUE(g.Load("title"));
    ASSERT_TRUE(Settle(g, [&] { return server.Count("/adtop/AdTopConfig.json") > 0; }));
    // The server has seen the request, but the game may not have handled the answer yet. Without
    // this time a hidden panel would prove nothing.
    g.sim().RunFor(0.5);
    EXPECT_EQ(PanelOf(g)->shown(), c.shown);
    if (!c.shown) continue;
    auto icons = g.Find(kPanel)->GetComponentsInChildren<game::AiAdIcon>();
    ASSERT_TRUE(Settle(g, [&] { return icons[2]->loaded(); }));
    EXPECT_EQ(icons[0]->unit()->AppID, 3001);
    EXPECT_EQ(icons[2]->unit()->AppID, 3003);
    icons[1]->OnAppIconTap();
    EXPECT_EQ(g.opened(), std::vector<std::string>{"market://details?id=top3002"});
  }
}

TEST(PromoPanel, IconsComeFromTheCacheWhenThereAndACraftedNameIsNeverAskedFor) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  WallServer server;
  json panel = Panel(server, 3, 3);
  // Index 3 is app 3003, the third icon, because index 0 holds the list of ids.
  panel["ADUnitMessages"][3]["iconName"] = "../../settings";
  server.Put("/adtop/AdTopConfig.json", panel.dump());
  PromoGame g(Made(), server);
  // The first icon is in the cache already.
  const std::filesystem::path cache = g.game().platform().persistentDataPath() / "AIAD" / "Texture";
  std::filesystem::create_directories(cache);
  {
    const auto bytes = testsupport::EncodedPicture(true, 4, 4);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the title loads and looks for it.
    std::ofstream(cache / "t3001.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  ASSERT_TRUE(g.Load("title"));
  auto icons = g.Find(kPanel)->GetComponentsInChildren<game::AiAdIcon>();
  ASSERT_TRUE(Settle(g, [&] { return icons[0]->loaded() && icons[1]->loaded(); }));
  g.sim().RunFor(0.5);
  EXPECT_EQ(server.Count("/adtop/Texture/t3001.png"), 0u);  // read from the cache
  EXPECT_EQ(server.Count("/adtop/Texture/t3002.png"), 1u);  // from the server
  EXPECT_FALSE(icons[2]->loaded());
  // Looking for part of the name in every path catches the request whatever form its folders might
  // have taken on the way.
  for (const auto& path : server.seen())
    EXPECT_EQ(path.find("settings"), std::string::npos) << path;
  EXPECT_TRUE(
      g.sim().Logged(engine::LogType::Warning, "AIAD: picture name refused: ../../settings.png"));
}

}  // namespace
