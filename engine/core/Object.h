#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

/// A thing in the scene: a name, a tag, a layer, active flags, a Transform and components.
/// Objects are made and destroyed through their World; a parent owns its children.
class Object : public Tracked {
 public:
  Object(World& world, std::string name);
  ~Object();

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  /// Unique in the run, never reused; stable for digests and per-object guards.
  std::uint64_t instanceId() const { return instanceId_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Sets the local flag; OnEnable / OnDisable run down the hierarchy where the effective state
  /// changes, and deactivation stops the routines of every behaviour beneath.
  void SetActive(bool active);
  /// Destroy() was called and the end of the frame has not come yet.
  bool destroyRequested() const { return destroyRequested_; }

  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponent(std::move(component), HookMaskOf<T>());
    return raw;
  }
  /// Adds a component made elsewhere (the registry's factories); `hooks` says which per-frame
  /// hooks it overrides, so behaviours without an Update cost nothing per frame.
  Component* AddComponent(std::unique_ptr<Component> component, std::uint8_t hooks = kAllHooks);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = Match<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = Match<T>(c.get())) out.push_back(t);
    return out;
  }
  /// This object first, then its descendants depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Object* o = this; o; o = o->parent_) {
      if (!includeInactive && !o->activeInHierarchy_) continue;
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class Behaviour;

  template <class T>
  static T* Match(Component* c) {
    if (c->destroyed_) return nullptr;
    if constexpr (std::is_same_v<T, Component>) {
      return c;
    } else {
      ComponentKind* kind = c->kind_;
      if (!kind) return dynamic_cast<T*>(c);
      const std::type_info& wanted = typeid(T);
      switch (kind->Is(wanted)) {
        case ComponentKind::kIsNot: return nullptr;
        case ComponentKind::kIs:
          if constexpr (std::is_base_of_v<Component, T>)
            if (&kind->type() == &wanted) return static_cast<T*>(c);
          return dynamic_cast<T*>(c);
        case ComponentKind::kNotAsked: break;
      }
      T* found = dynamic_cast<T*>(c);
      kind->Learn(wanted, found != nullptr);
      return found;
    }
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = Match<T>(c.get())) out.push_back(t);
    for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  /// Brings activeInHierarchy in line with the flags and runs the hooks where it changed.
  void RefreshActive();
  void Activate();
  void Deactivate();
  void Detach();  // from parent or the world's roots; returns ownership via the caller

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  std::uint64_t instanceId_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  bool removed_ = false;   // destroyed, waiting to leave its parent's list
  bool survivor_ = false;  // DontDestroyOnLoad, meaningful on roots
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

}  // namespace engine
