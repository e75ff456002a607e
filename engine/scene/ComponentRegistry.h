#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

/// Component type names as content writes them, each with a factory and its fields. Filled
/// explicitly at start-up (RegisterBuiltins, then the game's own), never by static initialisers.
class ComponentRegistry {
 public:
  struct Entry {
    std::string name;
    std::type_index type;
    std::uint8_t hooks;
    std::unique_ptr<Component> (*make)();
    /// Hands every content field of `component` (which has this entry's type) to `visitor`.
    void (*fields)(Component& component, FieldVisitor& visitor);
  };

  /// `T` needs a default constructor; `void Fields(FieldVisitor&)` is optional (no fields).
  /// Registering a name twice replaces the earlier entry (the game may override an engine type).
  template <class T>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    Entry entry{std::move(name), std::type_index(typeid(T)), HookMaskOf<T>(),
                []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                [](Component& c, FieldVisitor& v) {
                  if constexpr (requires(T & t) { t.Fields(v); }) static_cast<T&>(c).Fields(v);
                }};
    Add(std::move(entry));
  }

  const Entry* Find(std::string_view name) const;
  /// The entry of a live component's exact type, or nullptr if it was never registered.
  const Entry* FindFor(const Component& component) const;
  std::size_t size() const { return entries_.size(); }
  /// Every registered name, in registration order (a checker's "did you mean").
  std::vector<std::string> names() const;

  /// A new component of the entry's type on `object`, with its hook mask.
  Component* AddTo(Object& object, const Entry& entry) const;

 private:
  void Add(Entry entry);

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<std::string, Entry*> byName_;
  std::unordered_map<std::type_index, Entry*> byType_;
};

}  // namespace engine
