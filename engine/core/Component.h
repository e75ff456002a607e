#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

class Object;
class ComponentKind;
class Transform;
class World;
class Runtime;
struct Time;
class Random;
class Log;
class Collider2D;
struct Collision2D;

/// Which per-frame hooks a behaviour overrides; the world only calls those.
enum HookBits : std::uint8_t {
  kHookUpdate = 1,
  kHookLateUpdate = 2,
  kHookFixedUpdate = 4,
  kAllHooks = kHookUpdate | kHookLateUpdate | kHookFixedUpdate,
};

/// Something attached to an object. Plain components are live while their object is active in
/// the hierarchy; behaviours also need to be enabled.
///
/// Lifecycle: Awake once, when the component is added to an active object or its object first
/// becomes active; OnEnable each time it becomes live, OnDisable each time it stops being live;
/// OnDestroy once at destruction, for components that were awake.
class Component : public Tracked {
 public:
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  Runtime& runtime() const;
  Time& time() const;
  Random& random() const;
  Log& log() const;

  template <class T>
  T* GetComponent() const;

  /// Awake has run and destruction has not: the component is part of the running world.
  bool awake() const { return awoken_ && !destroyed_; }
  bool live() const { return live_; }
  /// A Behaviour: lets hot paths (contact dispatch) skip plain components without a cast.
  bool isBehaviour() const { return isBehaviour_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  virtual bool WantsLive() const;

 private:
  friend class Object;
  friend class World;
  friend class Behaviour;

  void SetLive(bool live);

  Object* object_ = nullptr;
  ComponentKind* kind_ = nullptr;  // given by the world when added to an object
  bool awoken_ = false;
  bool live_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  bool isBehaviour_ = false;
  std::uint8_t hooks_ = 0;
};

/// A component with an `enabled` switch, per-frame hooks, routines and delayed calls.
class Behaviour : public Component, public RoutineRunner {
 public:
  Behaviour();
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live(); }

  /// Once, before the first Update (or FixedUpdate) after the behaviour first became live.
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}

  /// A renderer on this object became visible to some camera, or stopped being visible to
  /// all of them (worked out from bounds every frame, also in headless runs).
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  /// Contacts, sent by the physics bridge after each step (never from inside it) to the enabled
  /// behaviours on each collider's object and on its rigidbody's object. Stay comes once a step.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  /// Runs the routine at once up to its first wait, then from the loop. It belongs to this
  /// behaviour: it ends when this behaviour or its object is destroyed or deactivated.
  /// Refused, with a warning, while the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Calls `fn` after `delay` seconds of scaled time. Delayed calls go on while the behaviour is
  /// disabled or its object inactive; they end with the behaviour.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string name, float first, float interval, std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;

  bool started() const { return started_; }
  /// False for engine behaviours that never handle contacts (colliders, joints): the physics
  /// then skips describing a contact nobody on the object will read.
  bool receivesContacts() const { return receivesContacts_; }

  std::string RoutineRunnerName() const override;

 protected:
  bool WantsLive() const override;
  bool receivesContacts_ = true;

 private:
  friend class World;

  bool enabled_ = true;
  bool started_ = false;
  bool queuedForStart_ = false;
  int listSlot_[3] = {-1, -1, -1};  // index in the world's update / late / fixed lists
};

namespace detail {
// `&T::Update` names Behaviour::Update exactly when T does not override it. An override the
// caller cannot see (private) counts as overriding, which only costs an empty call.
#define ENGINE_OVERRIDES(Hook)                                           \
  template <class T>                                                     \
  constexpr bool Overrides##Hook() {                                     \
    if constexpr (requires { &T::Hook; })                                \
      return !std::is_same_v<decltype(&T::Hook), void (Behaviour::*)()>; \
    else                                                                 \
      return true;                                                       \
  }
ENGINE_OVERRIDES(Update)
ENGINE_OVERRIDES(LateUpdate)
ENGINE_OVERRIDES(FixedUpdate)
#undef ENGINE_OVERRIDES
}  // namespace detail

template <class T>
constexpr std::uint8_t HookMaskOf() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    std::uint8_t mask = 0;
    if (detail::OverridesUpdate<T>()) mask |= kHookUpdate;
    if (detail::OverridesLateUpdate<T>()) mask |= kHookLateUpdate;
    if (detail::OverridesFixedUpdate<T>()) mask |= kHookFixedUpdate;
    return mask;
  }
}

}  // namespace engine
