#pragma once

#include <cstdint>

namespace engine {

class Loop;
class Runtime;
struct LaunchOptions;

/// Runs frames of fixed length (1 / fps) until the frame or time limit, or until the game asks to
/// quit. Nothing here reads the wall clock. Returns the number of frames run.
std::int64_t RunHeadless(Runtime& runtime, Loop& loop, const LaunchOptions& options);

}  // namespace engine
