#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

/// What the game runs on. The game has Android- and iOS-only branches; tests pick a kind.
enum class PlatformKind : std::uint8_t { Desktop, Android, IPhone };

const char* PlatformKindName(PlatformKind kind);

/// The device's language, as the game maps it onto the languages it ships.
enum class SystemLanguage : std::uint8_t {
  Unknown,
  English,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Japanese,
  Korean,
  Spanish,
  Russian,
  French,
  German,
  Danish,
  Polish,
  Finnish,
  Norwegian,
  Portuguese,
  Swedish,
  Thai,
  Turkish,
  Italian,
  Indonesian,
  Vietnamese,
  Ukrainian,
  Arabic,
  Dutch,
  Hindi,
  Malay,
  Persian,
};

const char* SystemLanguageName(SystemLanguage language);

/// A POSIX locale ("zh_CN.UTF-8", "de_DE", "pt", "C") as a language. zh_TW, zh_HK, zh_MO and
/// zh_Hant are traditional Chinese; other zh locales simplified; "zh" alone is Chinese.
SystemLanguage LanguageFromLocale(std::string_view locale);
/// A language name as the command line takes it ("english", "Chinese", "ChineseTraditional",
/// case ignored) or else a locale; nothing when it is neither.
std::optional<SystemLanguage> ParseLanguage(std::string_view text);

/// Reads one environment variable; nullptr when unset. Tests pass their own.
using EnvironmentLookup = std::function<const char*(const char*)>;

/// How the facts are found; every empty field means "work it out".
struct PlatformSetup {
  PlatformKind kind = PlatformKind::Desktop;
  /// --language: a name or locale. Empty: LC_ALL, then LC_MESSAGES, then LANG.
  std::string language;
  /// --data-dir. Empty: $XDG_DATA_HOME/rex-rescue, else ~/.local/share/rex-rescue.
  std::filesystem::path persistentDataPath;
  /// Empty: <folder of the executable>/data/bundles.
  std::filesystem::path streamingAssetsPath;
  int screenWidth = 1280;
  int screenHeight = 720;
  /// Empty: the real environment.
  EnvironmentLookup environment;
};

/// The platform facts the game reads: kind, device language, folders, screen size and target
/// frame rate. A runtime service (`runtime.Get<PlatformFacts>()`), made once at start.
class PlatformFacts {
 public:
  PlatformFacts(Runtime& runtime, PlatformSetup setup = {});
  ~PlatformFacts();
  PlatformFacts(const PlatformFacts&) = delete;
  PlatformFacts& operator=(const PlatformFacts&) = delete;

  PlatformKind kind() const { return kind_; }
  void SetKind(PlatformKind kind) { kind_ = kind; }
  bool IsAndroid() const { return kind_ == PlatformKind::Android; }
  bool IsIPhone() const { return kind_ == PlatformKind::IPhone; }

  SystemLanguage language() const { return language_; }
  void SetLanguage(SystemLanguage language) { language_ = language; }

  /// Where the application's own bundle files are. Not created: it ships with the game.
  const std::filesystem::path& streamingAssetsPath() const { return streamingAssets_; }
  /// The folder the game may write to (settings, caches). Created on first use; a failure is
  /// logged once and the path returned anyway, so callers' own file errors say what failed.
  const std::filesystem::path& persistentDataPath();

  /// In pixels. The window code keeps it up to date.
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  /// Frames per second the game asks for; -1 is the platform's default.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  Runtime& runtime_;
  PlatformKind kind_;
  SystemLanguage language_ = SystemLanguage::Unknown;
  std::filesystem::path streamingAssets_;
  std::filesystem::path persistentData_;
  bool persistentDataReady_ = false;
  int screenWidth_;
  int screenHeight_;
  int targetFrameRate_ = -1;
};

/// The default persistent data folder for an environment (no folder is made).
std::filesystem::path DefaultPersistentDataPath(const EnvironmentLookup& environment);
/// The folder holding the running executable; empty when it cannot be told.
std::filesystem::path ExecutableFolder();

}  // namespace engine
