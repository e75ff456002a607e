// Pictures live with their scene: at a scene switch the canvas frees what the new scene neither
// draws nor shows in a sprite, and keeps the rest uploaded.

#include <SDL.h>

#include <map>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "tests/render/RenderFixture.h"

namespace {

using rendertest::RenderTest;

class SceneTexturesTest : public RenderTest {
 protected:
  /// A one-colour 8x8 picture whose decodes are counted under `name`.
  engine::Sprite& Picture(const std::string& name) {
    engine::Sprite& s = sprites_[name];
    s.name = "made/" + name;
    s.width = s.height = s.pageWidth = s.pageHeight = 8;
    s.pixelsPerUnit = 8;
    s.texture = renderer().textures().FromRecipe(8, 8, [this, name]() -> SDL_Surface* {
      ++decodes_[name];
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
      if (surface) SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 10, 10, 255));
      return surface;
    });
    return s;
  }
  engine::SpriteRenderer* Show(engine::Sprite& sprite, float x) {
    auto* o = sim_.CreateObject(sprite.name);
    o->transform().SetPosition({x, 0, 0});
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(&sprite);
    return r;
  }
  std::map<std::string, engine::Sprite> sprites_;
  std::map<std::string, int> decodes_;
};

TEST_F(SceneTexturesTest, TheSwitchFreesWhatTheNewSceneDoesNotUse) {
  auto* old = Show(Picture("old"), 0);
  Show(Picture("shared"), 1);
  Shot();
  EXPECT_EQ(decodes_["old"], 1);
  EXPECT_EQ(decodes_["shared"], 1);
  // The new scene: "shared" stays on screen, "later" is a sprite far out of view, "old" went.
  sim_.world().Destroy(&old->object());
  auto* later = Show(Picture("later"), 100);
  renderer().NoteSceneSwitch();
  Shot();
  Shot();
  EXPECT_EQ(decodes_["shared"], 1) << "drawn in the new scene: kept";
  EXPECT_EQ(decodes_["later"], 0) << "never drawn yet";
  // "old" was freed: shown again it is made anew.
  Show(sprites_["old"], -1);
  later->transform().SetPosition({2, 0, 0});
  Shot();
  EXPECT_EQ(decodes_["old"], 2);
  EXPECT_EQ(decodes_["later"], 1);
  EXPECT_EQ(decodes_["shared"], 1);
  // Without a switch nothing is freed, drawn or not.
  sim_.world().Destroy(&later->object());
  Shot();
  Show(sprites_["later"], 2);
  Shot();
  EXPECT_EQ(decodes_["later"], 1);
}

}  // namespace
