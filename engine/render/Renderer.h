#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

class Runtime;
class Camera;
class Drawable;
class Canvas;
class Textures;
class SpriteAtlases;
class TextCache;
class Overlay;
class ScenePages;

/// The render service (`runtime.Get<Renderer>()`): the screen size, the live cameras and
/// drawables, textures, sprites from atlases, text images and the overlay.
///
/// How something gets drawn: derive from Drawable (engine/render/Drawable.h), give it world
/// bounds and a Draw(DrawList&) that appends triangles with a DrawState (texture from a Sprite,
/// TextCache or Textures, sort key from Drawable::key()). The object's layer picks the cameras.
/// Screen-space drawing after the scene goes through overlay() (engine/render/Overlay.h).
///
/// Every frame (Phase::Render) visibility is brought up to date, also in headless runs. A
/// picture is made only when a canvas is attached (a window, or the offscreen surface of a
/// screenshot): each camera in depth order clears if asked and draws the items its mask takes,
/// then the overlay goes on top.
class Renderer {
 public:
  /// Provides itself to the runtime; `resourceDir` holds Atlases/ (build/data/resources).
  Renderer(Runtime& runtime, std::string resourceDir, int screenWidth = 1280,
           int screenHeight = 720);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Runtime& runtime() const { return runtime_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);
  const std::string& resourceDir() const { return resourceDir_; }

  Textures& textures() { return *textures_; }
  SpriteAtlases& atlases() { return *atlases_; }
  TextCache& text() { return *text_; }
  Overlay& overlay() { return *overlay_; }
  /// What a scene load makes on the canvas before its scene is shown (RenderModule runs it).
  ScenePages& pages() { return *pages_; }

  /// A sprite by "atlas/name"; nullptr (and one warning per name) when it does not exist.
  const Sprite* FindSprite(std::string_view name);

  /// Sees which drawables some camera sees and sends the visibility hooks where that changed.
  void UpdateVisibility();
  /// Draws the frame on the canvas (it does not present it).
  void DrawFrame(Canvas& canvas);
  /// Another scene is up: the next DrawFrame frees the canvas's pictures that neither it drew
  /// nor any live drawable may show nor a scene load made ready, so memory follows the scene
  /// instead of every scene seen.
  void NoteSceneSwitch() { sceneSwitched_ = true; }

  /// Live cameras, lowest depth first.
  const std::vector<Camera*>& cameras();
  const std::vector<Drawable*>& drawables() const { return drawables_; }
  /// The list of the last DrawFrame, for tests and tools.
  const DrawList& lastDrawList() const { return list_; }

 private:
  friend class Camera;
  friend class Drawable;
  void Add(Camera* camera);
  void Remove(Camera* camera);
  void Add(Drawable* drawable);
  void Remove(Drawable* drawable);

  Runtime& runtime_;
  std::string resourceDir_;
  int screenWidth_, screenHeight_;
  std::unique_ptr<Textures> textures_;
  std::unique_ptr<SpriteAtlases> atlases_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<Overlay> overlay_;
  std::unique_ptr<ScenePages> pages_;
  std::vector<Camera*> cameras_;
  bool camerasSorted_ = true;
  std::vector<Drawable*> drawables_;
  std::uint64_t nextSerial_ = 1;
  DrawList list_;
  struct CameraView {
    Bounds2 box;
    std::uint32_t mask;
  };
  std::vector<CameraView> views_;       // reused each frame
  std::vector<Ref<Drawable>> changed_;  // reused each frame
  bool sceneSwitched_ = false;
};

}  // namespace engine
