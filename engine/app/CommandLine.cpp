#include "engine/app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace engine {

std::optional<int> ParseCommandLine(int argc, char** argv, LaunchOptions& out) {
  CLI::App cli{"A T-Rex rescue puzzle for young children, played by touch."};
  cli.add_flag("--headless", out.headless, "Run without a window: fixed frame time, no rendering");
  auto* frames = cli.add_option("--frames", "Stop after N frames")->check(CLI::NonNegativeNumber);
  auto* seconds =
      cli.add_option("--seconds", "Stop after S seconds of simulated time")->check(CLI::NonNegativeNumber);
  frames->excludes(seconds);
  cli.add_option("--fps", out.fps, "Frames per second of a headless run")
      ->check(CLI::Range(1, 1000));
  cli.add_option("--seed", out.seed, "Seed of the random source");
  cli.add_option("--trace", out.tracePath, "Write a JSON-lines trace of engine events to FILE");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (*frames) out.frames = frames->as<std::int64_t>();
  if (*seconds) out.seconds = seconds->as<double>();
  return std::nullopt;
}

}  // namespace engine
