#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class FieldVisitor;
class Runtime;
class UIRoots;

/// The top of the UI: a virtual screen `manualHeight` units tall (width follows the aspect),
/// one unit a virtual pixel, centred on this object, seen by its own UI camera, which draws
/// over the main camera. Everything below the root is on the UI layer.
class UIRoot : public Behaviour {
 public:
  ~UIRoot() override;

  int manualHeight = 768;

  /// The UI camera (made as a child "UICamera" when the root has none).
  Camera* uiCamera() const;
  /// A screen point (pixels, origin bottom-left) in UI units.
  Vec2 ScreenToUi(Vec2 screen) const;
  Vec2 UiToScreen(Vec2 ui) const;
  float virtualWidth() const;

  /// The first UI root of the run's world, or null.
  static UIRoot* Find(Runtime& runtime);
  /// Whether `object` is under a UI root.
  static bool IsUi(const Object& object);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(FieldVisitor& v);

 private:
  friend class UIRoots;
  UIRoots* roots_ = nullptr;
};

/// The awake UI roots of a run (a service), so that finding the UI root, which every touch
/// does, is not a walk of the whole scene: with one root it is the answer while its object is
/// active. Made by the UI input service; without it UIRoot::Find walks.
class UIRoots {
 public:
  /// Provides itself and takes the roots already awake.
  explicit UIRoots(Runtime& runtime);
  ~UIRoots();
  UIRoots(const UIRoots&) = delete;
  UIRoots& operator=(const UIRoots&) = delete;

  void Add(UIRoot& root);
  void Remove(UIRoot& root);
  const std::vector<UIRoot*>& all() const { return roots_; }

 private:
  Runtime& runtime_;
  std::vector<UIRoot*> roots_;
};

}  // namespace engine
