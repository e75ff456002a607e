/*
 * Checks how the language manager settles on a current language. Each table case starts a game
 * with a device language, then overwrites the manager's supported set, source and stored language
 * before asking for the current one. The answer must be returned, stored back in the manager, and
 * accompanied by the fallback log line only where the case expects it. A last test reads what
 * start-up alone leaves in the manager.
 */
#include <gtest/gtest.h>

#include "GameSim.h"
#include "src/services/MgrLanguage.h"
#include "tests/support/TestSupport.h"

namespace {

using game::LanguageSource;
using game::LanguageType;
using gametest::GameSim;

struct LanguageCase {
  const char* name;
  const char* device;  // as --language takes it
  // Supported languages, one bit each as made by Bit(); 0 supports none.
  std::int32_t bits;
  LanguageSource source;
  // Differs from `expected` in every System case, so a stale value cannot pass; in Player cases it
  // is the choice under test.
  LanguageType set;  // languageType before the call
  LanguageType expected;
  // True only for fallbacks from the device language: an unsupported Player choice also ends in
  // English, but without the line.
  bool fallbackLogged;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of LanguageCase.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

constexpr std::int32_t Bit(LanguageType l) { return 1 << static_cast<int>(l); }
constexpr std::int32_t kChineseEnglish = Bit(LanguageType::Chinese) | Bit(LanguageType::English);

class Language : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(Language, CurrentFollowsTheSourceAndTheSupportedSet) {
  const LanguageCase& c = GetParam();
  GameSim game({.language = c.device});
  game::MgrLanguage* manager = game::App::Language();
  ASSERT_NE(manager, nullptr);
  manager->selectLanguage = c.bits;
  manager->type = c.source;
  manager->SetLanguage(c.set);
  game.sim().log().SetEnabled(true);
  // Cleared after the setup calls, so that only lines written by Current() can count.
  game.sim().ClearLog();
  EXPECT_EQ(manager->Current(), c.expected);
  EXPECT_EQ(manager->languageType, c.expected);
  // Only the last line is looked at, and rfind from position 0 makes this a prefix test.
  const bool logged = !game.sim().logLines().empty() &&
                      game.sim().logLines().back().message.rfind("设置默认系统语音", 0) == 0;
  EXPECT_EQ(logged, c.fallbackLogged);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Language,
    ::testing::Values(
        LanguageCase{"GermanSupported", "de_DE.UTF-8", kChineseEnglish | Bit(LanguageType::German),
                     LanguageSource::System, LanguageType::English, LanguageType::German, false},
        LanguageCase{"GermanUnsupported", "de_DE.UTF-8", kChineseEnglish, LanguageSource::System,
                     LanguageType::Chinese, LanguageType::English, true},
        LanguageCase{"EnglishAlwaysFallsBack", "english", 0, LanguageSource::System,
                     LanguageType::Chinese, LanguageType::English, true},
        LanguageCase{"SimplifiedWithOnlyTraditional", "zh_CN.UTF-8",
                     Bit(LanguageType::ChineseTraditional), LanguageSource::System,
                     LanguageType::Chinese, LanguageType::English, true},
        LanguageCase{"Chinese", "chinese", kChineseEnglish, LanguageSource::System,
                     LanguageType::English, LanguageType::Chinese, false},
        LanguageCase{"TraditionalFromTaiwan", "zh_TW", Bit(LanguageType::ChineseTraditional),
                     LanguageSource::System, LanguageType::English,
                     LanguageType::ChineseTraditional, false},
        LanguageCase{"PlayerSupported", "english", kChineseEnglish, LanguageSource::Player,
                     LanguageType::Chinese, LanguageType::Chinese, false},
        LanguageCase{"PlayerUnsupported", "english", kChineseEnglish, LanguageSource::Player,
                     LanguageType::Korean, LanguageType::English, false}),
    testsupport::ByName());

TEST(Language, SupportedListAndStartUpLine) {
  GameSim game({.overrides = {.exportModel = game::ExportModel::Debug}});
  game::MgrLanguage* manager = game::App::Language();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->m_CurrentSupportLanguageList,
            (std::vector<std::string>{"Chinese", "English"}));
  EXPECT_TRUE(game.sim().Logged("简体中文,英语,"));
  EXPECT_TRUE(manager->IsSupported(LanguageType::English));
  EXPECT_FALSE(manager->IsSupported(LanguageType::German));
  // Both name tables are read by fixed position, so reordering them breaks these checks.
  EXPECT_EQ(manager->languages[23], "波斯语(暂不支持)");
  EXPECT_EQ(manager->tlanguages[14], "SE");
}

}  // namespace
