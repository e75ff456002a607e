#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

class FieldVisitor;

/// Sorting layers, back to front; content names them.
enum class SortingLayer : int {
  Background = -2,
  Far = -1,
  Default = 0,
  Foreground = 1,
  Effects = 2,
  UI = 3
};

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

  /// Sorting layer and order within it; larger draws later.
  SortingLayer sortingLayer = SortingLayer::Default;
  int sortingOrder = 0;

  /// World-space box around what this draws; false when there is nothing to draw now.
  virtual bool WorldBounds(Bounds2& out) const = 0;
  virtual void Draw(DrawList& list) = 0;
  /// Appends the textures this may draw (atlas pages of its sprites), so a scene load can make
  /// them before the scene is shown and a scene switch keeps them; none by default.
  virtual void ListTextures(std::vector<TextureId>& out) const { (void)out; }

  /// The fields every drawable has ("sortingLayer", "order"); subclasses call it from theirs.
  void DrawableFields(FieldVisitor& v);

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
  int slot_ = -1;             // index in the renderer's list
  std::uint64_t serial_ = 0;  // registration order, for stable sorting
};

/// Content names of the sorting layers ("sortingLayer": "Background").
template <class E>
struct EnumNames;
template <>
struct EnumNames<SortingLayer> {
  static constexpr std::pair<SortingLayer, const char*> kValues[] = {
      {SortingLayer::Background, "Background"}, {SortingLayer::Far, "Far"},
      {SortingLayer::Default, "Default"},       {SortingLayer::Foreground, "Foreground"},
      {SortingLayer::Effects, "Effects"},       {SortingLayer::UI, "UI"}};
};

}  // namespace engine
