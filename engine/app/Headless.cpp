#include "engine/app/Headless.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/Loop.h"
#include "engine/core/Runtime.h"

namespace engine {

double UnendedHeadlessLimit(const LaunchOptions& options) {
  // Long enough for any autoplay script and a late screenshot, short enough that a run with
  // nothing to stop it gives its core back within a few minutes.
  return std::max(kUnendedHeadlessSeconds, options.screenshotSeconds + 60.0);
}

std::int64_t RunHeadless(Runtime& runtime, Loop& loop, const LaunchOptions& options) {
  const double dt = 1.0 / options.fps;
  const bool unended = !options.frames && !options.seconds;
  std::int64_t limit = std::numeric_limits<std::int64_t>::max();
  if (options.frames) limit = *options.frames;
  if (options.seconds)
    limit = static_cast<std::int64_t>(std::llround(*options.seconds * options.fps));
  if (unended)
    limit = static_cast<std::int64_t>(std::llround(UnendedHeadlessLimit(options) * options.fps));
  std::int64_t frames = 0;
  while (frames < limit && !runtime.quitRequested()) {
    loop.Frame(dt);
    ++frames;
  }
  if (unended && frames >= limit && !runtime.quitRequested())
    runtime.log.Warning("Headless run stopped after " +
                        std::to_string(static_cast<long long>(UnendedHeadlessLimit(options))) +
                        " s of simulated time: nothing else ended it (give --frames or "
                        "--seconds for a longer run)");
  return frames;
}

}  // namespace engine
