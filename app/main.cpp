#include <cstdio>

#include "EngineDemo.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Headless.h"
#include "engine/app/Loop.h"
#include "engine/core/Digest.h"
#include "engine/core/Runtime.h"
#include "engine/net/Http.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformFacts.h"
#include "engine/platform/Settings.h"

int main(int argc, char** argv) {
  engine::LaunchOptions options;
  if (auto exitCode = engine::ParseCommandLine(argc, argv, options)) return *exitCode;

  engine::Runtime runtime(options.seed);
  if (!options.tracePath.empty() && !runtime.trace.Open(options.tracePath)) {
    std::fprintf(stderr, "rex-rescue: cannot write the trace to %s\n", options.tracePath.c_str());
    return 2;
  }
  if (!options.headless) {
    runtime.log.Warning("This build has no window yet; running the headless demo instead.");
    if (!options.frames && !options.seconds) options.seconds = 10;
  }

  engine::PlatformSetup platformSetup;
  platformSetup.language = options.language;
  platformSetup.persistentDataPath = options.dataDir;
  platformSetup.screenWidth = options.screenWidth;
  platformSetup.screenHeight = options.screenHeight;
  engine::PlatformFacts platform(runtime, platformSetup);
  engine::Settings settings(runtime, platform.persistentDataPath());
  engine::HttpClient http(runtime);
  // Headless runs never leave the game: links are recorded (and traced) instead.
  engine::Application application(
      runtime, options.headless ? engine::LinkMode::Record : engine::LinkMode::Spawn);

  BuildEngineDemo(runtime);
  engine::Loop loop(runtime);
  const auto frames = engine::RunHeadless(runtime, loop, options);
  std::printf("ran %lld frames, %.2f s simulated, digest %s\n", static_cast<long long>(frames),
              runtime.time.time, engine::DigestText(engine::RuntimeDigest(runtime)).c_str());
  return 0;
}
