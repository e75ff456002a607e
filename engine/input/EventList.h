#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Handlers called in the order they were added. Adding or removing handlers while the list is
/// being invoked is safe: a removed handler is not called again, an added one is called from the
/// next invocation on. A handler may even destroy the list's owner: the call then ends there.
template <class... Args>
class EventList {
 public:
  EventList() = default;
  EventList(const EventList&) = delete;
  EventList& operator=(const EventList&) = delete;
  ~EventList() { *alive_ = false; }

  using Handler = std::function<void(Args...)>;
  using Id = std::uint32_t;

  Id Add(Handler handler) {
    entries_.push_back({nextId_, std::move(handler)});
    return nextId_++;
  }
  EventList& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  void Remove(Id id) {
    for (auto& e : entries_)
      if (e.id == id) e.handler = nullptr;
    Compact();
  }
  void Clear() {
    for (auto& e : entries_) e.handler = nullptr;
    Compact();
  }
  bool empty() const {
    for (auto& e : entries_)
      if (e.handler) return false;
    return true;
  }
  std::size_t size() const {
    std::size_t n = 0;
    for (auto& e : entries_) n += e.handler ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    const std::shared_ptr<bool> alive = alive_;
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      if (!entries_[i].handler) continue;
      // A copy: the handler may remove itself (or clear the list) while it runs.
      Handler h = entries_[i].handler;
      h(args...);
      if (!*alive) return;
    }
    --depth_;
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    Id id;
    Handler handler;
  };
  void Compact() {
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
  }

  std::vector<Entry> entries_;
  Id nextId_ = 1;
  int depth_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
