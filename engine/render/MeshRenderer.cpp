/*
 * Draws a mesh held in local space by mapping its vertices to the world, tinting them and
 * remapping their uvs into a sprite's part of its texture page. Draw and ListTextures both get the
 * sprite through ResolveSprite, which remembers its last lookup. WorldBounds keeps its box too and
 * recomputes it only after a move or a vertex change.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void MeshRenderer::SetSprite(std::string name) { spriteName_ = std::move(name); }

void Mesh::Fields(FieldVisitor& v) {
  v("vertices", vertices);
  v("colors", colors);
  v("uvs", uvs);
  v("triangles", triangles);
}

void MeshRenderer::Fields(FieldVisitor& v) {
  DrawableFields(v);
  v("mesh", mesh);
  // Only the name is visited; if that changes it, the next ResolveSprite sees the difference from
  // lookedName_ and looks again.
  v("sprite", spriteName_);
  v("color", color);
}

const Sprite* MeshRenderer::ResolveSprite() const {
  if (spriteName_ != lookedName_) {
    // The name is recorded before the lookup, so a null result is also kept until the name
    // changes.
    lookedName_ = spriteName_;
    sprite_ = nullptr;
    if (Renderer* r = runtime().Get<Renderer>(); r && !spriteName_.empty())
      sprite_ = r->FindSprite(spriteName_);
  }
  return sprite_;
}

void MeshRenderer::ListTextures(std::vector<TextureId>& out) const {
  if (const Sprite* s = ResolveSprite()) out.push_back(s->texture);
}

bool MeshRenderer::WorldBounds(Bounds2& out) const {
  if (mesh.vertices.empty() || mesh.triangles.size() < 3) return false;
  const std::uint64_t version = transform().version();
  // Comparing the vertices is a plain memory compare, far cheaper than mapping each one.
  if (version != boundsVersion_ || mesh.vertices != boundsVertices_) {
    const Affine2 m = Affine2::Of(transform());
    bounds_ = Bounds2::At(m.Apply(mesh.vertices[0]));
    for (Vec2 v : mesh.vertices) bounds_.Encapsulate(m.Apply(v));
    boundsVersion_ = version;
    // The mesh is public and can be edited in place, so a copy of the vertices is what reveals a
    // change.
    boundsVertices_ = mesh.vertices;
  }
  out = bounds_;
  return true;
}

void MeshRenderer::Draw(DrawList& list) {
  if (mesh.vertices.empty() || mesh.triangles.size() < 3) return;
  const Sprite* s = ResolveSprite();
  // A named sprite that is not found draws nothing, rather than plain coloured triangles.
  if (!spriteName_.empty() && !s) return;
  const Affine2 m = Affine2::Of(transform());
  scratch_.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    Vertex& v = scratch_[i];
    v.position = m.Apply(mesh.vertices[i]);
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    v.color = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
    Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
    // With x 64, width 32 and pageWidth 256, a uv.x of 0.5 becomes 80 / 256 = 0.3125.
    if (s) {
      // Mesh uvs run up from the sprite's bottom-left; pages run down from their top-left.
      uv = {(s->x + uv.x * s->width) / s->pageWidth,
            (s->y + (1 - uv.y) * s->height) / s->pageHeight};
    }
    v.uv = uv;
  }
  DrawState state;
  state.key = key();
  state.texture = s ? s->texture : 0;
  list.AddTriangles(state, scratch_, mesh.triangles);
}

}  // namespace engine
