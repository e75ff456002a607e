/*
 * Keeps a virtual UI screen under a root object and converts points between it and real pixels
 * through the root's UI camera. Awake registers the root with the UIRoots service, if there is
 * one, and sets up layer and camera; Start then takes the UI layer away from the other cameras.
 * Root and list point at each other, so whichever goes first must clear the other's side: the root
 * through Remove, the list in its destructor.
 */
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

UIRoot::~UIRoot() {
  // Does nothing when OnDestroy has already run, as Remove clears roots_.
  if (roots_) roots_->Remove(*this);
}

void UIRoot::OnDestroy() {
  if (roots_) roots_->Remove(*this);
}

void UIRoot::Awake() {
  if (auto* roots = runtime().Get<UIRoots>()) roots->Add(*this);
  SetLayerBelow(object(), kUiLayer);
  if (!uiCamera()) {
    Object* o = world().CreateObject("UICamera", &object());
    o->SetLayer(kUiLayer);
    auto* cam = o->AddComponent<Camera>();
    cam->depth = 10;
    cam->cullingMask = 1u << kUiLayer;
    cam->clearColor = false;
  }
  // The orthographic size is half the visible height: 768 units tall gives 384.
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
  // At a height of 768 and an aspect of 1.5 this is 1152 units.
  return cam ? manualHeight * cam->aspect() : static_cast<float>(manualHeight);
}

UIRoot* UIRoot::Find(Runtime& runtime) {
  // An awake root is the only kind the walk can find: on an active object, not destroyed.
  if (const UIRoots* roots = runtime.Get<UIRoots>(); roots && roots->all().size() <= 1) {
    if (roots->all().empty()) return nullptr;
    UIRoot* only = roots->all().front();
    return only->object().activeInHierarchy() ? only : nullptr;
  }
  // With several roots, or with no UIRoots service, the scene walk decides which root comes first.
  return runtime.world().FindObjectOfType<UIRoot>();
}

UIRoots::UIRoots(Runtime& runtime) : runtime_(runtime) {
  // Inactive objects are searched as well, but a root that has not woken is left out, since its
  // own Awake will add it.
  for (UIRoot* root : runtime.world().FindObjectsOfType<UIRoot>(true))
    if (root->awake()) Add(*root);
  runtime.Provide<UIRoots>(this);
}

UIRoots::~UIRoots() {
  for (UIRoot* root : roots_) root->roots_ = nullptr;
  if (runtime_.Get<UIRoots>() == this) runtime_.Provide<UIRoots>(nullptr);
}

void UIRoots::Add(UIRoot& root) {
  // A repeated Add is ignored, so a root is listed once and a single erase is enough.
  if (root.roots_ == this) return;
  root.roots_ = this;
  roots_.push_back(&root);
}

void UIRoots::Remove(UIRoot& root) {
  if (root.roots_ != this) return;
  root.roots_ = nullptr;
  std::erase(roots_, &root);
}

bool UIRoot::IsUi(const Object& object) {
  // The walk starts at the object itself, so the root's own object counts as UI.
  for (const Object* o = &object; o; o = o->parent())
    if (o->GetComponent<UIRoot>()) return true;
  return false;
}

void UIRoot::Fields(FieldVisitor& v) { v("manualHeight", manualHeight); }

}  // namespace engine
