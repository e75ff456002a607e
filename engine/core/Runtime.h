#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/routine/Scheduler.h"

namespace engine {

/// Where an engine subsystem plugs into the frame (engine/app/Loop.cpp has the whole order).
enum class Phase {
  Events,       // platform events
  Input,        // fingers and the back key
  Physics,      // each fixed step, after FixedUpdate: the physics step and contact dispatch
  Animate,      // after LateUpdate: tweens and animation
  Render,       // after the end-of-frame work
  SceneSwitch,  // after the deferred destroys
  kCount
};

/// One running game: clocks, the random source, the log and trace, the world and its
/// routines, and the engine subsystems (physics, audio...) that plug in as services and
/// per-phase systems. Nothing here is global: tests run several side by side.
class Runtime {
 public:
  explicit Runtime(std::uint64_t seed = 1);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Time time;
  Random random;
  Log log;
  Trace trace{time};

  World& world() { return *world_; }
  Scheduler& routines() { return *scheduler_; }

  /// A subsystem the game reaches through the engine (`runtime.Get<Physics2D>()`).
  template <class T>
  void Provide(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* Get() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  using SystemId = std::uint32_t;
  SystemId AddSystem(Phase phase, std::function<void()> run);
  void RemoveSystem(SystemId id);
  void RunSystems(Phase phase);

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  struct System {
    SystemId id;
    std::function<void()> run;
    bool removed = false;
  };

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<World> world_;
  std::unordered_map<std::type_index, void*> services_;
  // Boxed, so a system may add or remove systems while it runs.
  std::vector<std::unique_ptr<System>> systems_[static_cast<int>(Phase::kCount)];
  int runningSystems_ = 0;
  SystemId nextSystem_ = 1;
  bool quitRequested_ = false;
};

}  // namespace engine
