// The promotion's records and the rules for what a server sends: the configuration files'
// shape and caps, plain picture names, whole-entry missing lists, and the content server of
// each edition.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "GameSim.h"
#include "src/core/App.h"
#include "src/promo/MgrData.h"
#include "src/promo/MissingList.h"
#include "src/promo/PictureName.h"
#include "src/promo/PromoRecords.h"
#include "tests/support/TestSupport.h"

namespace {

using game::AdMessage;
using game::AiAdMessage;
using game::ExportType;
using game::PromoCaps;
using game::PromoKind;
using testsupport::ByName;

// ---- plain file names -----------------------------------------------------------------------

struct NameCase {
  std::string name;
  // A std::string, not a C string, so that a row can hold a NUL byte. The "nul" row passes the
  // length 7 because the text would otherwise end after its first letter.
  std::string text;
  bool plain;
};
// Prints the row's name alone, which keeps control bytes and very long texts out of the test's
// output.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class PlainFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlainFileName, AcceptsOnlyLettersDigitsDotsUnderscoresAndDashes) {
  EXPECT_EQ(game::IsPlainFileName(GetParam().text), GetParam().plain) << GetParam().text;
}

// The rows at 128 and 129 letters pin the length limit from both sides. "." and ".." consist of
// permitted characters and still have to be refused, while the escaped slash fails on its percent
// sign without any decoding.
INSTANTIATE_TEST_SUITE_P(
    Names, PlainFileName,
    ::testing::Values(
        NameCase{"an icon", "icon_1.png", true}, NameCase{"a dash", "my-app.jpg", true},
        NameCase{"no extension", "poster", true}, NameCase{"dots inside", "a.b.c.png", true},
        NameCase{"parent", "..", false}, NameCase{"self", ".", false}, NameCase{"empty", "", false},
        NameCase{"climbing", "../x.png", false}, NameCase{"escaped climbing", "..%2Fx.png", false},
        NameCase{"absolute", "/etc/x.png", false}, NameCase{"backslash", "a\\b.png", false},
        NameCase{"drive colon", "c:x.png", false},
        NameCase{"nul", std::string("a\0b.png", 7), false}, NameCase{"space", "a b.png", false},
        NameCase{"query", "a?t=1.png", false}, NameCase{"too long", std::string(129, 'a'), false},
        NameCase{"longest", std::string(128, 'a'), true},
        NameCase{"not ascii", "b\xc3\xa4r.png", false}),
    ByName{});

struct PictureCase {
  std::string name;
  std::string text;
  bool accepted;
  // Both are compared for accepted names only, so refused rows leave them empty.
  std::string request, stored;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureNames : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureNames, KeepACacheBusterOnTheRequestOnly) {
  const PictureCase& c = GetParam();
  const auto file = game::CheckPictureName(c.text);
  ASSERT_EQ(file.has_value(), c.accepted) << c.text;
  // A refused name has no value to look into, and the check above has already settled that row.
  if (!file) return;
  EXPECT_EQ(file->request, c.request);
  EXPECT_EQ(file->stored, c.stored);
}

// For "pic?t=5.png" the request keeps the whole text, while the stored name ends before the
// question mark and is just "pic", without an extension. The part after "?t=" is checked as well:
// a slash or an ampersand there refuses the whole name. So does a stem of "..", even with a
// well-formed query behind it.
INSTANTIATE_TEST_SUITE_P(
    Names, PictureNames,
    ::testing::Values(PictureCase{"plain", "icon.png", true, "icon.png", "icon.png"},
                      PictureCase{"buster", "pic?t=5.png", true, "pic?t=5.png", "pic"},
                      PictureCase{"other query", "pic?x=5.png", false, "", ""},
                      PictureCase{"buster with a slash", "pic?t=../5.png", false, "", ""},
                      PictureCase{"buster with an amp", "pic?t=5&y=1.png", false, "", ""},
                      PictureCase{"climbing stem", "..?t=5.png", false, "", ""},
                      PictureCase{"escaped", "p%2e.png", false, "", ""}),
    ByName{});

TEST(PathInside, StaysInItsFolderAfterLinksAreResolved) {
  testsupport::TempDir temp;
  const std::filesystem::path folder = temp.path / "AD" / "Texture";
  std::filesystem::create_directories(folder);
  // The picture does not exist yet; only its folder does. A name about to be written for the first
  // time must be accepted too.
  const auto inside = game::PathInside(folder, "icon.png");
  ASSERT_TRUE(inside.has_value());
  // Compares with the resolved folder, because the temporary folder's own path may run through a
  // link.
  EXPECT_EQ(inside->parent_path(), std::filesystem::weakly_canonical(folder));

  EXPECT_FALSE(game::PathInside(folder, "../x.png"));
  EXPECT_FALSE(game::PathInside(folder, ".."));
  // A link planted in the cache that points out of it is not followed.
  std::filesystem::create_symlink(temp.path / "outside.png", folder / "dangling.png");
  // The link's target does not exist, so a plain test for existence would take this name for a
  // free one, and writing to it would create the file outside the folder.
  EXPECT_FALSE(game::PathInside(folder, "dangling.png"));
  testsupport::WriteFile(temp.path / "there.png", "x");
  std::filesystem::create_symlink(temp.path / "there.png", folder / "link.png");
  // Here the target exists but lies outside the folder, so the result is the same as for the
  // dangling link.
  EXPECT_FALSE(game::PathInside(folder, "link.png"));
  // A cache folder that is itself a link is resolved first, and its files are inside it.
  std::filesystem::create_directory_symlink(folder, temp.path / "alias");
  EXPECT_TRUE(game::PathInside(temp.path / "alias", "icon.png"));
}

// ---- missing lists ----------------------------------------------------------------------------

TEST(MissingList, ComparesWholeEntriesAndKeepsTheStoredFormat) {
  using namespace game::MissingList;
  // The text "a.png|" does occur inside "ba.png|", one character in, so a plain text search would
  // wrongly find it.
  EXPECT_FALSE(Contains("ba.png|", "a.png")) << "a substring is not an entry";
  EXPECT_TRUE(Contains("ba.png|a.png|", "a.png"));
  EXPECT_EQ(Removed("ba.png|", "a.png"), "ba.png|") << "removing a.png leaves ba.png whole";
  // Taking out a middle entry removes its bar with it, and the neighbours keep their order.
  EXPECT_EQ(Removed("ba.png|a.png|c.jpg|", "a.png"), "ba.png|c.jpg|");
  EXPECT_EQ(Added("ba.png|", "a.png"), "ba.png|a.png|");
  // Adding an entry that is already listed changes nothing, so a picture that fails repeatedly is
  // listed once.
  EXPECT_EQ(Added("a.png|", "a.png"), "a.png|");
  EXPECT_EQ(Added("", "a.png"), "a.png|");
  // Lists written by earlier versions read the same, a last entry without its bar too.
  EXPECT_EQ(Split("a.png|b.jpg|"), (std::vector<std::string>{"a.png", "b.jpg"}));
  // The empty piece between two bars is dropped, not returned as an entry with no name.
  EXPECT_EQ(Split("a.png||b.jpg"), (std::vector<std::string>{"a.png", "b.jpg"}));
  // Every entry gets a bar after it, the last one included, so text made by Join can be extended
  // by appending.
  EXPECT_EQ(Join({"a.png", "b.jpg"}), "a.png|b.jpg|");
}

TEST(MissingList, TheManagersListIsBoundedAndWhole) {
  gametest::GameSim game;
  game::MgrData* data = game::App::Data();
  // Makes sure there is no manager beforehand, so the one added below is the one under test.
  ASSERT_EQ(data, nullptr) << "the fixture's root carries no data manager";
  engine::Object* holder = game.sim().CreateObject("MgrData");
  data = holder->AddComponent<game::MgrData>();
  data->AddMissingPicture(PromoKind::AD, "ba.png");
  data->AddMissingPicture(PromoKind::AD, "a.png");
  data->AddMissingPicture(PromoKind::AD, "a.png");
  // Three additions leave two entries, in the order they first came. The text is in the settings
  // straight away, with no simulation step in between.
  EXPECT_EQ(game.settings().GetString("ADMissingTexturePathCollection"), "ba.png|a.png|");
  data->RemoveMissingPicture(PromoKind::AD, "a.png");
  EXPECT_EQ(data->GetMissingPictures(PromoKind::AD), (std::vector<std::string>{"ba.png"}));
  EXPECT_TRUE(data->GetMissingPictures(PromoKind::AIAD).empty()) << "each kind has its own";
  // Offers ten names more than the cap. The list must stop at the cap instead of growing with each
  // new name.
  for (std::size_t i = 0; i < PromoCaps::kMissingEntries + 10; ++i)
    data->AddMissingPicture(PromoKind::AIAD, "p" + std::to_string(i) + ".png");
  EXPECT_EQ(data->GetMissingPictures(PromoKind::AIAD).size(), PromoCaps::kMissingEntries);
}

// ---- configurations ----------------------------------------------------------------------------

constexpr const char* kWall = R"({
  "Type": 1, "BGColor": {"r": 10, "g": 20, "b": 30, "a": 255}, "PosterNum": 2,
  "GoogleMaxNum": 4, "GoogleList": [11, 12], "Unknown": {"kept": "out"},
  "ADItemMessages": [
    {"AppID": 11, "Version": 3, "RandomAd": true, "RandomAdPoster": false,
     "IconEnglishName": "Egg Hunt", "IconAdTexName": "egg_icon", "GoogleAdd": "https://x/egg"},
    {"AppID": 12, "Version": 1, "RandomAdPoster": true, "BigAdTexName": "nest_poster",
     "TitleButtonTexNameEn": "nest_btn_en", "TitleButtonTexNameCn": null}
  ]})";

// The sample holds a field that the records do not have and a null in place of a text. Neither may
// make the reader refuse the file.
TEST(PromoConfig, TheWallsFileReadsByFieldName) {
  std::string error;
  const auto wall = game::ParseAdMessage(kWall, &error);
  ASSERT_TRUE(wall) << error;
  EXPECT_EQ(wall->Type, 1);
  EXPECT_EQ(wall->BGColor.g, 20);
  EXPECT_EQ(wall->GoogleList, (std::vector<std::int32_t>{11, 12}));
  // A fatal check, because the lines below index both entries.
  ASSERT_EQ(wall->ADItemMessages.size(), 2u);
  EXPECT_EQ(wall->ADItemMessages[0].IconAdTexName, "egg_icon");
  EXPECT_TRUE(wall->ADItemMessages[0].RandomAd);
  EXPECT_EQ(wall->ADItemMessages[1].BigAdTexName, "nest_poster");
  EXPECT_EQ(wall->ADItemMessages[1].TitleButtonTexNameCn, "") << "null leaves the default";
}

// Two keys in this file begin with an underscore, while the members that receive them begin with
// "m_". A key therefore has to be matched by its spelling in the file, not by the member's name.
TEST(PromoConfig, ThePanelsFileReadsByFieldName) {
  std::string error;
  const auto panel = game::ParseAiAdMessage(R"({"Type": 0, "MaxNum": 3, "_GeneralMode": true,
    "_GeneralSmartAdList": [5], "ADUnitMessages": [{"AppID": 7, "Version": 2,
    "iconName": "seven", "GoogleSmartAdList": [8, 9]}]})",
                                            &error);
  ASSERT_TRUE(panel) << error;
  EXPECT_TRUE(panel->m_GeneralMode);
  EXPECT_EQ(panel->m_GeneralSmartAdList, (std::vector<std::int32_t>{5}));
  ASSERT_EQ(panel->ADUnitMessages.size(), 1u);
  EXPECT_EQ(panel->ADUnitMessages[0].GoogleSmartAdList, (std::vector<std::int32_t>{8, 9}));
}

// Builds a file with the same list under the wall's key and the panel's key, so that one text can
// test both readers. A comma goes before every entry but the first: Apps(2) lists {"AppID":
// 1},{"AppID": 1}.
std::string Apps(std::size_t count) {
  std::string list;
  for (std::size_t i = 0; i < count; ++i) list += (i ? "," : "") + std::string(R"({"AppID": 1})");
  return R"({"ADItemMessages": [)" + list + R"(], "ADUnitMessages": [)" + list + "]}";
}

struct BadConfig {
  std::string name;
  std::string text;
  std::string reason;  // a part of the error
};
void PrintTo(const BadConfig& c, std::ostream* os) { *os << c.name; }

class RefusedConfig : public ::testing::TestWithParam<BadConfig> {};

// Each text goes through both readers, so a row must be wrong for both: either in a part they
// share or in both of their lists. The reason is looked up in the wall reader's error only; for
// the panel's reader it is enough that it refuses.
TEST_P(RefusedConfig, CountsAsAbsent) {
  std::string error;
  EXPECT_FALSE(game::ParseAdMessage(GetParam().text, &error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_FALSE(game::ParseAiAdMessage(GetParam().text, &error)) << "the panel's reader too";
}

// Several rows sit just past a limit: 4294967296 is 2 to the power of 32, 256 is one more than a
// colour byte holds, and the app count and the name length exceed their caps by one. The row over
// its size has padding as long as the whole cap, so the text around it takes it past. The row with
// a numeric flag has a different mistake in each list, so its reason is only the word "expected".
INSTANTIATE_TEST_SUITE_P(
    Configs, RefusedConfig,
    ::testing::Values(
        BadConfig{"not json", "{\"Type\": 1,", "malformed"},
        BadConfig{"a list at the top", "[1, 2]", "one JSON object"},
        BadConfig{"a text where a number goes", R"({"Type": "1"})", "Type: expected an integer"},
        BadConfig{"a fraction where an integer goes", R"({"Type": 1.5})", "expected an integer"},
        BadConfig{"an integer past 32 bits", R"({"Type": 4294967296})", "out of range"},
        BadConfig{"a colour that is a text", R"({"BGColor": "#fff"})", "expected an object"},
        BadConfig{"a colour byte past 255", R"({"BGColor": {"r": 256}})", "0..255"},
        BadConfig{"an app list that is an object",
                  R"({"ADItemMessages": {}, "ADUnitMessages": {}})", "expected a list"},
        BadConfig{"an app that is a number", R"({"ADItemMessages": [3], "ADUnitMessages": [3]})",
                  "expected an object"},
        BadConfig{"a flag that is a number",
                  R"({"ADItemMessages": [{"RandomAd": 1}], "ADUnitMessages": [{"AppID": "x"}]})",
                  "expected"},
        BadConfig{"too many apps", Apps(PromoCaps::kApps + 1), "entries"},
        BadConfig{"a name too long",
                  R"({"ADItemMessages": [{"IconAdTexName": ")" +
                      std::string(PromoCaps::kTextBytes + 1, 'a') +
                      R"("}], "ADUnitMessages": [{"iconName": ")" +
                      std::string(PromoCaps::kTextBytes + 1, 'a') + "\"}]}",
                  "longer than"},
        BadConfig{"over its size",
                  "{\"Type\": 1, \"x\": \"" + std::string(PromoCaps::kConfigBytes, 'a') + "\"}",
                  "larger than"}),
    ByName{});

// The counterpart of the row with one app too many: a list of exactly kApps entries is still
// accepted, so the cap itself is allowed.
TEST(PromoConfig, TheMostAppsAllowedStillRead) {
  EXPECT_TRUE(game::ParseAdMessage(Apps(PromoCaps::kApps)));
}

// ---- content servers ----------------------------------------------------------------------------

struct HostCase {
  std::string name;
  // The edition alone picks the host, except for ApplePay, where the country decides between two.
  ExportType edition;
  std::string country;
  std::string wall, panel;
};
void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }

class ContentServer : public ::testing::TestWithParam<HostCase> {};

// Gives the manager five different hosts, so the address that comes back shows which one was
// picked. Both kinds must use the same host and differ only in the folder at the end, "ad2/" for
// the wall and "adtop/" for the panel.
TEST_P(ContentServer, FollowsTheEditionsStore) {
  gametest::GameSim game;
  auto* data = game.sim().CreateObject("MgrData")->AddComponent<game::MgrData>();
  data->m_ContentHost1 = "one.test";
  data->m_ContentHost2 = "two.test";
  data->m_ContentHost3 = "three.test";
  data->m_ContentHost4 = "four.test";
  data->m_ContentHost5 = "five.test";
  data->m_StoreCountryCode = GetParam().country;
  EXPECT_EQ(data->ServerUrl(PromoKind::AD, GetParam().edition), GetParam().wall);
  EXPECT_EQ(data->ServerUrl(PromoKind::AIAD, GetParam().edition), GetParam().panel);
}

// The paid Google row has the country "CN" and still gets the first host, which shows that the
// country counts for Apple alone. There the match is exact: "CN" gives the fourth host, while
// "cn", "GB" and an empty country give the fifth. The value 9 stands for no known edition and
// gives an empty address, not a default host.
INSTANTIATE_TEST_SUITE_P(
    Editions, ContentServer,
    ::testing::Values(HostCase{"google free", ExportType::GoogleFree, "", "https://one.test/ad2/",
                               "https://one.test/adtop/"},
                      HostCase{"google paid", ExportType::GooglePaid, "CN", "https://one.test/ad2/",
                               "https://one.test/adtop/"},
                      HostCase{"amazon free", ExportType::AmazonFree, "", "https://two.test/ad2/",
                               "https://two.test/adtop/"},
                      HostCase{"amazon paid", ExportType::AmazonPaid, "", "https://two.test/ad2/",
                               "https://two.test/adtop/"},
                      HostCase{"huawei free", ExportType::HuaWeiFree, "", "https://three.test/ad2/",
                               "https://three.test/adtop/"},
                      HostCase{"huawei paid", ExportType::HuaWeiPaid, "", "https://three.test/ad2/",
                               "https://three.test/adtop/"},
                      HostCase{"apple in china", ExportType::ApplePay, "CN",
                               "https://four.test/ad2/", "https://four.test/adtop/"},
                      HostCase{"apple lower case cn", ExportType::ApplePay, "cn",
                               "https://five.test/ad2/", "https://five.test/adtop/"},
                      HostCase{"apple no country", ExportType::ApplePay, "",
                               "https://five.test/ad2/", "https://five.test/adtop/"},
                      HostCase{"apple elsewhere", ExportType::ApplePay, "GB",
                               "https://five.test/ad2/", "https://five.test/adtop/"},
                      HostCase{"unknown edition", static_cast<ExportType>(9), "", "", ""}),
    ByName{});

// GoogleTest registers the parameterized tests above under "Editions/ContentServer", so plain
// tests can use the bare suite name without a clash.
TEST(ContentServer, AHostForTheRunReplacesEveryHost) {
  gametest::GameSim game;
  auto* data = game.sim().CreateObject("MgrData")->AddComponent<game::MgrData>();
  // The override brings its own scheme, port and closing slash. Only the kind's folder is added to
  // it, so a plain http server on the local machine works.
  data->hostOverride = "http://127.0.0.1:8123/";
  EXPECT_EQ(data->ServerUrl(PromoKind::AD, ExportType::ApplePay), "http://127.0.0.1:8123/ad2/");
  EXPECT_EQ(data->ServerUrl(PromoKind::AIAD, ExportType::HuaWeiFree),
            "http://127.0.0.1:8123/adtop/");
  // An unknown edition gives an empty address even when an override is set, so the override does
  // not hide a wrong edition.
  EXPECT_EQ(data->ServerUrl(PromoKind::AD, static_cast<ExportType>(9)), "");
}

TEST(ContentServer, TheCacheFolderIsThePersistentDataFolder) {
  gametest::GameSim game;
  auto* data = game.sim().CreateObject("MgrData")->AddComponent<game::MgrData>();
  // The folder carries its closing slash, which has to stay for code that puts a file name
  // straight behind it.
  EXPECT_EQ(data->LocalCachaUrl, game.sim().dataPath().string() + "/");
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix; the rest of the address is left open.
  EXPECT_EQ(data->LocalDownloadUrl.rfind("file://", 0), 0u) << data->LocalDownloadUrl;
}

}  // namespace
