/*
 * Makes copies of object templates, hands out their sprites or the templates themselves, and
 * destroys objects with a sweep of unused resources after. Each request first picks a path: a
 * built-in load runs its continuation before the call returns, while a bundle load hands the
 * continuation to a routine of this component. What a continuation needs later is held by
 * references that notice destruction and by copied strings, since the manager, the parent or the
 * caller's text can be gone by then.
 */
#include "src/services/MgrPrefab.h"

#include <utility>

#include "engine/content/Resources.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "src/core/App.h"
#include "src/services/MgrBundle.h"
#include "src/services/MgrResource.h"
#include "src/services/MgrTool.h"
#include "src/services/TemplateCopy.h"

namespace game {

// An explicit source wins; Auto follows the app's m_AssetType and counts as built-in while there
// is no app. A value outside the enums ends as None, on which the public loaders return without a
// callback or a log line.
MgrPrefab::Path MgrPrefab::Choose(LoadSource source) const {
  switch (source) {
    case LoadSource::Resources: return Path::BuiltIn;
    case LoadSource::Bundle: return Path::Bundle;
    case LoadSource::Auto: {
      const App* app = App::Instance();
      if (!app) return Path::BuiltIn;
      switch (app->m_AssetType) {
        case AssetType::Resource: return Path::BuiltIn;
        case AssetType::Bundle: return Path::Bundle;
      }
      return Path::None;
    }
  }
  return Path::None;
}

std::shared_ptr<engine::Asset> MgrPrefab::BuiltInTemplate(std::string_view name) const {
  const MgrResource* resource = App::Resource();
  return resource ? resource->Load(name, ResourceRoot::PrefabRoot, engine::AssetType::Template)
                  : nullptr;
}

void MgrPrefab::FromBundle(std::string_view name,
                           std::function<void(const std::shared_ptr<engine::Asset>&)> arrived) {
  MgrBundle* bundles = App::Bundle();
  if (!bundles) {
    log().Error("MgrPrefab: there is no bundle manager to load \"" + std::string(name) + "\" from");
    return;
  }
  // The name goes in as a string of its own because the routine can outlive the text behind the
  // caller's view.
  StartRoutine(bundles->LoadAsset<engine::AssetType::Template>(
      TemplateBundleName(name), std::string(name), std::move(arrived), true));
}

void MgrPrefab::Instantiate(engine::Object* parent, std::string_view name, engine::Vec3 position,
                            ObjectCallback callback, LoadSource source) {
  const Path path = Choose(source);
  if (path == Path::None) return;
  // An empty parentRef alone cannot tell a caller who gave no parent from one whose parent was
  // destroyed during the load. This flag can, so a lost parent does not turn the copy into a
  // parentless one placed in the world.
  const bool hasParent = parent != nullptr;
  engine::Ref<engine::Object> parentRef = parent;
  engine::Ref<MgrPrefab> self = this;
  auto finish = [self, hasParent, parentRef, position, callback = std::move(callback),
                 name = std::string(name)](const std::shared_ptr<engine::Asset>& tmpl) {
    if (!self) return;
    if (!tmpl) {
      self->log().Warning("MgrPrefab: there is no template \"Prefabs/" + name + "\"");
      return;
    }
    // The parent may have gone with its scene while the bundle was read.
    if (hasParent && !parentRef) {
      self->log().Warning("MgrPrefab: the parent of \"" + name + "\" is gone; nothing was made");
      return;
    }
    engine::Object* copy = CopyTemplate(self->runtime(), *tmpl, parentRef.get(), position);
    if (copy && callback) callback(copy);
  };
  if (path == Path::BuiltIn)
    finish(BuiltInTemplate(name));
  else
    FromBundle(name, std::move(finish));
}

void MgrPrefab::Instantiate(engine::Object* parent, std::string_view name, ObjectCallback callback,
                            LoadSource source) {
  Instantiate(parent, name, engine::Vec3{0, 0, 0}, std::move(callback), source);
}

void MgrPrefab::Instantiate(std::string_view name, engine::Vec3 position, ObjectCallback callback,
                            LoadSource source) {
  Instantiate(nullptr, name, position, std::move(callback), source);
}

void MgrPrefab::LoadSprite(std::string_view name, SpriteCallback callback, LoadSource source) {
  const Path path = Choose(source);
  if (path == Path::None) return;
  engine::Ref<MgrPrefab> self = this;
  auto finish = [self, callback = std::move(callback)](const std::shared_ptr<engine::Asset>& tmpl) {
    // Unlike in Instantiate, a missing template passes here without a log line.
    if (!self || !tmpl || !callback) return;
    if (auto sprite = TemplateSprite(self->runtime(), *tmpl)) callback(*sprite);
  };
  if (path == Path::BuiltIn)
    finish(BuiltInTemplate(name));
  else
    FromBundle(name, std::move(finish));
}

void MgrPrefab::LoadPrefab(std::string_view name, TemplateCallback callback, LoadSource source) {
  const Path path = Choose(source);
  if (path == Path::None) return;
  if (path == Path::BuiltIn) {
    // Also when there is none: the caller hears "nothing".
    if (callback) callback(BuiltInTemplate(name));
    return;
  }
  FromBundle(name, [callback = std::move(callback)](const std::shared_ptr<engine::Asset>& tmpl) {
    if (callback) callback(tmpl);
  });
}

void MgrPrefab::DestroyAndFree(engine::Object* object) {
  if (object) world().Destroy(object);
  // Kept loads nobody holds are let go; what a holder still has stays alive with it.
  if (auto* resources = runtime().Get<engine::Resources>()) resources->UnloadUnused();
}

void MgrPrefab::DestroyAndUnload(engine::Object* object, float delay) {
  if (delay == 0) {
    DestroyAndFree(object);
    return;
  }
  // If the object is destroyed during the wait, target.get() gives null, and DestroyAndFree skips
  // the destroying but still unloads unused resources.
  engine::Ref<engine::Object> target = object;
  engine::Ref<MgrPrefab> self = this;
  auto later = [self, target] {
    if (self) self->DestroyAndFree(target.get());
  };
  // A call queued on the tool is one of its routines, so MgrTool::ResetTools cancels it and the
  // object then stays. Invoke serves only when there is no tool.
  if (MgrTool* tool = App::Tool())
    tool->DelayCall(delay, std::move(later));
  else
    Invoke("DestroyAndUnload", delay, std::move(later));
}

}  // namespace game
