#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Object;

/// Operations that content calls by name with one string argument, on the behaviours of an
/// object (animation clip events: "PlaySound" with "coin_magic"). Each behaviour type registers
/// the operations it offers once, at start-up:
///
///   ops.Register<AE_Audio>("PlaySound", &AE_Audio::PlaySound);
///
/// Nothing is looked up by reflection, and an unregistered name is simply not found.
class NamedOperations {
 public:
  template <class T>
  void Register(std::string name, void (T::*operation)(const std::string&)) {
    static_assert(std::is_base_of_v<Behaviour, T>, "named operations live on behaviours");
    byName_[std::move(name)].push_back([operation](Behaviour& b, const std::string& argument) {
      if (auto* t = dynamic_cast<T*>(&b)) {
        (t->*operation)(argument);
        return true;
      }
      return false;
    });
  }

  /// Calls the operation on every enabled, active behaviour of `object` that offers it (each
  /// call guarded: an exception is logged and the others still run). Returns how many ran.
  int Send(Object& object, std::string_view name, const std::string& argument) const;
  bool Has(std::string_view name) const { return byName_.find(std::string(name)) != byName_.end(); }

 private:
  using Call = std::function<bool(Behaviour&, const std::string&)>;
  std::unordered_map<std::string, std::vector<Call>> byName_;
};

}  // namespace engine
