/*
 * Builds one run, tears it down and runs the systems of each phase. The log is tapped so that
 * entries above plain Log level also reach the trace. Removing a system marks it first and erases
 * it once no phase is running, so a system may remove itself or others.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

Runtime::Runtime(std::uint64_t seed)
    : random(seed),
      scheduler_(std::make_unique<Scheduler>(
          RoutineClock{time.time, time.realtimeSinceStartup, time.frameCount, time.fixedStepCount},
          [this](const std::string& what, const std::string& where) {
            log.Exception(what, where);
          })),
      world_(std::make_unique<World>(*this)) {
  log.Tap([this](const std::string& message, const std::string&, LogType type) {
    if (type != LogType::Log)
      trace.Event("log", {{"type", std::string(LogTypeName(type))}, {"message", message}});
  });
}

Runtime::~Runtime() {
  // Objects go first, with their hooks, while routines and services still exist.
  world_->DestroyAll();
  world_.reset();
  scheduler_.reset();
}

Runtime::SystemId Runtime::AddSystem(Phase phase, std::function<void()> run) {
  systems_[static_cast<int>(phase)].push_back(
      std::make_unique<System>(System{nextSystem_, std::move(run)}));
  return nextSystem_++;
}

void Runtime::RemoveSystem(SystemId id) {
  for (auto& list : systems_)
    for (auto& system : list)
      if (system->id == id) system->removed = true;
  if (runningSystems_ == 0)
    for (auto& list : systems_) std::erase_if(list, [](const auto& s) { return s->removed; });
}

void Runtime::RunSystems(Phase phase) {
  auto& list = systems_[static_cast<int>(phase)];
  ++runningSystems_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The size is read afresh each turn, so a system added to this phase by a running one still
    // runs in this pass. The pointer is to the boxed System, which stays put if the vector grows.
    System* system = list[i].get();
    if (system->removed) continue;
    try {
      system->run();
    } catch (const std::exception& e) {
      log.Exception(e.what(), "in an engine system");
    } catch (...) {
      log.Exception("unknown exception", "in an engine system");
    }
  }
  // Phases can nest, so only the outermost call erases, and only from its own list. A system
  // marked in another phase's list is skipped there until a later sweep.
  if (--runningSystems_ == 0) std::erase_if(list, [](const auto& s) { return s->removed; });
}

}  // namespace engine
