#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Runtime;

/// The objects of the loaded scene plus the survivors (DontDestroyOnLoad), and the passes the
/// main loop runs over their behaviours. Adding and destroying objects from any hook is safe:
/// destruction is deferred to the end of the frame and the passes skip what was removed.
class World {
 public:
  explicit World(Runtime& runtime);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Runtime& runtime() const { return *runtime_; }

  /// A new active object at the origin, under `parent` or at the scene root.
  Object* CreateObject(std::string name = "Object", Object* parent = nullptr);

  /// Destroys at the end of this frame, or after `delay` seconds of scaled time. Children go
  /// too; OnDisable then OnDestroy run first.
  void Destroy(Object* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);
  /// Destroys at once; for tools and tests. Never call it on the object whose hook is running.
  void DestroyImmediate(Object* object);
  void DestroyImmediate(Component* component);

  /// Keeps a root object (and its children) through scene changes.
  void DontDestroyOnLoad(Object* object);
  bool IsSurvivor(const Object& object) const;
  /// Destroys every root object that is not a survivor, at once (the scene switch).
  void DestroySceneObjects();
  /// Destroys everything, survivors too; hooks run. The runtime does this at shutdown.
  void DestroyAll();

  /// The first active object with that name, or a path of names from a root ("UI/Panel/Button").
  Object* Find(std::string_view nameOrPath) const;
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& root : roots_)
      if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& root : roots_) {
      auto found = root->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), found.begin(), found.end());
    }
    return out;
  }

  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  std::size_t objectCount() const { return objectCount_; }
  /// Every object, parents before children, roots in order.
  template <class F>
  void ForEachObject(F&& f) const {
    for (auto& root : roots_) Visit(*root, f);
  }

  // The loop's passes (engine/app/Loop.cpp calls them in frame order).
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void TickDelayedDestroys();
  void FlushDestroyed();

  /// Calls a hook; an exception is logged as an exception and the frame goes on.
  template <class F>
  void Guard(const Component& where, const char* hook, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      ReportException(where, hook, e.what());
    } catch (...) {
      ReportException(where, hook, "unknown exception");
    }
  }

 private:
  friend class Object;
  friend class Transform;
  friend class Component;
  friend class Behaviour;

  template <class F>
  static void ForEachObjectBelow(Object& o, F&& f) {
    f(o);
    for (auto& child : o.children_) ForEachObjectBelow(*child, f);
  }
  template <class F>
  static void Visit(const Object& o, F& f) {
    f(o);
    for (auto& child : o.children_) Visit(*child, f);
  }

  enum { kUpdateList, kLateList, kFixedList, kListCount };

  void OnBehaviourLive(Behaviour& b, bool live);
  void RunList(int list, const char* hook, void (Behaviour::*call)());
  void ReportException(const Component& where, const char* hook, const char* message);
  void Reparent(Object& object, Object* newParent);
  /// What lookups learnt about a component class, made on its first component.
  ComponentKind& KindOf(const std::type_info& type);
  std::vector<std::unique_ptr<Object>>& SiblingsOf(const Object& object);
  void DestroyObjectNow(Object& object, bool eraseNow);
  void EraseRemoved();
  void DestroyComponentNow(Component& component);
  void RunDestroyHooks(Object& object);
  std::unique_ptr<Object> TakeOut(Object& object);

  Runtime* runtime_;
  // Before the objects: their components point at these until the last one is gone.
  std::unordered_map<const std::type_info*, std::unique_ptr<ComponentKind>> kinds_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::size_t objectCount_ = 0;
  std::uint64_t nextInstanceId_ = 1;
  std::vector<Behaviour*> lists_[kListCount];
  bool listsDirty_ = false;
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<Object>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  struct Delayed {
    Ref<Object> object;
    Ref<Component> component;
    double due;
  };
  std::vector<Delayed> delayed_;
  std::vector<Ref<Object>> compactParents_;
  bool compactRoots_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace engine
