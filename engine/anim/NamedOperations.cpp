/*
 * Runs a named operation on an object's live behaviours, trying the calls registered under that
 * name in order of registration.
 */
#include "engine/anim/NamedOperations.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

int NamedOperations::Send(Object& object, std::string_view name,
                          const std::string& argument) const {
  auto it = byName_.find(std::string(name));
  if (it == byName_.end()) return 0;
  int ran = 0;
  // A call may add components to the object: walk a copy of the list.
  std::vector<Ref<Component>> components;
  for (const auto& c : object.components()) components.emplace_back(c.get());
  for (const auto& ref : components) {
    // Looked up again just before its turn, because an earlier call may have destroyed or switched
    // off this component.
    Component* c = ref.get();
    if (!c || !c->isBehaviour() || !c->live()) continue;
    auto& behaviour = static_cast<Behaviour&>(*c);
    for (const auto& call : it->second) {
      bool handled = false;
      object.world().Guard(behaviour, "an animation event",
                           [&] { handled = call(behaviour, argument); });
      // One call per behaviour is enough: the first that accepts its type ends the search.
      if (handled) {
        ++ran;
        break;
      }
    }
  }
  return ran;
}

}  // namespace engine
