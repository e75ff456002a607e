#pragma once

// What the episode benches share: the run the executable makes for a headless autoplay, and a
// software canvas to draw some of its frames on.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Services.h"
#include "engine/content/Content.h"
#include "engine/platform/PlatformFacts.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/scene/Scenes.h"
#include "engine/testing/Sim.h"
#include "src/core/App.h"
#include "src/level/EpisodeAutoplay.h"
#include "src/register.h"

namespace bench {

inline std::filesystem::path EpisodeDataDir() { return engine::ExecutableFolder() / "data"; }

/// The run the executable makes for a headless autoplay, settings in a folder of its own.
inline engine::testing::SimOptions EpisodeSetup() {
  engine::testing::SimOptions setup;
  setup.dataDir = EpisodeDataDir().string();
  setup.registerComponents = game::RegisterAll;
  setup.language = "english";
  setup.streamingAssetsPath = (EpisodeDataDir() / "bundles").string();
  // REX_BENCH_REAL_AUDIO=1 mixes through OpenAL on its silent driver, holding the sounds as a
  // windowed run does (the backend's own copies), rather than on the recording backend.
  if (std::getenv("REX_BENCH_REAL_AUDIO")) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    setup.realAudio = true;
  }
  return setup;
}

/// One headless game; Play starts an episode's script in it.
struct EpisodeRun {
  engine::testing::Sim sim{EpisodeSetup()};
  bool attached = [this] {
    game::App::Attach(sim.services());
    return true;
  }();
  // Last: it goes before the input it feeds.
  std::unique_ptr<game::EpisodeAutoplay> autoplay;

  bool Play(const std::string& episode, std::string& error) {
    autoplay.reset();
    if (!sim.LoadScene(episode)) {
      error = "no scene " + episode + " in " + EpisodeDataDir().string();
      return false;
    }
    autoplay = std::make_unique<game::EpisodeAutoplay>(sim.runtime());
    return autoplay->Start((EpisodeDataDir() / "autoplay" / (episode + ".json")).string(), &error);
  }
  const std::string& activeScene() { return sim.content().scenes().activeScene(); }
  engine::Renderer& renderer() { return sim.services().render().renderer(); }
};

/// An offscreen 1280x720 canvas on SDL's software renderer, as a headless screenshot draws,
/// taken by scene loads for their pages as a window's canvas is (the bench draws on it itself).
inline std::unique_ptr<engine::Canvas> SoftwareCanvas(EpisodeRun& run) {
  auto& r = run.renderer();
  auto canvas =
      engine::Canvas::Offscreen(run.sim.log(), r.textures(), r.screenWidth(), r.screenHeight());
  r.textures().canvas = canvas.get();
  return canvas;
}

/// Seconds one drawn frame takes on `canvas`, to the last pixel written.
inline double DrawTimed(EpisodeRun& run, engine::Canvas& canvas) {
  const auto begin = std::chrono::steady_clock::now();
  run.renderer().DrawFrame(canvas);
  canvas.ReadPixel(0, 0);  // waits for the software renderer to finish
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace bench
