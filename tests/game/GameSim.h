#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Services.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/PlatformFacts.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/testing/Sim.h"
#include "src/core/App.h"
#include "src/register.h"
#include "tests/support/TestSupport.h"

namespace gametest {

/// The built game's resources (atlases, fonts, sounds, skeletons).
/// The game's data as the build made it, and its resources.
inline std::string BuiltData() { return std::string(REX_BUILD_DIR) + "/data"; }
inline std::string BuiltResources() { return BuiltData() + "/resources"; }

using TempDir = engine::testing::TempDir;

/// Marks a copy made from a fixture template.
struct GameTestMarker : engine::Behaviour {};

struct GameSimOptions {
  engine::PlatformKind platform = engine::PlatformKind::Desktop;
  std::string language = "english";
  game::App::Overrides overrides = {};
  /// Settings folder; empty: a fresh one for this run.
  std::filesystem::path settingsDir = {};
  /// Persistent data folder (downloads, and settings unless settingsDir says); empty: a fresh
  /// one for this run.
  std::filesystem::path persistentDataPath = {};
  /// Frames per simulated second (4 gives exact quarter-second frames).
  int fps = 60;
  /// The streaming-assets folder (bundle files); empty: the platform's default.
  std::filesystem::path streamingAssetsPath = {};
  /// Where scenes/, resources/ and bundles/ are; empty: the test fixtures.
  std::filesystem::path dataDir = {};
  int screenWidth = 1280, screenHeight = 720;
  /// Skeletons/, Animators/, Audios/; empty: the data folder's resources.
  std::string mediaResourceDir = {};
  /// Atlases and fonts; empty: the built game's.
  std::string renderResourceDir = {};
  std::string recordPath = {};
  std::string replayPath = {};
};

/// A headless game: the run's services over the test fixtures, the game's components
/// registered, the root's registry attached (and detached again when the run shuts down).
class GameSim {
 public:
  explicit GameSim(GameSimOptions options = {}) : sim_(Setup(options)) {
    // Tests reach no network but the loopback: unless a test serves the promotion itself, it
    // asks a port where nothing listens.
    if (options.overrides.promoHost.empty()) options.overrides.promoHost = kNoPromoHost;
    game::App::Attach(sim_.services(), options.overrides);
  }
  static constexpr const char* kNoPromoHost = "http://127.0.0.1:9";

  engine::testing::Sim& sim() { return sim_; }
  engine::Services& services() { return sim_.services(); }
  engine::Settings& settings() { return sim_.services().settings(); }
  engine::PlatformFacts& platform() { return sim_.services().platform(); }
  /// Every sound played so far (a test run's sound lands on the recording null backend).
  engine::NullAudioBackend& sounds() {
    return static_cast<engine::NullAudioBackend&>(sim_.services().audioBackend());
  }

 private:
  static engine::testing::SimOptions Setup(const GameSimOptions& o) {
    engine::testing::SimOptions setup;
    setup.fps = o.fps;
    setup.dataDir = o.dataDir.empty() ? std::string(REX_SOURCE_DIR) + "/tests/game/fixtures/data"
                                      : o.dataDir.string();
    setup.registerComponents = [](engine::ComponentRegistry& r) {
      game::RegisterAll(r);
      r.Register<GameTestMarker>("GameTestMarker");
    };
    setup.platform = o.platform;
    setup.language = o.language;
    setup.settingsDir = o.settingsDir.string();
    setup.persistentDataPath = o.persistentDataPath.string();
    setup.streamingAssetsPath = o.streamingAssetsPath.string();
    setup.screenWidth = o.screenWidth;
    setup.screenHeight = o.screenHeight;
    setup.mediaResourceDir = o.mediaResourceDir;
    setup.renderResourceDir = o.renderResourceDir.empty() ? BuiltResources() : o.renderResourceDir;
    setup.recordPath = o.recordPath;
    setup.replayPath = o.replayPath;
    return setup;
  }

  engine::testing::Sim sim_;
};

}  // namespace gametest
