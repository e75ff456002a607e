#pragma once

#include <cstdint>

namespace engine {

class Loop;
class Runtime;
struct LaunchOptions;

/// Simulated seconds after which a headless run with no --frames or --seconds stops (a paused
/// game, a series of screenshots or a replay would otherwise run on at full speed for ever).
inline constexpr double kUnendedHeadlessSeconds = 600;
/// The bound of such a run: kUnendedHeadlessSeconds, or later when the screenshot is later.
double UnendedHeadlessLimit(const LaunchOptions& options);

/// Runs frames of fixed length (1 / fps) until the frame or time limit, or until the game asks to
/// quit; without either limit, until UnendedHeadlessLimit (logged as a warning). Nothing here
/// reads the wall clock. Returns the number of frames run.
std::int64_t RunHeadless(Runtime& runtime, Loop& loop, const LaunchOptions& options);

}  // namespace engine
