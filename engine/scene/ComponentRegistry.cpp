/*
 * Keeps component entries findable by name and by type; both maps point into the entries that
 * `entries_` owns.
 */
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void ComponentRegistry::Add(Entry entry) {
  auto owned = std::make_unique<Entry>(std::move(entry));
  Entry* raw = owned.get();
  if (auto it = byName_.find(raw->name); it != byName_.end()) {
    // Replacing: the old entry's type no longer maps to this name.
    if (auto t = byType_.find(it->second->type); t != byType_.end() && t->second == it->second)
      byType_.erase(t);
  }
  byName_[raw->name] = raw;
  // When one type is added under two names, both names resolve but FindFor gives the later entry.
  byType_[raw->type] = raw;
  // A replaced entry stays owned here, so pointers Find returned earlier survive the replacement.
  entries_.push_back(std::move(owned));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::FindFor(const Component& component) const {
  // Matches the exact type only; a base class's entry is not tried.
  auto it = byType_.find(std::type_index(typeid(component)));
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  // The pointer check skips replaced entries: adding A, B, A yields B, A.
  for (auto& e : entries_)
    if (auto it = byName_.find(e->name); it != byName_.end() && it->second == e.get())
      out.push_back(e->name);
  return out;
}

Component* ComponentRegistry::AddTo(Object& object, const Entry& entry) const {
  return object.AddComponent(entry.make(), entry.hooks);
}

}  // namespace engine
