#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class FieldVisitor;

struct Sprite;

/// Triangles in the object's local space. Colours and uvs are per vertex; missing ones are
/// white and (0, 0). Game code may rewrite it every step (the water surface does).
struct Mesh {
  std::vector<Vec2> vertices;
  std::vector<Color> colors;
  std::vector<Vec2> uvs;
  std::vector<int> triangles;  // in threes

  void Fields(FieldVisitor& v);
  void Clear() {
    vertices.clear();
    colors.clear();
    uvs.clear();
    triangles.clear();
  }
};

/// Draws `mesh` at its object's transform, textured by a sprite (uvs 0..1 across the sprite)
/// or filled with its vertex colours when no sprite is set.
class MeshRenderer : public Drawable {
 public:
  Mesh mesh;
  /// "atlas/name" or empty.
  void SetSprite(std::string name);
  Color color = Color::White();

  void Fields(FieldVisitor& v);

  bool WorldBounds(Bounds2& out) const override;
  void Draw(DrawList& list) override;
  void ListTextures(std::vector<TextureId>& out) const override;

 private:
  const Sprite* ResolveSprite() const;

  std::string spriteName_;
  mutable const Sprite* sprite_ = nullptr;
  mutable std::string lookedName_;
  std::vector<Vertex> scratch_;
  // The world box as of the transform's version and the vertices it was taken over: a mesh
  // that neither moves nor changes is not walked again.
  mutable std::uint64_t boundsVersion_ = ~std::uint64_t{0};
  mutable std::vector<Vec2> boundsVertices_;
  mutable Bounds2 bounds_{};
};

}  // namespace engine
