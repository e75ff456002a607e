#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

/// Base of everything a Ref can point at (objects and components). The liveness token is made on
/// first use, so objects nobody holds a Ref to cost nothing extra.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  std::weak_ptr<const char> LifetimeToken() const {
    if (!token_ && alive_) token_ = std::make_shared<const char>('\0');
    return token_;
  }

 protected:
  /// Called once, when the thing is really gone; every Ref to it tests empty from then on.
  void EndLifetime() {
    alive_ = false;
    token_.reset();
  }

 private:
  mutable std::shared_ptr<const char> token_;
  bool alive_ = true;
};

/// A weak handle to an object or a component. It tests empty once its target is destroyed
/// (at the end of the frame `Destroy` was called in), which is how game code asks
/// "has this been destroyed?".
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) token_ = static_cast<const Tracked*>(target)->LifetimeToken();
    if (token_.expired()) ptr_ = nullptr;
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.get()), token_(other.token()) {}

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  const std::weak_ptr<const char>& token() const { return token_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const char> token_;
};

}  // namespace engine
