// Atlas pages made while their scene loads: a PNG page is read in bands of rows straight into
// its texture (the same pixels and opacity as a whole decode), a broken one is one warning and
// a missing texture, and a scene load makes its drawables' pages before the scene is shown.

#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngRows.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScenePages.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "engine/scene/Scenes.h"
#include "engine/testing/Sim.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::testing::Sim;
using testsupport::NameBy;
using testsupport::TempDir;

/// A picture with every kind of pixel: opaque, clear and half-clear parts, a width that is not
/// a multiple of 64 (the opacity bits' word), `channels` 3 (RGB) or 4 (RGBA).
std::filesystem::path WritePicture(const std::filesystem::path& path, int w, int h, int channels) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * channels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = &px[(static_cast<std::size_t>(y) * w + x) * channels];
      p[0] = static_cast<std::uint8_t>(x * 3 + y);
      p[1] = static_cast<std::uint8_t>(y * 5);
      p[2] = static_cast<std::uint8_t>(x ^ y);
      if (channels == 4)
        p[3] = x < w / 3 ? 255 : x < 2 * w / 3 ? 0 : static_cast<std::uint8_t>(y * 7);
    }
  std::filesystem::create_directories(path.parent_path());
  stbi_write_png(path.c_str(), w, h, channels, px.data(), w * channels);
  return path;
}

/// The whole decode's pixels as ARGB8888 words, as the canvas would upload them.
std::vector<std::uint32_t> WholeDecode(const engine::Image& image) {
  SDL_Surface* decoded = image.Decode();
  if (!decoded) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  std::vector<std::uint32_t> out;
  for (int y = 0; argb && y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch);
    out.insert(out.end(), row, row + argb->w);
  }
  if (argb) SDL_FreeSurface(argb);
  return out;
}

struct PictureKind {
  const char* name;
  int width, height, channels;
};
// ctest lists the cases by name, not as a dump of their bytes.
void PrintTo(const PictureKind& kind, std::ostream* os) { *os << kind.name; }
const PictureKind kKinds[] = {{"Rgba", 70, 37, 4}, {"Rgb", 70, 37, 3}, {"OneRow", 130, 1, 4}};

class RowsTest : public ::testing::TestWithParam<PictureKind> {
 protected:
  TempDir dir_{"rows"};
};

TEST_P(RowsTest, BandsGiveTheWholeDecodesPixels) {
  const PictureKind k = GetParam();
  const auto path = WritePicture(dir_ / "p.png", k.width, k.height, k.channels);
  const engine::Image image = engine::Image::FromFile(path.string());
  auto rows = engine::PngRows::Open(image);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->alpha(), k.channels == 4);
  std::vector<std::uint32_t> banded(static_cast<std::size_t>(k.width) * k.height);
  // Bands of uneven sizes, to the end and past it.
  for (int band = 1; rows->row() < k.height; band = band * 2 + 1)
    ASSERT_TRUE(rows->Read(band, &banded[static_cast<std::size_t>(rows->row()) * k.width],
                           static_cast<std::size_t>(k.width) * 4, nullptr));
  EXPECT_TRUE(banded == WholeDecode(image));
}

TEST_P(RowsTest, TheCanvasNotesTheSameOpacityAsForAWholeSurface) {
  const PictureKind k = GetParam();
  const auto path = WritePicture(dir_ / "p.png", k.width, k.height, k.channels);
  Sim sim;
  engine::Log& log = sim.log();
  engine::Textures textures(log);
  const engine::Image image = engine::Image::FromFile(path.string());
  const engine::TextureId banded = textures.Load(image);
  // The same picture made whole, through the decoder the canvas used for everything.
  const engine::TextureId whole =
      textures.FromRecipe(k.width, k.height, [image] { return image.Decode(); });
  auto canvas = engine::Canvas::Offscreen(log, textures, 32, 32);
  ASSERT_TRUE(canvas);
  // A band of rows per call.
  std::size_t calls = 0;
  for (bool done = false; !done; ++calls) {
    std::size_t budget = static_cast<std::size_t>(k.width) * 16;
    done = canvas->Prepare(banded, budget);
    EXPECT_EQ(canvas->Holds(banded), done) << "half made pages are not drawn";
  }
  EXPECT_EQ(calls, static_cast<std::size_t>((k.height + 15) / 16));
  std::size_t all = SIZE_MAX;
  ASSERT_TRUE(canvas->Prepare(whole, all));
  const auto* a = canvas->opacityBits(banded);
  const auto* b = canvas->opacityBits(whole);
  ASSERT_EQ(a != nullptr, b != nullptr);
  if (a) {
    EXPECT_TRUE(*a == *b);
  }
  EXPECT_EQ(a != nullptr, k.channels == 4) << "a picture without alpha is blended as before";
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RowsTest, ::testing::ValuesIn(kKinds),
                         NameBy([](const PictureKind& k) { return std::string(k.name); }));

TEST(Rows, OtherPicturesAreLeftToTheWholeDecode) {
  TempDir dir("rows");
  // Grey: read whole, as before.
  std::vector<std::uint8_t> grey(16 * 8, 100);
  stbi_write_png((dir / "grey.png").c_str(), 16, 8, 1, grey.data(), 16);
  EXPECT_FALSE(engine::PngRows::Open(engine::Image::FromFile((dir / "grey.png").string())));
  // Bytes in memory (downloads) keep their own path.
  const auto path = WritePicture(dir / "p.png", 8, 8, 4);
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_FALSE(engine::PngRows::Open(engine::Image::FromBytes(bytes)));
  EXPECT_TRUE(engine::PngRows::Open(engine::Image::FromFile(path.string())));
}

TEST(Rows, ABrokenPageIsOneWarningAndAMissingTexture) {
  TempDir dir("rows");
  const auto path = WritePicture(dir / "cut.png", 200, 150, 4);
  std::filesystem::resize_file(path, std::filesystem::file_size(path) * 3 / 5);
  Sim sim;
  engine::Textures textures(sim.log());
  const engine::TextureId id = textures.LoadFile(path.string());
  ASSERT_NE(id, 0u) << "the header is whole";
  auto canvas = engine::Canvas::Offscreen(sim.log(), textures, 32, 32);
  ASSERT_TRUE(canvas);
  std::size_t budget = SIZE_MAX;
  EXPECT_TRUE(canvas->Prepare(id, budget));
  EXPECT_TRUE(canvas->Holds(id)) << "remembered as missing, not retried";
  EXPECT_EQ(canvas->opacityBits(id), nullptr);
  budget = SIZE_MAX;
  EXPECT_TRUE(canvas->Prepare(id, budget));
  ASSERT_EQ(sim.CountLogged(engine::LogType::Warning), 1u);
  bool named = false;
  for (const auto& line : sim.logLines())
    named = named || (line.type == engine::LogType::Warning &&
                      line.message.rfind("Cannot load picture " + path.string() + ": ", 0) == 0);
  EXPECT_TRUE(named);
  // Released half made, nothing is left behind.
  const engine::TextureId again = textures.LoadFile(path.string());
  budget = 16;
  canvas->Prepare(again, budget);
  textures.Release(again);
  EXPECT_FALSE(canvas->Holds(again));
}

// ---- scene loads ------------------------------------------------------------------------

/// A data folder with the test atlas, a big page (several slices) and a scene showing a sprite
/// of each, one far out of view.
class ScenePagesTest : public ::testing::Test {
 protected:
  static engine::testing::SimOptions Setup(const std::filesystem::path& dir) {
    rendertest::WriteTestAtlas(dir);
    WritePicture(dir / "Atlases" / "big.png", 1024, 600, 4);
    std::ofstream(dir / "Atlases" / "big.json") << R"({"image": "big.png", "width": 1024,
      "height": 600, "pixelsPerUnit": 100, "sprites": {"all": {"x": 0, "y": 0, "w": 1024,
      "h": 600}}})";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "pages.json") << R"({"name": "pages", "objects": [
      {"name": "Red", "components": [{"type": "SpriteRenderer", "sprite": "test/red"}]},
      {"name": "Far", "position": [500, 0, 0],
       "components": [{"type": "SpriteRenderer", "sprite": "big/all"}]}]})";
    std::ofstream(dir / "scenes" / "bare.json")
        << R"({"name": "bare", "objects": [{"name": "Nothing to draw"}]})";
    auto setup = rendertest::MakeSetup(dir.string(), 320, 180);
    setup.dataDir = dir.string();
    setup.fps = 4;
    return setup;
  }
  engine::TextureId Page(const char* sprite) {
    const engine::Sprite* s = renderer().FindSprite(sprite);
    return s ? s->texture : 0;
  }
  engine::Renderer& renderer() { return sim_.services().render().renderer(); }
  engine::Scenes& scenes() { return *sim_.runtime().Get<engine::Scenes>(); }
  /// A canvas scene loads make their pages on, as on a window's.
  std::unique_ptr<engine::Canvas> Canvas() {
    auto canvas = engine::Canvas::Offscreen(sim_.log(), renderer().textures(), 320, 180);
    renderer().textures().canvas = canvas.get();
    return canvas;
  }

  TempDir dir_{"pages"};
  Sim sim_{Setup(dir_.path)};
};

TEST_F(ScenePagesTest, AWholeFrameLoadMakesThePagesBeforeAnyDraw) {
  auto canvas = Canvas();
  ASSERT_TRUE(sim_.LoadScene("pages"));
  EXPECT_TRUE(canvas->Holds(Page("test/red")));
  EXPECT_TRUE(canvas->Holds(Page("big/all"))) << "out of view, but the scene's";
  EXPECT_EQ(renderer().pages().pages().size(), 2u);
}

TEST_F(ScenePagesTest, AnAsyncLoadMakesThemASliceAFrameBeforeActivation) {
  auto canvas = Canvas();
  engine::SceneLoad load = scenes().LoadAsync("pages");
  int preparingFrames = 0;
  while (!load.isDone()) {
    sim_.Step();
    if (scenes().activeScene() == "pages") break;
    if (load.progress() >= 0.9f) ++preparingFrames;
  }
  ASSERT_EQ(scenes().activeScene(), "pages");
  EXPECT_TRUE(canvas->Holds(Page("test/red")));
  EXPECT_TRUE(canvas->Holds(Page("big/all")));
  // 1024 x 600 pixels, a slice of 2^18 a frame.
  EXPECT_GE(preparingFrames, 2);
  // The first drawn frame decodes nothing more, and the switch keeps the pages it did not draw.
  renderer().DrawFrame(*canvas);
  sim_.Step();
  renderer().DrawFrame(*canvas);
  EXPECT_TRUE(canvas->Holds(Page("big/all")));
}

TEST_F(ScenePagesTest, AWholeFrameSwitchFreesTheOutgoingPagesFirstAndKeepsTheSurvivors) {
  auto canvas = Canvas();
  auto* outgoing = sim_.CreateObject("Outgoing");
  outgoing->AddComponent<engine::SpriteRenderer>()->SetSprite("test/red");
  auto* survivor = sim_.CreateObject("Survivor");
  survivor->AddComponent<engine::SpriteRenderer>()->SetSprite("big/all");
  sim_.world().DontDestroyOnLoad(survivor);
  for (const char* sprite : {"test/red", "big/all"}) {
    std::size_t all = SIZE_MAX;
    canvas->Prepare(Page(sprite), all);
  }
  ASSERT_TRUE(canvas->Holds(Page("test/red")));
  ASSERT_TRUE(canvas->Holds(Page("big/all")));
  ASSERT_TRUE(sim_.LoadScene("bare"));
  EXPECT_FALSE(canvas->Holds(Page("test/red"))) << "only the outgoing scene drew it";
  EXPECT_TRUE(canvas->Holds(Page("big/all"))) << "a survivor's";
  // The next scene's own pages stay through the switch, whoever drew them before.
  ASSERT_TRUE(sim_.LoadScene("pages"));
  ASSERT_TRUE(canvas->Holds(Page("test/red")));
  ASSERT_TRUE(sim_.LoadScene("pages"));
  EXPECT_TRUE(canvas->Holds(Page("test/red")));
  EXPECT_TRUE(canvas->Holds(Page("big/all")));
}

TEST_F(ScenePagesTest, AnAsyncLoadFreesWhatNoSceneUsesAndKeepsWhatIsShown) {
  auto canvas = Canvas();
  // The scene on screen shows the big page; a picture it no longer uses is still uploaded.
  auto* shown = sim_.CreateObject("Shown");
  shown->AddComponent<engine::SpriteRenderer>()->SetSprite("big/all");
  const engine::TextureId stale =
      renderer().textures().FromPixels(2, 2, std::vector<std::uint8_t>(16, 255));
  for (engine::TextureId id : {Page("big/all"), stale}) {
    std::size_t all = SIZE_MAX;
    canvas->Prepare(id, all);
  }
  sim_.Step();
  const engine::SceneLoad load = scenes().LoadAsync("bare");
  load.SetAllowSceneActivation(false);
  for (int i = 0; i < 20 && load.progress() < 0.9f; ++i) sim_.Step();
  sim_.Step();  // built, and prepared while it waits
  ASSERT_EQ(scenes().activeScene(), "");
  EXPECT_FALSE(canvas->Holds(stale)) << "freed before the new scene's pages are made";
  EXPECT_TRUE(canvas->Holds(Page("big/all"))) << "on screen until the switch";
  load.SetAllowSceneActivation(true);
  sim_.Step();
  EXPECT_EQ(scenes().activeScene(), "bare");
}

TEST_F(ScenePagesTest, LoadsWaitOnlyForTheAttachedCanvasNotForAScreenshots) {
  auto framesToLoad = [this] {
    const engine::SceneLoad load = scenes().LoadAsync("pages");
    int frames = 0;
    for (; !load.isDone() && frames < 100; ++frames) sim_.Step();
    return frames;
  };
  // A headless screenshot's canvas: loads go frame for frame as with none.
  auto shot = engine::Canvas::Offscreen(sim_.log(), renderer().textures(), 320, 180);
  const int plain = framesToLoad();
  EXPECT_FALSE(shot->Holds(Page("big/all")));
  shot.reset();
  EXPECT_EQ(framesToLoad(), plain);
  // A window's: attached, and loads make their pages on it.
  sim_.services().render().AttachCanvas(
      engine::Canvas::Offscreen(sim_.log(), renderer().textures(), 320, 180));
  const int prepared = framesToLoad();
  EXPECT_TRUE(sim_.services().render().canvas()->Holds(Page("big/all")));
  EXPECT_GT(prepared, plain);
}

TEST_F(ScenePagesTest, WithoutACanvasNothingIsMade) {
  ASSERT_TRUE(sim_.LoadScene("pages"));
  EXPECT_TRUE(renderer().pages().pages().empty());
  // A canvas made afterwards holds nothing: the load decoded nothing.
  auto canvas = Canvas();
  EXPECT_FALSE(canvas->Holds(Page("test/red")));
}

TEST_F(ScenePagesTest, MeshesAndParticlesListTheirSpritesPage) {
  auto* mesh = sim_.CreateObject("Mesh");
  mesh->AddComponent<engine::MeshRenderer>()->SetSprite("big/all");
  auto* sparks = sim_.CreateObject("Sparks");
  sparks->AddComponent<engine::ParticleSystem>()->SetSprite("test/red");
  auto* plain = sim_.CreateObject("Plain");
  plain->AddComponent<engine::MeshRenderer>();  // vertex colours only
  EXPECT_EQ(engine::ScenePages::List({mesh}), std::vector<engine::TextureId>{Page("big/all")});
  EXPECT_EQ(engine::ScenePages::List({sparks}), std::vector<engine::TextureId>{Page("test/red")});
  EXPECT_TRUE(engine::ScenePages::List({plain}).empty());
}

TEST_F(ScenePagesTest, ListsThePagesOfWhatIsSwitchedOnOnce) {
  auto* a = sim_.CreateObject("A");
  a->AddComponent<engine::SpriteRenderer>()->SetSprite("test/red");
  a->AddComponent<engine::SpriteRenderer>()->SetSprite("test/green");
  auto* child = sim_.CreateObject("B", a);
  auto* childSprite = child->AddComponent<engine::SpriteRenderer>();
  childSprite->SetSprite("big/all");
  child->SetActive(false);
  const auto& pages = engine::ScenePages::List;
  const engine::TextureId test = Page("test/red"), big = Page("big/all");
  EXPECT_EQ(pages({a}), std::vector<engine::TextureId>{test})
      << "two sprites of one page; the switched-off child's page is made when first drawn";
  child->SetActive(true);
  childSprite->SetEnabled(false);
  EXPECT_EQ(pages({a}), std::vector<engine::TextureId>{test}) << "a disabled drawable";
  childSprite->SetEnabled(true);
  EXPECT_EQ(pages({a}).size(), 2u);
  auto* c = sim_.CreateObject("C");
  c->AddComponent<engine::SpriteRenderer>()->SetSprite("big/all");
  EXPECT_EQ(pages({a, c, nullptr}).size(), 2u) << "each page once";
  EXPECT_EQ(pages({c}), std::vector<engine::TextureId>{big});
  c->SetActive(false);
  EXPECT_EQ(pages({c}), std::vector<engine::TextureId>{big}) << "a scene's tops are held off";
}

}  // namespace
