#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/app/Services.h"

namespace engine {

/// What the executable was asked to do.
struct LaunchOptions {
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  /// Frames per second of simulated time in headless runs.
  int fps = 60;
  std::uint64_t seed = 1;
  std::string tracePath;

  /// Start at this scene instead of the first one.
  std::string scene;
  /// Play the scene through with its touch script.
  bool autoplay = false;
  /// Play seeded random touches into the run and fail it on an error line, a hang or a stuck
  /// screen (app/Soak.h); kSoakSeconds long unless --frames or --seconds say otherwise.
  bool soak = false;
  std::string replayPath;
  std::string recordPath;
  /// A PNG of the frame at `screenshotSeconds` of unscaled simulated time (0: the first frame);
  /// a paused game does not hold it back.
  std::string screenshotPath;
  double screenshotSeconds = 0;
  /// Above 0: a screenshot every this many simulated seconds from `screenshotSeconds` on, the
  /// path's "%03d" (or a "_NNN" before its extension) numbering them.
  double screenshotEvery = 0;
  /// Store edition the run behaves as (GoogleFree, ApplePay, ...); empty: the content's own.
  std::string edition;
  /// english or chinese; empty: from the environment.
  std::string language;
  /// Persistent data folder; empty: $XDG_DATA_HOME/rex-rescue or ~/.local/share/rex-rescue.
  std::string dataDir;
  int screenWidth = 1280;
  int screenHeight = 720;
  std::string analyticsLogPath;
  bool debug = false;
  /// One base ("http://127.0.0.1:8765") for every promotion content host of this run; empty:
  /// the content's hosts.
  std::string promoHost;
};

/// Simulated seconds of a --soak run given no other length.
inline constexpr double kSoakSeconds = 60;

/// The run the options ask for (the caller adds its components to register).
RunSetup RunSetupOf(const LaunchOptions& options);

/// "WxH" (or "WXH") as a screen size in pixels, each side within InputLimits' screen sides;
/// nothing for anything else.
std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text);

/// Parses the command line. On --help or a bad option it prints to the terminal and returns the
/// exit code the program should end with; otherwise it fills `out` and returns nothing.
std::optional<int> ParseCommandLine(int argc, char** argv, LaunchOptions& out);

}  // namespace engine
