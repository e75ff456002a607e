/*
 * Hooks animation values up to the render components of an object. RegisterRenderProperties hands
 * the animation system one setter per property name; each looks its components up anew on every
 * call, so an object lacking them is left unchanged. Numeric properties use the float, while
 * "sprite" uses the text.
 */
#include "engine/render/AnimatedProperties.h"

#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {

namespace {

// The checks are independent, so an object with both a sprite and a text gets the change on both.
template <class F>
void ForEachColour(Object& target, F&& f) {
  if (auto* s = target.GetComponent<SpriteRenderer>()) f(s->color);
  if (auto* t = target.GetComponent<TextRenderer>()) f(t->color);
  if (auto* m = target.GetComponent<MeshRenderer>()) f(m->color);
}

}  // namespace

void RegisterRenderProperties(AnimationSystem& animation) {
  // Writes the same channel as "color.a", so if a clip keys both, the later call wins.
  animation.RegisterProperty("alpha", [](Object& o, float v, std::string_view) {
    ForEachColour(o, [v](Color& c) { c.a = v; });
  });
  animation.RegisterProperty("color.r", [](Object& o, float v, std::string_view) {
    ForEachColour(o, [v](Color& c) { c.r = v; });
  });
  animation.RegisterProperty("color.g", [](Object& o, float v, std::string_view) {
    ForEachColour(o, [v](Color& c) { c.g = v; });
  });
  animation.RegisterProperty("color.b", [](Object& o, float v, std::string_view) {
    ForEachColour(o, [v](Color& c) { c.b = v; });
  });
  animation.RegisterProperty("color.a", [](Object& o, float v, std::string_view) {
    ForEachColour(o, [v](Color& c) { c.a = v; });
  });
  animation.RegisterProperty("sprite", [](Object& o, float, std::string_view name) {
    if (auto* s = o.GetComponent<SpriteRenderer>()) s->SetSprite(name);
  });
  animation.RegisterProperty("flipX", [](Object& o, float v, std::string_view) {
    // A float stands in for a bool: 0.5 flips, 0.49 does not.
    if (auto* s = o.GetComponent<SpriteRenderer>()) s->flipX = v >= 0.5f;
  });
}

}  // namespace engine
