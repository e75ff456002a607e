#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

/// A picture on an atlas page: where it sits on the texture and how big it is in the world.
struct Sprite {
  std::string name;  // "atlas/name", as content refers to it
  TextureId texture = 0;
  int x = 0, y = 0, width = 0, height = 0;  // pixels on the page, from its top-left
  int pageWidth = 1, pageHeight = 1;
  /// The point the object's position lands on, 0..1 from the sprite's bottom-left.
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
  /// uv of the corners bottom-left, bottom-right, top-right, top-left.
  void Uvs(Vec2 (&out)[4], bool flipX = false, bool flipY = false) const;
};

}  // namespace engine
