/*
 * Starts a scene's scripted play and turns its outcome into a process exit code. StartAutoplay
 * gives the caller ownership of the running player, and ReportAutoplay reads that player's result
 * after the loop has stopped.
 */
#include "Autoplay.h"

#include <cstdio>

#include "engine/app/CommandLine.h"
#include "src/level/EpisodeAutoplay.h"

std::unique_ptr<game::EpisodeAutoplay> StartAutoplay(engine::Runtime& runtime,
                                                     const engine::LaunchOptions& options,
                                                     const std::string& dataDir) {
  // The run ends with the episode, in a window too: the result is what it was started for.
  auto autoplay = std::make_unique<game::EpisodeAutoplay>(
      runtime, game::EpisodeAutoplay::Setup{.quitWhenDone = true});
  // The scene name picks the script: scene "A" reads dataDir/autoplay/A.json.
  const std::string script = dataDir + "/autoplay/" + options.scene + ".json";
  if (std::string error; !autoplay->Start(script, &error)) {
    std::fprintf(stderr, "rex-rescue: %s\n", error.c_str());
    return nullptr;
  }
  return autoplay;
}

int ReportAutoplay(const game::EpisodeAutoplay& autoplay) {
  const game::AutoplayResult& result = autoplay.result();
  std::printf("%s\n", result.Line().c_str());
  std::fflush(stdout);
  return result.won() ? 0 : 1;
}
