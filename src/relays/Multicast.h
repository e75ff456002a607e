#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// A list of handlers called in subscription order. A handler added with its owning component
/// is skipped (and dropped) once that component is destroyed, so a relay never calls into a
/// component that is gone. Changes made while the handlers run count from the next call.
template <class... Args>
class Multicast {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(engine::Component* owner, Handler handler) {
    entries_.push_back({owner, owner != nullptr, std::move(handler)});
  }
  void Add(Handler handler) { entries_.push_back({nullptr, false, std::move(handler)}); }
  /// Removes every handler `owner` added.
  void Remove(const engine::Component* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owned && e.owner.get() == owner; });
  }
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  void Invoke(Args... args) {
    if (entries_.empty()) return;
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    const auto snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.owned && !e.owner) continue;  // destroyed by an earlier handler
      if (e.handler) e.handler(args...);
    }
  }

 private:
  struct Entry {
    engine::Ref<engine::Component> owner;
    bool owned;
    Handler handler;
  };
  std::vector<Entry> entries_;
};

}  // namespace game
