// The privacy, contact and rating buttons of the menu screens, their panels, the rating prompt
// and the consent dialog, on the real title and map.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "InfoGame.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "src/info/CenterRate.h"
#include "src/info/InfoScreen.h"
#include "src/info/PanelButton.h"
#include "src/info/PrivacyView.h"
#include "src/promo/MgrData.h"
#include "tests/support/TestSupport.h"

namespace {

using game::ExportType;
using gametest::InfoGame;
using gametest::InfoSetup;

constexpr const char* kPolicy = "https://www.rexrescue.org/privacy";
constexpr const char* kButtons = "UI Root/TopRight/Inset/";

InfoSetup Made(const char* language, ExportType edition = ExportType::GoogleFree,
               bool kidLock = true) {
  InfoSetup s;
  s.language = language;
  s.edition = edition;
  s.kidLock = kidLock;
  return s;
}

struct PanelCase {
  const char* scene;
  const char* language;
  const char* button;  // tapped
  const char* panel;   // opened
};

// Two taps within half a second open one panel of the language; its close button and the shade
// around it each close it; the back key closes it before it leaves the screen.
TEST(InfoPanels, AButtonOpensOnePanelOfItsLanguageThatClosesByButtonShadeOrBackKey) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  const PanelCase cases[] = {
      {"title", "english", "Privacy/English", "privacy_english"},
      {"title", "chinese", "Privacy/Chinese", "privacy_chinese"},
      {"selectmap", "english", "Contact/Center", "contactus_en"},
      {"selectmap", "chinese", "Contact/Center", "contactus_cn"},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.button + " " + c.language);
    InfoGame g(Made(c.language));
    ASSERT_TRUE(g.Load(c.scene));
    const std::string button = std::string(kButtons) + c.button;
    // Copies of a template carry "(Clone)".
    const std::string panel = std::string(c.panel) + "(Clone)";
    const std::string path = "UI Root/" + panel;
    g.Tap(button);
    // A second tap on the button itself within half a second (the panel's shade covers it
    // once it is up, and a tap there closes the panel).
    auto* opener = g.Find(button)->GetComponentInParent<game::PanelButton>();
    ASSERT_NE(opener, nullptr);
    EXPECT_FALSE(opener->ready());
    opener->OnTap();
    EXPECT_EQ(g.Count(panel), 1u);
    EXPECT_EQ(g.Heard("button_press"), 1u);
    g.Tap(path + "/Card/Close");
    g.sim().Step();
    EXPECT_EQ(g.Count(panel), 0u);

    g.sim().RunFor(0.6);
    g.Tap(button);
    ASSERT_EQ(g.Count(panel), 1u);
    g.TapAt({40, 40});  // the shade around the card
    g.sim().Step();
    EXPECT_EQ(g.Count(panel), 0u);

    g.sim().RunFor(0.6);
    g.Tap(button);
    ASSERT_EQ(g.Count(panel), 1u);
    g.game().services().input().PushKey({engine::Key::Back, true});
    g.sim().Step();
    g.sim().Step();
    EXPECT_EQ(g.Count(panel), 0u);
    EXPECT_EQ(g.sim().content().scenes().activeScene(), c.scene);  // still there
  }
}

// The policy page and the rating page leave the game: at once without the kid lock, never
// without the gate with it.
TEST(InfoLinks, PolicyAndRatingOpenAtOnceWithoutTheKidLockAndNotUngatedWithIt) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  for (const bool kidLock : {false, true}) {
    SCOPED_TRACE(kidLock ? "kid lock" : "no kid lock");
    InfoGame g(Made("english", ExportType::AmazonPaid, kidLock));
    ASSERT_TRUE(g.Load("title"));
    g.Tap(std::string(kButtons) + "Privacy/English");
    g.Tap("UI Root/privacy_english(Clone)/Card/Link");
    g.Tap("UI Root/privacy_english(Clone)/Card/Close");
    g.sim().RunFor(0.6);
    g.Tap(std::string(kButtons) + "Rate/OK");
    g.Tap(std::string(kButtons) + "Rate/OK");  // within half a second: sound and shake only
    EXPECT_EQ(g.Heard("button_press"), 3u);
    if (kidLock)
      EXPECT_TRUE(g.opened().empty());
    else
      EXPECT_EQ(g.opened(),
                (std::vector<std::string>{kPolicy, "amzn://apps/android?p=org.rexrescue.game"}));
  }
}

// ---- the rating prompt -------------------------------------------------------------------

struct Visit {
  int counterBefore;
  bool shown;
};

TEST(CenterRatePrompt, ComesUpOnTheFourthStartAndAfterAnAnswerElevenStartsLater) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  gametest::TempDir dir, fresh;
  auto start = [](const std::filesystem::path& settings, bool answerLater) {
    InfoSetup s = Made("english", ExportType::HuaWeiPaid);
    s.settingsDir = settings;
    InfoGame g(s);
    EXPECT_TRUE(g.Load("title"));
    const int before = g.game().settings().GetInt(game::CenterRate::kKey);
    const bool shown = g.Shown("UI Root/CenterRate/All");
    if (shown && answerLater) {
      g.sim().RunFor(1.1);  // the buttons take taps after a second
      g.Tap("UI Root/CenterRate/All/Late");
      g.sim().Step();
      EXPECT_EQ(g.Find("UI Root/CenterRate/All"), nullptr);
    }
    return Visit{before, shown};
  };
  std::vector<int> shownAt;
  for (int visit = 1; visit <= 16; ++visit) {
    const Visit v = start(dir.path, true);
    if (v.shown) shownAt.push_back(visit);
  }
  EXPECT_EQ(shownAt, (std::vector<int>{4, 15}));
  // Unanswered, it comes every start.
  for (int visit = 1; visit <= 6; ++visit)
    EXPECT_EQ(start(fresh.path, false).shown, visit >= 4) << visit;
}

TEST(CenterRatePrompt, NeverShowsInTheGoogleAndAppleEditions) {
  for (const ExportType e : {ExportType::GoogleFree, ExportType::GooglePaid, ExportType::ApplePay})
    EXPECT_FALSE(game::CenterRate::ShowsIn(e));
  for (const ExportType e : {ExportType::AmazonFree, ExportType::AmazonPaid, ExportType::HuaWeiFree,
                             ExportType::HuaWeiPaid})
    EXPECT_TRUE(game::CenterRate::ShowsIn(e));
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  InfoGame g(Made("english", ExportType::GoogleFree));
  g.game().settings().SetInt(game::CenterRate::kKey, 50);
  ASSERT_TRUE(g.Load("title"));
  EXPECT_FALSE(g.Shown("UI Root/CenterRate/All"));
  EXPECT_EQ(g.game().settings().GetInt(game::CenterRate::kKey), 50);  // not even counted
}

// The counter survives what a damaged store or an old build leaves in it.
TEST(CenterRatePrompt, ABrokenCounterCountsAsUnsetAndTheCounterNeverWraps) {
  gametest::GameSim game;
  engine::Settings& s = game.settings();
  struct Stored {
    const char* name;
    void (*write)(engine::Settings&);
    int read;
  };
  const Stored cases[] = {
      {"absent", [](engine::Settings&) {}, 0},
      {"an int", [](engine::Settings& st) { st.SetInt("k", 5); }, 5},
      {"text of a number", [](engine::Settings& st) { st.SetString("k", "7"); }, 7},
      {"text", [](engine::Settings& st) { st.SetString("k", "seven"); }, 0},
      {"text with a tail", [](engine::Settings& st) { st.SetString("k", "7x"); }, 0},
      {"a float", [](engine::Settings& st) { st.SetFloat("k", 2.5f); }, 0},
      {"the smallest int", [](engine::Settings& st) { st.SetInt("k", INT_MIN); }, INT_MIN},
  };
  for (const Stored& c : cases) {
    SCOPED_TRACE(c.name);
    s.DeleteKey("k");
    c.write(s);
    EXPECT_EQ(game::info::ReadCounter(s, "k"), c.read);
  }
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  gametest::TempDir dir;
  {
    InfoSetup setup = Made("english", ExportType::AmazonFree);
    setup.settingsDir = dir.path;
    InfoGame g(setup);
    g.game().settings().SetInt(game::CenterRate::kKey, INT_MAX);
    ASSERT_TRUE(g.Load("title"));
    EXPECT_TRUE(g.Shown("UI Root/CenterRate/All"));
    EXPECT_EQ(g.game().settings().GetInt(game::CenterRate::kKey), INT_MAX);
  }
}

// ---- the consent dialog -----------------------------------------------------------------

/// Both promotion syncs of the run have started.
bool Syncing() {
  game::MgrData* data = game::App::Data();
  return data && data->syncStarted(game::PromoKind::AD) && data->syncStarted(game::PromoKind::AIAD);
}

TEST(ConsentDialog, AgreeingStoresItAndLetsTheGameGoOnAndLaterRunsDoNotAsk) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  gametest::TempDir dir;
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "second run" : "first run");
    InfoSetup s = Made("chinese", ExportType::HuaWeiFree);
    s.settingsDir = dir.path;
    InfoGame g(s);
    ASSERT_TRUE(g.Load("title"));
    engine::Object* view = g.Find("UI Root/PrivacyView/View");
    ASSERT_NE(view, nullptr);
    g.sim().RunFor(2.9);
    EXPECT_FALSE(view->activeSelf());
    g.sim().RunFor(0.2);
    if (again) {
      EXPECT_FALSE(view->activeSelf());
      EXPECT_TRUE(Syncing());
      continue;
    }
    ASSERT_TRUE(view->activeSelf());
    EXPECT_EQ(g.sim().runtime().time.timeScale, 0.0f);
    EXPECT_FALSE(Syncing());  // nothing is fetched before the answer
    // The policy can be read before agreeing, with the kid lock on: the one ungated link.
    g.Tap("UI Root/PrivacyView/View/Url");
    EXPECT_EQ(g.opened(), std::vector<std::string>{kPolicy});
    g.Tap("UI Root/PrivacyView/View/Agree");
    EXPECT_EQ(g.game().settings().GetString(game::PrivacyView::kKey), "true");
    g.sim().RunFor(1.1);
    EXPECT_EQ(g.sim().runtime().time.timeScale, 1.0f);
    EXPECT_TRUE(Syncing());
    EXPECT_EQ(g.Find("UI Root/PrivacyView"), nullptr);
    EXPECT_TRUE(g.sim().Logged("同意"));
    EXPECT_FALSE(g.sim().runtime().quitRequested());
  }
}

TEST(ConsentDialog, RefusingQuits) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  InfoGame g(Made("chinese", ExportType::HuaWeiFree));
  ASSERT_TRUE(g.Load("title"));
  g.sim().RunFor(3.1);
  g.Tap("UI Root/PrivacyView/View/Refuse");
  EXPECT_TRUE(g.sim().Logged("拒绝"));
  EXPECT_TRUE(g.sim().runtime().quitRequested());
  EXPECT_TRUE(g.game().settings().GetString(game::PrivacyView::kKey).empty());
  EXPECT_FALSE(Syncing());
}

struct NoDialog {
  const char* name;
  const char* language;
  ExportType edition;
  bool syncsAfterTwoSeconds;
};

TEST(ConsentDialog, IsNotAskedInOtherLanguagesOrEditions) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "content not built";
  const NoDialog cases[] = {
      {"english HuaWeiFree", "english", ExportType::HuaWeiFree, true},
      {"chinese HuaWeiPaid", "chinese", ExportType::HuaWeiPaid, false},
      {"chinese GoogleFree", "chinese", ExportType::GoogleFree, false},
  };
  for (const NoDialog& c : cases) {
    SCOPED_TRACE(c.name);
    InfoGame g(Made(c.language, c.edition));
    ASSERT_TRUE(g.Load("title"));
    g.sim().RunFor(1.9);
    EXPECT_FALSE(g.sim().Logged("其他语言"));
    g.sim().RunFor(2);
    EXPECT_FALSE(g.Shown("UI Root/PrivacyView/View"));
    EXPECT_EQ(g.sim().Logged("其他语言"), c.syncsAfterTwoSeconds);
    if (c.edition == ExportType::HuaWeiFree) {
      EXPECT_EQ(Syncing(), c.syncsAfterTwoSeconds);
    }
    EXPECT_EQ(g.sim().runtime().time.timeScale, 1.0f);
  }
}

}  // namespace
