/*
 * Decides which language the game shows, from a bit mask of supported languages and either the
 * player's choice or the device's language. The constructor fills the display names and codes, and
 * Awake lists the supported languages from the mask. Current works out the answer on each call and
 * stores it in languageType, with English as the fallback in both modes.
 */
#include "src/services/MgrLanguage.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformFacts.h"

namespace game {

namespace {

// clang-format off
constexpr const char* kNames[kLanguageCount] = {
    "简体中文", "繁体中文", "日语",     "韩语",   "西班牙语", "俄语",     "法语",
    "德语",     "丹麦语",   "英语",     "波兰语", "芬兰语",   "挪威语",   "葡萄牙语",
    "瑞典语",   "泰语",     "土耳其语", "意大利语", "印尼语", "越南语",   "乌克兰语",
    "阿拉伯语", "荷兰语",   "波斯语(暂不支持)", "印地语(暂不支持)", "马来文(暂不支持)"};
// Indexed by LanguageType like kNames, so both must keep the enum's order: English is 9 and "EN"
// is at index 9.
constexpr const char* kCodes[kLanguageCount] = {
    "CN", "HK", "JA", "KO", "ES", "RU", "FR", "DE", "DA", "EN", "PL", "FI", "NO",
    "PT", "SE", "TH", "TR", "IT", "ID", "VN", "UK", "SA", "NL", "FA(暂不支持)", "HI(暂不支持)",
    "MY(暂不支持)"};
// clang-format on

// The device languages that count; everything else (English included) falls back.
std::optional<LanguageType> FromDevice(engine::SystemLanguage device) {
  using S = engine::SystemLanguage;
  using L = LanguageType;
  switch (device) {
    // A device that reports Chinese without naming the script is treated as Simplified.
    case S::Chinese:
    case S::ChineseSimplified: return L::Chinese;
    case S::ChineseTraditional: return L::ChineseTraditional;
    case S::Japanese: return L::Japanese;
    case S::Korean: return L::Korean;
    case S::Spanish: return L::Spanish;
    case S::Russian: return L::Russian;
    case S::French: return L::French;
    case S::German: return L::German;
    case S::Danish: return L::Danish;
    case S::Polish: return L::Polish;
    case S::Finnish: return L::Finnish;
    case S::Norwegian: return L::Norwegian;
    case S::Portuguese: return L::Portuguese;
    case S::Swedish: return L::Swedish;
    case S::Thai: return L::Thai;
    case S::Turkish: return L::Turkish;
    case S::Italian: return L::Itanlian;
    case S::Indonesian: return L::Indonesian;
    case S::Vietnamese: return L::Vietnamese;
    case S::Ukrainian: return L::Ukrainian;
    case S::Arabic: return L::Arabic;
    case S::Dutch: return L::Dutch;
    // English lands here too, since Current's fallback already yields it. Persian, Hindi and Malay
    // have no case, so they can come only from the player's setting.
    default: return std::nullopt;
  }
}

}  // namespace

MgrLanguage::MgrLanguage() {
  for (int i = 0; i < kLanguageCount; ++i) {
    languages[i] = kNames[i];
    tlanguages[i] = kCodes[i];
  }
}

void MgrLanguage::Fields(engine::FieldVisitor& v) {
  v("selectLanguage", selectLanguage);
  v("languageType", languageType);
  // The source is set by the root at start (release or debug), never by content; "type" is
  // also the key content files name a component's type with.
}

void MgrLanguage::Awake() {
  // Emptied first so that running this again does not list languages twice.
  m_CurrentSupportLanguageList.clear();
  std::string text;
  for (int n = 0; n < kLanguageCount; ++n) {
    if (!IsSupported(static_cast<LanguageType>(n))) continue;
    text += languages[n];
    text += ",";
    m_CurrentSupportLanguageList.emplace_back(engine::EnumNames<LanguageType>::kValues[n].second);
  }
  log().Info(text);
}

bool MgrLanguage::IsSupported(LanguageType language) const {
  const auto n = static_cast<int>(language);
  // The range test comes first because shifting by a negative count is undefined. With
  // selectLanguage 513 (bits 0 and 9), 513 >> 9 is 1, so English is supported; 513 >> 2 is 128,
  // whose low bit is 0, so Japanese is not.
  return n >= 0 && n < 32 && (selectLanguage >> n & 1) != 0;
}

LanguageType MgrLanguage::Current() {
  if (type == LanguageSource::Player) {
    // Overwrites the unsupported choice, so the earlier value is lost. English is taken without
    // checking its own bit.
    if (!IsSupported(languageType)) languageType = LanguageType::English;
    return languageType;
  }
  const auto* platform = runtime().Get<engine::PlatformFacts>();
  const engine::SystemLanguage device =
      platform ? platform->language() : engine::SystemLanguage::Unknown;
  // Both tests must pass: a device language that is known but missing from the mask also falls
  // through to English.
  if (auto mapped = FromDevice(device); mapped && IsSupported(*mapped)) {
    languageType = *mapped;
    return languageType;
  }
  log().Info(std::string("设置默认系统语音") + engine::SystemLanguageName(device));
  languageType = LanguageType::English;
  return languageType;
}

}  // namespace game
