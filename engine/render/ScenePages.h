#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Object;
class Textures;

/// The pictures a loading scene will draw (its drawables' atlas pages), made on the canvas
/// before the scene is woken so its first frames decode nothing: a slice of rows per call while
/// an asynchronous load waits behind the loading screen, all at once in a whole-frame switch.
/// RenderModule runs it as a scene preparer. With no canvas (plain headless runs) there is
/// nothing to make, and headless runs still never decode.
class ScenePages {
 public:
  explicit ScenePages(Textures& textures) : textures_(textures) {}

  /// Pixels decoded per call during an asynchronous load: a few milliseconds of work.
  static constexpr std::size_t kPixelsPerSlice = std::size_t{1} << 18;

  /// One call of the preparation of the scene built as `tops`; true once every page is made.
  bool Prepare(const std::vector<Object*>& tops, bool first, bool wholeFrame);
  /// The pages of the latest preparation; a scene switch keeps them.
  const std::vector<TextureId>& pages() const { return pages_; }

  /// The textures every drawable on these objects and below them may draw, inactive ones
  /// included (they may be shown later), each once.
  static std::vector<TextureId> List(const std::vector<Object*>& tops);

 private:
  Textures& textures_;
  std::vector<TextureId> pages_;
  std::size_t next_ = 0;
};

}  // namespace engine
