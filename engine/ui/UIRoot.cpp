#include "engine/ui/UIRoot.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

namespace {
void SetLayerBelow(Object& o, int layer) {
  o.SetLayer(layer);
  for (auto& child : o.children()) SetLayerBelow(*child, layer);
}
}  // namespace

Camera* UIRoot::uiCamera() const { return object().GetComponentInChildren<Camera>(true); }

void UIRoot::Awake() {
  SetLayerBelow(object(), kUiLayer);
  if (!uiCamera()) {
    Object* o = world().CreateObject("UICamera", &object());
    o->SetLayer(kUiLayer);
    auto* cam = o->AddComponent<Camera>();
    cam->depth = 10;
    cam->cullingMask = 1u << kUiLayer;
    cam->clearColor = false;
  }
  if (Camera* cam = uiCamera()) cam->orthographicSize = manualHeight * 0.5f;
}

void UIRoot::Start() {
  // The scene's cameras leave the widgets to the UI camera.
  for (Camera* cam : world().FindObjectsOfType<Camera>())
    if (!IsUi(cam->object())) cam->cullingMask &= ~(1u << kUiLayer);
}

Vec2 UIRoot::ScreenToUi(Vec2 screen) const {
  const Camera* cam = uiCamera();
  return cam ? cam->ScreenToWorldPoint(Vec3(screen)).xy() : screen;
}

Vec2 UIRoot::UiToScreen(Vec2 ui) const {
  const Camera* cam = uiCamera();
  return cam ? cam->WorldToScreenPoint(Vec3(ui)).xy() : ui;
}

float UIRoot::virtualWidth() const {
  const Camera* cam = uiCamera();
  return cam ? manualHeight * cam->aspect() : static_cast<float>(manualHeight);
}

UIRoot* UIRoot::Find(Runtime& runtime) { return runtime.world().FindObjectOfType<UIRoot>(); }

bool UIRoot::IsUi(const Object& object) {
  for (const Object* o = &object; o; o = o->parent())
    if (o->GetComponent<UIRoot>()) return true;
  return false;
}

void UIRoot::Fields(FieldVisitor& v) { v("manualHeight", manualHeight); }

}  // namespace engine
