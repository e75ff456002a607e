#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
};

/// Parses the command line. On --help or a bad option it prints to the terminal and returns the
/// exit code the program should end with; otherwise it fills `out` and returns nothing.
std::optional<int> ParseCommandLine(int argc, char** argv, LaunchOptions& out);

}  // namespace engine
