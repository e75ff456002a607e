// MgrPrefab's opener of the grown-up's gate.
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/ui/UIRoot.h"
#include "src/core/App.h"
#include "src/core/QuitApp.h"
#include "src/info/NumLockView.h"
#include "src/services/MgrPrefab.h"
#include "src/services/MgrResource.h"
#include "src/services/TemplateCopy.h"

namespace game {

engine::Object* MgrPrefab::OpenNumLock(std::function<void()> passed) {
  const MgrResource* resource = App::Resource();
  // Loads from ResourceRoot::Root and not from the prefab folder BuiltInTemplate uses, and asks no
  // LoadSource, so the gate is ready when this returns even if the app runs on bundles.
  std::shared_ptr<engine::Asset> tmpl =
      resource ? resource->Load(kNumLockTemplate, ResourceRoot::Root, engine::AssetType::Template)
               : nullptr;
  if (!tmpl) {
    log().Error(std::string("MgrPrefab: the built-in resource \"") + kNumLockTemplate +
                "\" could not be loaded; the gate stays shut");
    return nullptr;
  }
  // The gate opens over any screen: one without a UI gets a root for it.
  engine::UIRoot* ui = engine::UIRoot::Find(runtime());
  if (!ui) ui = world().CreateObject("UI Root")->AddComponent<engine::UIRoot>();
  engine::Object* view = CopyTemplate(runtime(), *tmpl, &ui->object(), {0, 0, 0});
  if (!view) {
    log().Error(std::string("MgrPrefab: the built-in resource \"") + kNumLockTemplate +
                "\" could not be made; the gate stays shut");
    return nullptr;
  }
  auto* gate = view->GetComponent<NumLockView>();
  if (!gate) {
    log().Error(std::string("MgrPrefab: \"") + kNumLockTemplate + "\" carries no NumLockView");
    // The copy already hangs under the UI root, so it is taken down again; otherwise a view
    // without its gate logic would stay in the scene.
    world().Destroy(view);
    return nullptr;
  }
  gate->SetGateActions(std::move(passed), nullptr);
  // A scene without a QuitApp still gets its gate; it is just not registered for the back key.
  if (auto* back = world().FindObjectOfType<QuitApp>()) back->RegisterView(view);
  return view;
}

}  // namespace game
