#pragma once

#include <typeinfo>
#include <vector>

namespace engine {

/// What component lookups have learnt about one component class: for each type asked for,
/// whether the class is one. A dynamic_cast that fails walks the class tree comparing type
/// names, and nearly every cast of a search fails; the answer depends only on the class, so
/// it is worked out once per class and type. The world keeps one per class.
class ComponentKind {
 public:
  explicit ComponentKind(const std::type_info& type) : type_(&type) {}

  /// The class itself (typeid of the most derived object).
  const std::type_info& type() const { return *type_; }

  enum Answer : signed char { kNotAsked = -1, kIsNot = 0, kIs = 1 };
  Answer Is(const std::type_info& wanted) const {
    for (const Known& k : known_)
      if (k.wanted == &wanted) return k.is ? kIs : kIsNot;
    return kNotAsked;
  }
  void Learn(const std::type_info& wanted, bool is) { known_.push_back({&wanted, is}); }

 private:
  struct Known {
    const std::type_info* wanted;
    bool is;
  };
  const std::type_info* type_;
  std::vector<Known> known_;
};

}  // namespace engine
