/*
 * Builds objects from a template asset's text and hands them to one of two uses. WithTemplate
 * checks the asset, parses it and builds the objects still asleep, then calls the given function
 * while the builder is alive. CopyTemplate places the root and finishes the builder, which wakes
 * the copy; TemplateSprite reads one name and destroys the copy instead.
 */
#include "src/services/TemplateCopy.h"

#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Scenes.h"

namespace game {

namespace {

// Builds the template's objects (not yet awake) through `use`, which may finish the builder.
template <class Use>
auto WithTemplate(engine::Runtime& runtime, const engine::Asset& tmpl, engine::Object* parent,
                  Use use)
    -> decltype(use(std::declval<engine::SceneBuilder&>(), static_cast<engine::Object*>(nullptr))) {
  using Result =
      decltype(use(std::declval<engine::SceneBuilder&>(), static_cast<engine::Object*>(nullptr)));
  auto* scenes = runtime.Get<engine::Scenes>();
  if (!scenes) {
    runtime.log.Warning("Template " + tmpl.name() + ": there is no scene service to copy it with");
    // An empty Result is nullptr for CopyTemplate and nullopt for TemplateSprite, so both report
    // failure through the same path.
    return Result{};
  }
  if (tmpl.type() != engine::AssetType::Template || tmpl.destroyed()) {
    runtime.log.Warning("Template " + tmpl.name() + ": " + tmpl.label() +
                        (tmpl.destroyed() ? " was unloaded" : " is not an object template"));
    return Result{};
  }
  const engine::TemplateDoc own = engine::ParseTemplateDoc(tmpl.text(), tmpl.label(), runtime.log);
  if (!own.doc) return Result{};
  const std::string key = tmpl.name();
  const engine::TemplateLookup& others = scenes->templateLookup();
  // The asset's own name resolves to the text just parsed, so the copy does not depend on the
  // scene service still knowing that template. The lambda captures by reference, so `own`, `key`
  // and `others` have to be declared before the builder and outlive it.
  engine::TemplateLookup lookup = [&](std::string_view name) -> engine::TemplateDoc {
    if (name == key) return own;
    // The scene service's lookup may be unset; other names then find an empty document.
    return others ? others(name) : engine::TemplateDoc{};
  };
  engine::SceneBuilder builder(runtime.world(), scenes->registry(), runtime.log, tmpl.label(),
                               lookup);
  engine::Object* root = builder.BuildTemplate(key, parent);
  return use(builder, root);
}

}  // namespace

engine::Object* CopyTemplate(engine::Runtime& runtime, const engine::Asset& tmpl,
                             engine::Object* parent, engine::Vec3 position) {
  return WithTemplate(runtime, tmpl, parent,
                      [&](engine::SceneBuilder& builder, engine::Object* root) -> engine::Object* {
                        // A failed build leaves nothing to place, so the builder is not finished.
                        if (!root) return nullptr;
                        // Placed before anything wakes, so Awake already sees where it is.
                        if (parent)
                          root->transform().SetLocalPosition(position);
                        else
                          root->transform().SetPosition(position);
                        builder.Finish();
                        return root;
                      });
}

std::optional<std::string> TemplateSprite(engine::Runtime& runtime, const engine::Asset& tmpl) {
  return WithTemplate(
      runtime, tmpl, nullptr,
      [&](engine::SceneBuilder&, engine::Object* root) -> std::optional<std::string> {
        if (!root) return std::nullopt;
        std::optional<std::string> sprite;
        // The name is copied out before the root is destroyed, because the renderer goes with it.
        if (auto* renderer = root->GetComponent<engine::SpriteRenderer>())
          sprite = renderer->spriteName();
        // Never woken: nothing of the copy runs, and nothing of it is left.
        runtime.world().DestroyImmediate(root);
        return sprite;
      });
}

}  // namespace game
