/*
 * Pins down how the engine settles what it runs on: language, kind of platform, screen size and
 * folders. Values given in the setup win, and where they are missing or not understood the
 * environment or a built-in default takes over. The tests pass in a small map as the environment,
 * so the language and home folder of the machine running them play no part. Setters can replace
 * some facts later, and the persistent data folder is created only when it is asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/PlatformFacts.h"
#include "engine/testing/Sim.h"
#include "tests/support/TempDir.h"

namespace {

using engine::PlatformFacts;
using engine::PlatformKind;
using engine::PlatformSetup;
using engine::SystemLanguage;
using engine::testing::Sim;
using Env = std::map<std::string, std::string>;

// The returned function keeps a reference to the map and hands out pointers into its strings, so
// the map must outlive it and stay unchanged; never pass a temporary. An unset variable gives
// nullptr while one set to nothing gives an empty string, a difference the EmptyAllIsSkipped case
// needs.
engine::EnvironmentLookup Lookup(const Env& env) {
  return [&env](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
}

TEST(LanguageFromLocale, Table) {
  // For Chinese the region picks the script: CN and SG give simplified, TW and HK traditional, and
  // a bare zh stays plain Chinese. Encoding and modifier suffixes such as .UTF-8 and @euro are
  // ignored, and hyphens work as well as underscores.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"en_US.UTF-8", SystemLanguage::English},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"de_DE@euro", SystemLanguage::German},
      {"pt_BR", SystemLanguage::Portuguese},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian},
      {"it_IT", SystemLanguage::Italian},
      {"uk_UA", SystemLanguage::Ukrainian},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(engine::LanguageFromLocale(locale), language) << locale;
}

TEST(ParseLanguage, NamesAndLocales) {
  EXPECT_EQ(engine::ParseLanguage("english"), SystemLanguage::English);
  EXPECT_EQ(engine::ParseLanguage("chinese"), SystemLanguage::Chinese);
  EXPECT_EQ(engine::ParseLanguage("ChineseTraditional"), SystemLanguage::ChineseTraditional);
  EXPECT_EQ(engine::ParseLanguage("fr_FR"), SystemLanguage::French);
  // Unrecognised text gives no value instead of Unknown, so a caller can tell a bad override from
  // a language that is merely not known.
  EXPECT_EQ(engine::ParseLanguage("klingon"), std::nullopt);
  EXPECT_STREQ(engine::SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores only.
struct EnvCase {
  const char* name;
  Env env;
  std::string languageOverride;
  SystemLanguage expected;
};

class PlatformLanguage : public ::testing::TestWithParam<EnvCase> {};

// The order under test is a recognised override, then LC_ALL, LC_MESSAGES and LANG. With all three
// variables set to zh_CN, ja_JP and de_DE, the result is simplified Chinese. An empty variable is
// passed over as if unset, and so is an override that names no language.
INSTANTIATE_TEST_SUITE_P(
    Sources, PlatformLanguage,
    ::testing::Values(
        EnvCase{"LangOnly", {{"LANG", "de_DE.UTF-8"}}, "", SystemLanguage::German},
        EnvCase{"MessagesBeatsLang",
                {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}},
                "",
                SystemLanguage::Japanese},
        EnvCase{"AllBeatsEverything",
                {{"LANG", "de_DE"}, {"LC_MESSAGES", "ja_JP"}, {"LC_ALL", "zh_CN.UTF-8"}},
                "",
                SystemLanguage::ChineseSimplified},
        EnvCase{
            "EmptyAllIsSkipped", {{"LC_ALL", ""}, {"LANG", "ko_KR"}}, "", SystemLanguage::Korean},
        EnvCase{"NothingSet", {}, "", SystemLanguage::Unknown},
        EnvCase{
            "OverrideBeatsEnvironment", {{"LC_ALL", "de_DE"}}, "chinese", SystemLanguage::Chinese},
        EnvCase{
            "UnknownOverrideFallsBack", {{"LANG", "fr_FR"}}, "klingon", SystemLanguage::French}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(PlatformLanguage, ComesFromTheRightPlace) {
  const EnvCase& c = GetParam();
  Sim sim;
  PlatformSetup setup;
  setup.language = c.languageOverride;
  setup.environment = Lookup(c.env);
  PlatformFacts facts(sim.runtime(), setup);
  EXPECT_EQ(facts.language(), c.expected);
  // Only the override that cannot be understood earns a warning. Finding no language at all is
  // silent and gives Unknown.
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), c.languageOverride == "klingon" ? 1u : 0u);
}

TEST(PlatformFacts, DefaultsOnTheDesktop) {
  const Env env{{"HOME", "/home/kid"}};
  Sim sim;
  PlatformSetup setup;
  setup.environment = Lookup(env);
  PlatformFacts facts(sim.runtime(), setup);
  EXPECT_EQ(sim.runtime().Get<PlatformFacts>(), &facts);
  EXPECT_EQ(facts.kind(), PlatformKind::Desktop);
  EXPECT_FALSE(facts.IsAndroid());
  EXPECT_EQ(facts.targetFrameRate(), -1);
  EXPECT_EQ(facts.screenWidth(), 1280);
  EXPECT_EQ(facts.screenHeight(), 720);
  EXPECT_EQ(facts.streamingAssetsPath(), engine::ExecutableFolder() / "data" / "bundles");
  // Compared with the build folder as well, so that a wrong ExecutableFolder() cannot agree with
  // itself in the line above. This needs the test program to sit directly in that folder.
  EXPECT_EQ(facts.streamingAssetsPath(), std::filesystem::path(REX_BUILD_DIR) / "data" / "bundles");
}

TEST(PlatformFacts, PersistentFolderDefaults) {
  using engine::DefaultPersistentDataPath;
  const Env xdg{{"XDG_DATA_HOME", "/data/xdg"}, {"HOME", "/home/kid"}};
  // A relative XDG_DATA_HOME is ignored, as it would depend on the working directory; the path
  // then comes from HOME, just as when the variable is unset.
  const Env relativeXdg{{"XDG_DATA_HOME", "rel/xdg"}, {"HOME", "/home/kid"}};
  const Env homeOnly{{"HOME", "/home/kid"}};
  EXPECT_EQ(DefaultPersistentDataPath(Lookup(xdg)), "/data/xdg/rex-rescue");
  EXPECT_EQ(DefaultPersistentDataPath(Lookup(relativeXdg)), "/home/kid/.local/share/rex-rescue");
  EXPECT_EQ(DefaultPersistentDataPath(Lookup(homeOnly)), "/home/kid/.local/share/rex-rescue");
}

TEST(PlatformFacts, OverridesWin) {
  rextest::TempDir dir("facts-overrides");
  // Two levels that do not exist yet, so creating the folder has to make its parent too.
  const auto data = dir / "deep" / "data";
  Sim sim;
  PlatformSetup setup;
  setup.kind = PlatformKind::Android;
  setup.persistentDataPath = data;
  setup.streamingAssetsPath = "/opt/bundles";
  setup.screenWidth = 2400;
  setup.screenHeight = 1080;
  PlatformFacts facts(sim.runtime(), setup);
  EXPECT_TRUE(facts.IsAndroid());
  EXPECT_EQ(facts.streamingAssetsPath(), "/opt/bundles");
  EXPECT_FALSE(std::filesystem::exists(data));  // made on first use only
  EXPECT_EQ(facts.persistentDataPath(), data);
  EXPECT_TRUE(std::filesystem::is_directory(data));
  EXPECT_EQ(facts.screenWidth(), 2400);
  // The size from the setup is only a starting value; a later change must show in the getters.
  facts.SetScreenSize(800, 600);
  EXPECT_EQ(facts.screenHeight(), 600);
  facts.SetKind(PlatformKind::IPhone);
  EXPECT_TRUE(facts.IsIPhone());
  facts.SetTargetFrameRate(60);
  EXPECT_EQ(facts.targetFrameRate(), 60);
}

TEST(PlatformFacts, UnmakeableDataFolderIsOneError) {
  rextest::TempDir dir("facts-blocked");
  // An ordinary file stands where a parent folder is needed. Unlike missing permissions, this
  // stops even a run as root from creating the folder.
  rextest::WriteFile(dir / "file", "x");
  Sim sim;
  PlatformSetup setup;
  setup.persistentDataPath = dir / "file" / "data";
  PlatformFacts facts(sim.runtime(), setup);
  // Asked for twice on purpose: the failure may be logged the first time only, or code that asks
  // often would flood the log.
  facts.persistentDataPath();
  facts.persistentDataPath();
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 1u);
}

}  // namespace
