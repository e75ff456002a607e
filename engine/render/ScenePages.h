#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Canvas;
class Object;
class Renderer;

/// The pictures a loading scene will draw (its drawables' atlas pages), made on the canvas
/// before the scene is woken so its first frames decode nothing: a slice of rows per call while
/// an asynchronous load waits behind the loading screen, all at once in a whole-frame switch.
/// RenderModule runs it as a scene preparer. With no canvas (plain headless runs) there is
/// nothing to make, and headless runs still never decode. Before the pages are made, what no
/// scene uses any more is freed (as a scene switch frees it), and a whole-frame switch, which
/// draws nothing until the new scene is up, also frees the pages only the outgoing scene
/// draws: the two scenes' pages never sit in memory together.
class ScenePages {
 public:
  explicit ScenePages(Renderer& renderer) : renderer_(renderer) {}

  /// Pixels decoded per call during an asynchronous load: a few milliseconds of work.
  static constexpr std::size_t kPixelsPerSlice = std::size_t{1} << 18;

  /// One call of the preparation of the scene built as `tops`; true once every page is made.
  bool Prepare(const std::vector<Object*>& tops, bool first, bool wholeFrame);
  /// The pages of the latest preparation; a scene switch keeps them.
  const std::vector<TextureId>& pages() const { return pages_; }

  /// The textures the enabled drawables of these objects and the ones below them may draw, each
  /// once; objects below them that are switched off are left out (the top ones are held off
  /// while their scene is built, so their own switch is not asked).
  static std::vector<TextureId> List(const std::vector<Object*>& tops);

 private:
  /// Before the pages are made: frees the canvas's pictures that neither the new scene nor a
  /// live drawable lists nor the last frame drew; when the outgoing scene goes before anything
  /// is drawn again (a whole-frame switch), only the survivors' count as live.
  void FreeUnused(Canvas& canvas, bool outgoingGoes);

  Renderer& renderer_;
  std::vector<TextureId> pages_;
  std::size_t next_ = 0;
};

}  // namespace engine
