#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Builtins.h"
#include "engine/platform/PlatformFacts.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/testing/Sim.h"
#include "src/core/App.h"
#include "src/register.h"
#include "tests/support/TestSupport.h"

namespace gametest {

/// A screen of that size over the built game's resources (atlases, fonts).
inline engine::RenderSetup BuiltScreen(int width, int height) {
  engine::RenderSetup setup;
  setup.resourceDir = std::string(REX_BUILD_DIR) + "/data/resources";
  setup.width = width;
  setup.height = height;
  return setup;
}

/// Marks a copy made from a fixture template.
struct GameTestMarker : engine::Behaviour {};

/// The tests here have always said gametest::TempDir.
using testsupport::TempDir;

struct GameSimOptions {
  engine::PlatformKind platform = engine::PlatformKind::Desktop;
  std::string language = "english";
  game::App::Overrides overrides = {};
  /// Settings folder; empty: a fresh one for this run.
  std::filesystem::path settingsDir = {};
  /// Frames per simulated second (4 gives exact quarter-second frames).
  int fps = 60;
  /// The streaming-assets folder (bundle files); empty: the platform's default.
  std::filesystem::path streamingAssetsPath = {};
  /// Where scenes/, resources/ and bundles/ are; empty: the test fixtures.
  std::filesystem::path dataDir = {};
};

/// A headless game: the engine's services over the test fixtures, the game's components
/// registered, the root's registry attached (and detached again at the end).
class GameSim {
 public:
  explicit GameSim(GameSimOptions options = {})
      : temp_("settings"),
        sim_({.fps = options.fps,
              .dataDir = options.dataDir.empty()
                             ? std::string(REX_SOURCE_DIR) + "/tests/game/fixtures/data"
                             : options.dataDir.string(),
              .registerComponents = [](engine::ComponentRegistry& r) {
                engine::RegisterBuiltins(r);
                game::RegisterAll(r);
                r.Register<GameTestMarker>("GameTestMarker");
              }}) {
    engine::PlatformSetup setup;
    setup.kind = options.platform;
    setup.language = options.language;
    setup.persistentDataPath = temp_.path;
    setup.streamingAssetsPath = options.streamingAssetsPath;
    setup.environment = [](const char*) -> const char* { return nullptr; };
    platform_ = std::make_unique<engine::PlatformFacts>(sim_.runtime(), setup);
    settings_ = std::make_unique<engine::Settings>(
        sim_.runtime(), options.settingsDir.empty() ? temp_.path : options.settingsDir);
    sim_.content();
    game::App::Attach(sim_.runtime(), options.overrides);
  }
  ~GameSim() {
    game::App::Detach();
    settings_.reset();
    platform_.reset();
  }

  engine::testing::Sim& sim() { return sim_; }
  engine::Settings& settings() { return *settings_; }
  engine::PlatformFacts& platform() { return *platform_; }

 private:
  TempDir temp_;
  engine::testing::Sim sim_;
  std::unique_ptr<engine::PlatformFacts> platform_;
  std::unique_ptr<engine::Settings> settings_;
};

}  // namespace gametest
