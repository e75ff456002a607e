// A series of headless screenshots: the numbered file names, one picture per spacing of
// simulated time, and a long frame skipping the pictures it passed.

#include <filesystem>
#include <set>
#include <string>

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "tests/render/RenderFixture.h"

namespace {

// A %d or %0Nd in the pattern is replaced by the number. Without one, an underscore and a
// three-digit number go in front of the file's extension. The dot in /tmp/a.b/shot belongs to a
// folder, so there the number goes at the very end. Percent signs that start something else, such
// as %s or %x, stay as they are.
TEST(ScreenshotSeries, NumbersGoWhereThePatternSays) {
  struct Case {
    const char* pattern;
    int index;
    const char* path;
  };
  for (const Case& c :
       {Case{"shots/e01_%03d.png", 7, "shots/e01_007.png"},
        Case{"shots/e01_%d.png", 12, "shots/e01_12.png"}, Case{"%05d.png", 42, "00042.png"},
        Case{"/tmp/a.b/shot.png", 3, "/tmp/a.b/shot_003.png"},
        Case{"/tmp/a.b/shot", 3, "/tmp/a.b/shot_003"},
        Case{"100%/x%s_%03d.png", 1, "100%/x%s_001.png"}, Case{"odd%x.png", 2, "odd%x_002.png"}}) {
    EXPECT_EQ(engine::ScreenshotPath(c.pattern, c.index), c.path) << c.pattern;
  }
}

// A temporary folder with a test atlas and the shots folder the series writes into. The process id
// keeps test programs running side by side apart, but two of these alive in one process would
// share the folder. Declare it before the Sim, so that the folder is removed only after the Sim
// has gone.
struct SeriesRun {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rex_series_" + std::to_string(getpid()));
  // Returns a set, so that comparisons do not depend on the order in which the folder is listed.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir / "shots"))
      names.insert(e.path().filename().string());
    return names;
  }
  SeriesRun() {
    std::filesystem::create_directories(dir / "shots");
    rendertest::WriteTestAtlas(dir);
  }
  ~SeriesRun() { std::filesystem::remove_all(dir); }
};

TEST(ScreenshotSeries, OnePicturePerSpacingFromTheFirstTimeOnAndTheRunGoesOn) {
  SeriesRun run;
  auto setup = rendertest::MakeSetup(run.dir.string(), 64, 32);
  setup.screenshotPath = (run.dir / "shots" / "s_%02d.png").string();
  setup.screenshotSeconds = 0.5;
  setup.screenshotEvery = 1;
  // A series is never the end of a run.
  setup.quitAfterScreenshot = true;
  // Each step is 0.25 s, so pictures fall due at 0.5, 1.5, 2.5 and 3.5 s, which are steps 2, 6, 10
  // and 14. The first one due gets number 0.
  setup.fps = 4;
  engine::testing::Sim sim(setup);
  engine::RenderModule& module = sim.services().render();
  sim.CreateObject("Camera")->AddComponent<engine::Camera>();
  sim.CreateObject("Red")->AddComponent<engine::SpriteRenderer>()->SetSprite("test/red");
  sim.Step();  // 0.25 s
  EXPECT_EQ(module.screenshotsWritten(), 0);
  sim.Step();  // 0.5 s: the first
  EXPECT_EQ(module.screenshotsWritten(), 1);
  sim.Step(3);  // 1.25 s
  EXPECT_EQ(module.screenshotsWritten(), 1);
  sim.Step();  // 1.5 s
  EXPECT_EQ(module.screenshotsWritten(), 2);
  sim.Step(8);  // 3.5 s
  EXPECT_EQ(module.screenshotsWritten(), 4);
  EXPECT_FALSE(sim.runtime().quitRequested());
  EXPECT_EQ(run.Files(), (std::set<std::string>{"s_00.png", "s_01.png", "s_02.png", "s_03.png"}));
}

// Numbers follow simulated time, not the count of files written: 1 s / 0.25 s = 4 and 2 s / 0.25 s
// = 8. A frame writes one picture, however many spacings it passed.
TEST(ScreenshotSeries, AFrameLongerThanTheSpacingSkipsWhatItPassed) {
  SeriesRun run;
  auto setup = rendertest::MakeSetup(run.dir.string(), 32, 32);
  setup.screenshotPath = (run.dir / "shots" / "s.png").string();
  setup.screenshotEvery = 0.25;
  setup.fps = 1;
  engine::testing::Sim sim(setup);
  sim.time().maximumDeltaTime = 10;  // whole 1 s frames of scaled time
  engine::RenderModule& module = sim.services().render();
  sim.CreateObject("Camera")->AddComponent<engine::Camera>();
  sim.Step(2);  // 1 s and 2 s: pictures 4 and 8, the ones between never happen
  EXPECT_EQ(module.screenshotsWritten(), 2);
  EXPECT_EQ(run.Files(), (std::set<std::string>{"s_004.png", "s_008.png"}));
}

// A series draws on one canvas for the whole run: each picture is decoded once, not once per
// screenshot.
TEST(ScreenshotSeries, PicturesAreDecodedOnceForTheWholeSeries) {
  SeriesRun run;
  auto setup = rendertest::MakeSetup(run.dir.string(), 64, 32);
  setup.screenshotPath = (run.dir / "shots" / "d_%02d.png").string();
  setup.screenshotEvery = 0.25;
  setup.fps = 4;
  engine::testing::Sim sim(setup);
  engine::Renderer& renderer = sim.services().render().renderer();
  // Goes up each time the recipe runs. Four steps of 0.25 s write a picture each, so 1 at the end
  // means the later ones reused the first texture.
  int decodes = 0;
  engine::Sprite sprite;
  sprite.name = "made/square";
  sprite.width = sprite.height = sprite.pageWidth = sprite.pageHeight = 8;
  sprite.texture = renderer.textures().FromRecipe(8, 8, [&decodes]() -> SDL_Surface* {
    ++decodes;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    return s;
  });
  sim.CreateObject("Camera")->AddComponent<engine::Camera>();
  sim.CreateObject("Square")->AddComponent<engine::SpriteRenderer>()->SetSprite(&sprite);
  sim.Step(4);
  EXPECT_EQ(sim.services().render().screenshotsWritten(), 4);
  EXPECT_EQ(decodes, 1);
}

}  // namespace
