/*
 * Turns program arguments into LaunchOptions, and those into the RunSetup for a run.
 * ParseCommandLine lets CLI11 write most values straight into the caller's options, then unpacks
 * the combined --screenshot and --size texts itself, within the same try block so that bad ones
 * also end in a CLI11 message and exit code. An empty result means carry on; a number means stop
 * with that exit code, which is also how --help ends.
 */
#include "engine/app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "engine/input/InputLimits.h"

namespace engine {

// The whole text must match: "1280x720" gives {1280, 720}, while "1280x" and "1280x720p" give
// nothing.
std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text) {
  // from_chars, not sscanf: a number too big for an int is refused rather than undefined.
  const char* const end = text.data() + text.size();
  std::int64_t w = 0, h = 0;
  auto [afterW, wError] = std::from_chars(text.data(), end, w);
  // The test for the end comes before the dereference, since a string_view need not have a
  // character after its last one.
  if (wError != std::errc() || afterW == end || (*afterW != 'x' && *afterW != 'X')) return {};
  auto [afterH, hError] = std::from_chars(afterW + 1, end, h);
  // The range check runs on the 64-bit values, before they are narrowed to int.
  if (hError != std::errc() || afterH != end || !IsScreenSide(w) || !IsScreenSide(h)) return {};
  return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<int> ParseCommandLine(int argc, char** argv, LaunchOptions& out) {
  CLI::App cli{"A T-Rex rescue puzzle for young children, played by touch."};
  cli.add_flag("--headless", out.headless, "Run without a window: fixed frame time, no rendering");
  // Neither --frames nor --seconds is bound to a field; the option pointers are kept so that the
  // code after parsing can tell an absent option from a given 0.
  auto* frames = cli.add_option("--frames", "Stop after N frames")->check(CLI::NonNegativeNumber);
  auto* seconds = cli.add_option("--seconds", "Stop after S seconds of simulated time")
                      ->check(CLI::NonNegativeNumber);
  frames->excludes(seconds);
  cli.add_option("--fps", out.fps, "Frames per second of a headless run")
      ->check(CLI::Range(1, 1000));
  cli.add_option("--seed", out.seed, "Seed of the random source");
  cli.add_option("--trace", out.tracePath, "Write a JSON-lines trace of engine events to FILE");
  cli.add_option("--scene", out.scene, "Start at this scene");
  auto* autoplay =
      cli.add_flag("--autoplay", out.autoplay, "Play the scene through with its touch script");
  auto* replay = cli.add_option("--replay", out.replayPath, "Play back recorded input from FILE");
  cli.add_flag("--soak", out.soak,
               "Play seeded random touches; fail on an error line, a hang or a stuck screen")
      ->excludes(autoplay)
      ->excludes(replay);
  auto* record = cli.add_option("--record", out.recordPath, "Record the seed and input to FILE");
  replay->excludes(record);
  std::string screenshot;
  auto* shot = cli.add_option("--screenshot", screenshot,
                              "Render FILE.png at SECONDS of unscaled simulated time")
                   ->type_name("FILE[@SECONDS]");
  cli.add_option("--screenshot-every", out.screenshotEvery,
                 "With --screenshot: a picture every SECONDS of unscaled simulated time, numbered "
                 "through %03d in FILE")
      ->type_name("SECONDS")
      ->check(CLI::PositiveNumber)
      ->needs(shot);
  cli.add_option("--edition", out.edition, "Store edition (GoogleFree, ApplePay, ...)");
  cli.add_option("--language", out.language, "english or chinese")
      ->check(CLI::IsMember({"english", "chinese"}, CLI::ignore_case));
  cli.add_option("--data-dir", out.dataDir, "Folder for settings and downloads");
  std::string size;
  cli.add_option("--size", size, "Screen size in pixels")->type_name("WxH");
  cli.add_option("--analytics-log", out.analyticsLogPath, "Write analytics events to FILE");
  cli.add_flag("--debug", out.debug, "Debug model: logging stays on, the console is shown");
  cli.add_option("--promo-host", out.promoHost,
                 "Fetch the promotion from this server (https, or http on a loopback address)")
      ->type_name("URL");
  try {
    cli.parse(argc, argv);
    if (!screenshot.empty()) {
      const auto at = screenshot.rfind('@');
      out.screenshotPath = screenshot.substr(0, at);
      if (at != std::string::npos) {
        std::size_t used = 0;
        const std::string seconds = screenshot.substr(at + 1);
        out.screenshotSeconds = std::stod(seconds, &used);
        // stod stops quietly at the first character it cannot use, so the count is compared with
        // the length: "2s" uses 1 of 2 characters and is refused.
        if (used != seconds.size() || out.screenshotSeconds < 0)
          throw std::invalid_argument(seconds);
      }
    }
    if (!size.empty()) {
      const auto parsed = ParseScreenSize(size);
      if (!parsed)
        throw CLI::ValidationError("--size",
                                   "expected WxH, for example 1280x720, " + ScreenSideRange());
      out.screenWidth = parsed->first;
      out.screenHeight = parsed->second;
    }
  } catch (const CLI::ParseError& e) {
    // ParseError is itself a std::exception, so this handler has to come before the general one,
    // which would blame --screenshot for every mistake.
    return cli.exit(e);
  } catch (const std::exception&) {
    // Reached when stod finds no number or one out of range, or when the check above throws.
    return cli.exit(CLI::ValidationError("--screenshot", "expected FILE.png@SECONDS"));
  }
  // An option tests true only if it was given, so out.frames and out.seconds are otherwise left as
  // they were.
  if (*frames) out.frames = frames->as<std::int64_t>();
  if (*seconds) out.seconds = seconds->as<double>();
  // A soak run without a limit gets one here. This must follow the two lines above, or a limit
  // from the user would not be seen yet.
  if (out.soak && !out.frames && !out.seconds) out.seconds = kSoakSeconds;
  return std::nullopt;
}

// The frame and second limits are not copied; they only help decide quitAfterScreenshot. A
// headless soak run already has its seconds filled in by ParseCommandLine, so it does not stop at
// its picture.
RunSetup RunSetupOf(const LaunchOptions& o) {
  RunSetup setup;
  setup.fps = o.fps;
  setup.seed = o.seed;
  setup.echoLog = true;
  setup.headless = o.headless;
  // Headless runs keep sound time on the recording null backend; a window mixes through OpenAL.
  setup.realAudio = !o.headless;
  setup.tracePath = o.tracePath;
  setup.language = o.language;
  setup.persistentDataPath = o.dataDir;
  setup.screenWidth = o.screenWidth;
  setup.screenHeight = o.screenHeight;
  setup.recordPath = o.recordPath;
  setup.replayPath = o.replayPath;
  setup.screenshotPath = o.screenshotPath;
  setup.screenshotSeconds = o.screenshotSeconds;
  setup.screenshotEvery = o.screenshotEvery;
  // A headless screenshot run with no other end stops once the picture is written.
  setup.quitAfterScreenshot = o.headless && !o.frames && !o.seconds && !o.autoplay;
  return setup;
}

}  // namespace engine
