#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

/// Base of everything that draws itself in the scene (sprites, meshes, lines, particles, text,
/// UI widgets in engine/ui). A live Drawable is known to the Renderer service; once per frame
/// the renderer asks each one for its world bounds, works out whether any camera sees it (and
/// sends OnBecameVisible / OnBecameInvisible to the object's behaviours when that changes), and,
/// when a picture is made that frame, calls Draw once for the visible ones.
///
/// Draw() appends triangles in world units; it must not change game state (it is skipped in
/// headless runs). The sorting layer and order go into each item's SortKey: `key()` fills
/// them, with the transform's z as depth.
///
/// A subclass that overrides OnEnable / OnDisable must call these.
class Drawable : public Behaviour {
 public:
  ~Drawable() override;

  /// Sorting layer (SortingLayers::Id names them) and order within it; larger draws later.
  int sortingLayer = 0;
  int sortingOrder = 0;

  /// World-space box around what this draws; false when there is nothing to draw now.
  virtual bool WorldBounds(Bounds2& out) const = 0;
  virtual void Draw(DrawList& list) = 0;

  /// Some camera saw this at the last visibility pass.
  bool isVisible() const { return visible_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Sort key with this drawable's layer, order and depth (transform z).
  SortKey key() const;

 private:
  friend class Renderer;
  bool visible_ = false;
  int slot_ = -1;              // index in the renderer's list
  std::uint64_t serial_ = 0;   // registration order, for stable sorting
};

/// Named sorting layers, back to front. Unknown names are the default layer.
struct SortingLayers {
  static int Id(const char* name);
  static const char* Name(int id);
};

}  // namespace engine
