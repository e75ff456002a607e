#include "engine/app/Headless.h"

#include <cmath>
#include <limits>

#include "engine/app/CommandLine.h"
#include "engine/app/Loop.h"
#include "engine/core/Runtime.h"

namespace engine {

std::int64_t RunHeadless(Runtime& runtime, Loop& loop, const LaunchOptions& options) {
  const double dt = 1.0 / options.fps;
  std::int64_t limit = std::numeric_limits<std::int64_t>::max();
  if (options.frames) limit = *options.frames;
  if (options.seconds)
    limit = static_cast<std::int64_t>(std::llround(*options.seconds * options.fps));
  std::int64_t frames = 0;
  while (frames < limit && !runtime.quitRequested()) {
    loop.Frame(dt);
    ++frames;
  }
  return frames;
}

}  // namespace engine
