/*
 * Works out once, at construction, what the game needs to know about its device: language, folders
 * and screen size, and then offers itself as a runtime service. A value given in the setup wins;
 * otherwise the language comes from the locale variables and the folders from defaults.
 * Environment reads go through EnvOrNull, so a lookup passed in the setup can stand in for the
 * process environment. The data folder is only named at first and gets created when its path is
 * first asked for.
 */
#include "engine/platform/PlatformFacts.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct LanguageRow {
  SystemLanguage language;
  const char* name;
  const char* code;  // ISO 639-1; empty for the Chinese variants, handled apart
};

// Read in both directions: SystemLanguageName goes from value to name, and the parsers go from
// name or code to value. A language without a row here would be reported as "Unknown".
constexpr std::array kLanguages{
    LanguageRow{SystemLanguage::Unknown, "Unknown", ""},
    LanguageRow{SystemLanguage::English, "English", "en"},
    LanguageRow{SystemLanguage::Chinese, "Chinese", ""},
    LanguageRow{SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    LanguageRow{SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    LanguageRow{SystemLanguage::Japanese, "Japanese", "ja"},
    LanguageRow{SystemLanguage::Korean, "Korean", "ko"},
    LanguageRow{SystemLanguage::Spanish, "Spanish", "es"},
    LanguageRow{SystemLanguage::Russian, "Russian", "ru"},
    LanguageRow{SystemLanguage::French, "French", "fr"},
    LanguageRow{SystemLanguage::German, "German", "de"},
    LanguageRow{SystemLanguage::Danish, "Danish", "da"},
    LanguageRow{SystemLanguage::Polish, "Polish", "pl"},
    LanguageRow{SystemLanguage::Finnish, "Finnish", "fi"},
    LanguageRow{SystemLanguage::Norwegian, "Norwegian", "no"},
    LanguageRow{SystemLanguage::Portuguese, "Portuguese", "pt"},
    LanguageRow{SystemLanguage::Swedish, "Swedish", "sv"},
    LanguageRow{SystemLanguage::Thai, "Thai", "th"},
    LanguageRow{SystemLanguage::Turkish, "Turkish", "tr"},
    LanguageRow{SystemLanguage::Italian, "Italian", "it"},
    LanguageRow{SystemLanguage::Indonesian, "Indonesian", "id"},
    LanguageRow{SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    LanguageRow{SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    LanguageRow{SystemLanguage::Arabic, "Arabic", "ar"},
    LanguageRow{SystemLanguage::Dutch, "Dutch", "nl"},
    LanguageRow{SystemLanguage::Hindi, "Hindi", "hi"},
    LanguageRow{SystemLanguage::Malay, "Malay", "ms"},
    LanguageRow{SystemLanguage::Persian, "Persian", "fa"},
};

const char* EnvOrNull(const EnvironmentLookup& environment, const char* name) {
  // A given lookup replaces getenv altogether; a variable it does not know is not then looked for
  // in the process.
  const char* value = environment ? environment(name) : std::getenv(name);
  // A variable set to an empty string counts as not set, so callers move on to their next choice.
  return value && *value ? value : nullptr;
}

}  // namespace

const char* PlatformKindName(PlatformKind kind) {
  switch (kind) {
    case PlatformKind::Android: return "Android";
    case PlatformKind::IPhone: return "IPhone";
    // Leaves the switch so that a value outside the enum ends up with the same name.
    case PlatformKind::Desktop: break;
  }
  return "Desktop";
}

const char* SystemLanguageName(SystemLanguage language) {
  for (const auto& row : kLanguages)
    if (row.language == language) return row.name;
  return "Unknown";
}

// Takes the tag apart in lower case: "pt_BR.UTF-8" becomes "pt_br", then code "pt" and region
// "br", giving Portuguese. The region matters only for Chinese. "C" and "POSIX" match no row and
// give Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale) {
  // "ll_CC.codeset@modifier": the codeset and modifier say nothing of the language.
  const auto end = locale.find_first_of(".@");
  // Without a codeset or modifier, end is npos and substr takes the whole text.
  const std::string tag = Lower(locale.substr(0, end));
  const auto sep = tag.find_first_of("_-");
  const std::string code = tag.substr(0, sep);
  // Everything after the first separator is kept, so "zh-Hant-TW" has the region "hant-tw"; that
  // is why the script is tested as a prefix below.
  const std::string region = sep == std::string::npos ? "" : tag.substr(sep + 1);

  if (code == "zh") {
    if (region.empty()) return SystemLanguage::Chinese;
    if (region == "tw" || region == "hk" || region == "mo" || region.starts_with("hant"))
      return SystemLanguage::ChineseTraditional;
    // Any other region lands here, "cn", "sg" and "hans" among them.
    return SystemLanguage::ChineseSimplified;
  }
  // Bokmål and Nynorsk have codes of their own, while the table holds only "no".
  if (code == "nb" || code == "nn") return SystemLanguage::Norwegian;
  if (code == "in") return SystemLanguage::Indonesian;  // the old code some systems still use
  // Several rows have an empty code and would equal an empty tag; returning first keeps the result
  // from depending on the order of the rows.
  if (code.empty()) return SystemLanguage::Unknown;
  for (const auto& row : kLanguages)
    if (code == row.code) return row.language;
  return SystemLanguage::Unknown;
}

// Accepts a language name in any case or a locale, so "german", "de" and "de_DE" all give German.
// The text "Unknown" is passed over in the table, matches no code and yields no value.
std::optional<SystemLanguage> ParseLanguage(std::string_view text) {
  const std::string lower = Lower(text);
  for (const auto& row : kLanguages)
    if (row.language != SystemLanguage::Unknown && lower == Lower(row.name)) return row.language;
  const SystemLanguage fromLocale = LanguageFromLocale(text);
  if (fromLocale == SystemLanguage::Unknown) return std::nullopt;
  return fromLocale;
}

std::filesystem::path DefaultPersistentDataPath(const EnvironmentLookup& environment) {
  // XDG says a relative value is to be ignored.
  if (const char* xdg = EnvOrNull(environment, "XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "rex-rescue";
  // With no usable XDG value, this is the standard's own default below the home folder.
  if (const char* home = EnvOrNull(environment, "HOME"))
    return std::filesystem::path(home) / ".local" / "share" / "rex-rescue";
  // With no home folder either, the data goes below the working directory.
  return std::filesystem::current_path() / ".rex-rescue";
}

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  // Linux keeps a link to the running program here. If it cannot be read, the empty path makes the
  // default bundle folder relative to the working directory.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

PlatformFacts::PlatformFacts(Runtime& runtime, PlatformSetup setup)
    : runtime_(runtime),
      kind_(setup.kind),
      screenWidth_(setup.screenWidth),
      screenHeight_(setup.screenHeight) {
  if (!setup.language.empty()) {
    if (auto parsed = ParseLanguage(setup.language)) {
      language_ = *parsed;
    } else {
      runtime_.log.Warning(Format("Unknown language \"{0}\"; using the device's", setup.language));
    }
  }
  // ParseLanguage never returns Unknown, so a setup language that was understood skips the
  // device's settings.
  if (setup.language.empty() || language_ == SystemLanguage::Unknown) {
    // This is the order of precedence POSIX gives these variables for messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      if (const char* locale = EnvOrNull(setup.environment, name)) {
        language_ = LanguageFromLocale(locale);
        // The first variable with a value decides, even when it names no known language: LC_ALL=C
        // gives Unknown although LANG may say de_DE.
        break;
      }
    }
  }

  streamingAssets_ = setup.streamingAssetsPath.empty() ? ExecutableFolder() / "data" / "bundles"
                                                       : std::move(setup.streamingAssetsPath);
  persistentData_ = setup.persistentDataPath.empty() ? DefaultPersistentDataPath(setup.environment)
                                                     : std::move(setup.persistentDataPath);
  // Sends the setup's size through the same lower limit as later changes, so 0 by 0 becomes 1 by
  // 1.
  SetScreenSize(screenWidth_, screenHeight_);
  // Comes last, so whoever finds the service sees it with all its values filled in.
  runtime_.Provide<PlatformFacts>(this);
}

PlatformFacts::~PlatformFacts() {
  // Withdraws the service only while it is still this object.
  if (runtime_.Get<PlatformFacts>() == this) runtime_.Provide<PlatformFacts>(nullptr);
}

const std::filesystem::path& PlatformFacts::persistentDataPath() {
  if (!persistentDataReady_) {
    // Set before the attempt, so a failure is logged once and not tried again on each call. The
    // path is returned either way; a caller must still be ready for the folder to be missing.
    persistentDataReady_ = true;
    std::error_code ec;
    std::filesystem::create_directories(persistentData_, ec);
    if (ec)
      runtime_.log.Error(
          Format("Cannot make the data folder {0}: {1}", persistentData_.string(), ec.message()));
  }
  return persistentData_;
}

void PlatformFacts::SetScreenSize(int width, int height) {
  // At least one pixel each way, so a ratio of width to height never divides by zero.
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
}

}  // namespace engine
