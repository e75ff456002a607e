#pragma once

#include <optional>
#include <string>

#include "engine/content/Asset.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace game {

/// A woken copy of an object template held as an asset (a built-in one, or one taken out of a
/// bundle that may be unloaded by now). With a parent the copy becomes its child and
/// `position` is local; without, `position` is in the world. Templates the copy itself uses
/// are looked up as the scene loader does. nullptr, with one warning, when the asset is not a
/// template or its text is broken.
engine::Object* CopyTemplate(engine::Runtime& runtime, const engine::Asset& tmpl,
                             engine::Object* parent, engine::Vec3 position);

/// The sprite ("atlas/name") the template's root shows through its sprite renderer, read from
/// a copy that is taken apart again before anything in it wakes. Nothing when the root has no
/// sprite renderer or the asset is not a template.
std::optional<std::string> TemplateSprite(engine::Runtime& runtime, const engine::Asset& tmpl);

}  // namespace game
