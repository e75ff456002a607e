#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Autoplay.h"
#include "EngineDemo.h"
#include "PhysicsDemo.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Headless.h"
#include "engine/app/Loop.h"
#include "engine/app/Services.h"
#include "engine/app/Windowed.h"
#include "engine/content/Content.h"
#include "engine/core/Digest.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputRecording.h"
#include "engine/net/Http.h"
#include "engine/scene/Scenes.h"
#include "src/core/App.h"
#include "src/core/SceneNames.h"
#include "src/info/AnalyticsLog.h"
#include "src/level/EpisodeAutoplay.h"
#include "src/level/MgrLevel.h"
#include "src/level/Soak.h"
#include "src/register.h"

namespace {

// The scene the game starts at when no --scene is given: the head of the scene chain (the
// studio splash; the logo when a build has no splash).
const char* FirstScene(const engine::Scenes& scenes) {
  return scenes.Exists(game::SceneName::kSplash) ? game::SceneName::kSplash
                                                 : game::SceneName::kLogo;
}

// --edition by its content name; false when there is no such edition.
bool ParseEdition(const std::string& name, game::ExportType& out) {
  for (const auto& [value, text] : engine::EnumNames<game::ExportType>::kValues)
    if (name == text) {
      out = value;
      return true;
    }
  return false;
}

// The soak's verdict as the run's last line; the exit code.
int ReportSoak(const game::Soak& soak, const engine::Runtime& runtime) {
  std::printf("%s\n", soak.Verdict(runtime).c_str());
  std::fflush(stdout);
  return soak.failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::LaunchOptions options;
  if (auto exitCode = engine::ParseCommandLine(argc, argv, options)) return *exitCode;
  if (options.autoplay && options.scene.empty()) {
    std::fprintf(stderr,
                 "rex-rescue: --autoplay plays a scene's touch script: give --scene NAME\n");
    return 2;
  }
  // A replay runs with the seed and screen the recording was made with.
  if (std::string error;
      !options.replayPath.empty() &&
      !engine::ReadReplayHeader(options.replayPath, options.seed, options.screenWidth,
                                options.screenHeight, error)) {
    std::fprintf(stderr, "rex-rescue: %s\n", error.c_str());
    return 2;
  }

  engine::RunSetup setup = engine::RunSetupOf(options);
  setup.registerComponents = game::RegisterAll;
  // The test runs set it: they reach no network but this machine's, whatever hosts are set.
  if (const char* only = std::getenv("REX_LOOPBACK_ONLY"); only && std::string(only) == "1")
    setup.loopbackOnly = true;
  // Made before the services, so it watches them start and outlives their shutdown.
  std::unique_ptr<game::Soak> soak;
  if (options.soak) {
    soak = std::make_unique<game::Soak>(game::Soak::Setup{
        .seed = options.seed, .scene = options.scene, .hangSeconds = game::Soak::kHangSeconds});
    setup.onRuntime = [s = soak.get()](engine::Runtime& runtime) { s->Watch(runtime); };
  }
  engine::Services services(std::move(setup));
  if (!services.ok()) {
    std::fprintf(stderr, "rex-rescue: %s\n", services.error().c_str());
    return 2;
  }
  if (soak) soak->Start(services);
  engine::Runtime& runtime = services.runtime();
  engine::Content& content = services.content();
  game::App::Overrides overrides;
  if (!options.edition.empty()) {
    game::ExportType edition{};
    if (!ParseEdition(options.edition, edition)) {
      std::fprintf(stderr, "rex-rescue: unknown edition %s\n", options.edition.c_str());
      return 2;
    }
    overrides.exportType = edition;
  }
  if (options.debug) overrides.exportModel = game::ExportModel::Debug;
  if (!options.promoHost.empty()) {
    if (std::string why; !engine::IsRemoteContentUrl(options.promoHost, &why)) {
      std::fprintf(stderr, "rex-rescue: --promo-host %s: %s\n", options.promoHost.c_str(),
                   why.c_str());
      return 2;
    }
    overrides.promoHost = options.promoHost;
  }
  game::App::Attach(services, overrides);
  // Events go to a local file only when asked for (--analytics-log); never anywhere else.
  game::AnalyticsLog analytics(runtime);
  if (!options.analyticsLogPath.empty() && !analytics.Open(options.analyticsLogPath)) return 2;

  if (options.scene == "physics-demo") {
    BuildPhysicsDemo(runtime, !services.replaying());
  } else if (!options.scene.empty()) {
    // "Loading" has no game component to make the root: made first, its level manager takes
    // the screen on to the map, as it would after the title.
    if (options.scene == game::MgrLevel::kLoadingScene) game::App::Instance();
    if (!content.scenes().LoadNow(options.scene)) return soak ? ReportSoak(*soak, runtime) : 1;
  } else if (const char* first = FirstScene(content.scenes()); content.scenes().Exists(first)) {
    if (!content.scenes().LoadNow(first)) return 1;
  } else {
    runtime.log.Warning(std::string("The first scene \"") + first +
                        "\" is not built; showing the engine demo instead.");
    BuildEngineDemo(runtime);
    BuildPhysicsDemo(runtime, !services.replaying());
  }
  // Declared after the input it feeds, so it goes first.
  std::unique_ptr<game::EpisodeAutoplay> autoplay;
  if (options.autoplay && !(autoplay = StartAutoplay(runtime, options, services.setup().dataDir)))
    return 2;
  engine::Loop& loop = services.loop();
  std::int64_t frames = 0;
  std::optional<std::int64_t> windowed;
  if (!options.headless) windowed = engine::RunWindowed(runtime, loop, options, services.render());
  if (windowed) {
    frames = *windowed;
  } else {
    if (!options.headless) {
      runtime.log.Warning("No window could be opened; running headless for 10 s instead.");
      if (!options.frames && !options.seconds && !autoplay) options.seconds = 10;
    }
    frames = engine::RunHeadless(runtime, loop, options);
  }
  std::printf("ran %lld frames, %.2f s simulated, digest %s\n", static_cast<long long>(frames),
              runtime.time.time, engine::DigestText(engine::RuntimeDigest(runtime)).c_str());
  // The run's verdict is the last line it prints. The services then go, world first.
  if (soak) return ReportSoak(*soak, runtime);
  return autoplay ? ReportAutoplay(*autoplay) : 0;
}
