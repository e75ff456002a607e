#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

/// Names of an enum's values as content writes them. Specialise it for each enum a component
/// exposes as a field:
///
///   template <> struct engine::EnumNames<Side> {
///     static constexpr std::pair<Side, const char*> kValues[] = {{Side::Left, "Left"}, ...};
///   };
///
/// Files hold the name; the stored number is accepted too.
template <class E>
struct EnumNames;

struct EnumEntry {
  std::int64_t value;
  const char* name;
};

struct FieldRef;

/// What a reference field points at: an object, or a component (with its object).
struct RefTarget {
  Object* object = nullptr;
  Component* component = nullptr;
};

/// An enum field seen as a number plus its table of names.
struct EnumField {
  void* target;
  std::span<const EnumEntry> names;
  std::int64_t (*get)(const void* target);
  void (*set)(void* target, std::int64_t value);
};

/// A Ref<Object> or Ref<T> field. Content writes it as a path of object names from the scene
/// (or template) root; a component reference means the first component of that type there.
struct RefField {
  void* target;
  /// Ref<T> for a component type T, rather than Ref<Object>.
  bool toComponent;
  /// The current target; empty when the ref is.
  RefTarget (*get)(const void* target);
  /// Points the ref at `object` (for component refs: its first component of the type).
  /// False when that object has no such component; the ref is then left empty.
  bool (*setObject)(void* target, Object* object);
  /// Points the ref at exactly this target (clones keep the exact component they pointed at
  /// outside the copy). False when the kind does not fit.
  bool (*setDirect)(void* target, RefTarget to);
  void (*clear)(void* target);
};

/// A std::vector of any field type.
struct ListField {
  void* target;
  std::size_t (*size)(const void* target);
  void (*resize)(void* target, std::size_t size);
  FieldRef (*element)(void* target, std::size_t index);
};

/// A plain struct with its own `void Fields(FieldVisitor&)`, written as a JSON object.
struct StructField {
  void* target;
  void (*fields)(void* target, class FieldVisitor& visitor);
};

/// One field of a component, type-erased so the loaders, writers, cloners and checkers live in
/// one place instead of in every component.
struct FieldRef {
  std::variant<bool*, int*, std::int64_t*, float*, double*, std::string*, Vec2*, Vec3*, Color*,
               EnumField, RefField, ListField, StructField>
      value;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class E>
constexpr auto MakeEnumTable() {
  constexpr auto& values = EnumNames<E>::kValues;
  std::array<EnumEntry, std::size(values)> table{};
  for (std::size_t i = 0; i < std::size(values); ++i)
    table[i] = {static_cast<std::int64_t>(values[i].first), values[i].second};
  return table;
}
template <class E>
inline constexpr auto kEnumTable = MakeEnumTable<E>();

}  // namespace detail

template <class T>
FieldRef MakeFieldRef(T& value);

/// What a component's `Fields` talks to. `v("_Side", m_Side)` hands one field over, JSON name
/// first; the concrete visitor decides whether it is read, written, copied or checked.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
  void operator()(const char* name, T& value) {
    Field(name, MakeFieldRef(value));
  }

  virtual void Field(const char* name, FieldRef field) = 0;
};

template <class T>
FieldRef MakeFieldRef(T& value) {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, int> ||
                std::is_same_v<U, std::int64_t> || std::is_same_v<U, float> ||
                std::is_same_v<U, double> || std::is_same_v<U, std::string> ||
                std::is_same_v<U, Vec2> || std::is_same_v<U, Vec3> || std::is_same_v<U, Color>) {
    return FieldRef{&value};
  } else if constexpr (std::is_enum_v<U>) {
    return FieldRef{EnumField{
        &value, std::span<const EnumEntry>(detail::kEnumTable<U>),
        [](const void* t) { return static_cast<std::int64_t>(*static_cast<const U*>(t)); },
        [](void* t, std::int64_t v) { *static_cast<U*>(t) = static_cast<U>(v); }}};
  } else if constexpr (detail::IsRef<U>::value) {
    using Target = typename detail::IsRef<U>::Target;
    static_assert(std::is_same_v<Target, Object> || std::is_base_of_v<Component, Target>,
                  "a reference field points at an Object or a component");
    return FieldRef{RefField{&value, !std::is_same_v<Target, Object>,
                             [](const void* t) {
                               Target* p = static_cast<const U*>(t)->get();
                               if constexpr (std::is_same_v<Target, Object>) {
                                 return RefTarget{p, nullptr};
                               } else {
                                 return p ? RefTarget{&p->object(), p} : RefTarget{};
                               }
                             },
                             [](void* t, Object* o) {
                               auto& ref = *static_cast<U*>(t);
                               if constexpr (std::is_same_v<Target, Object>) {
                                 ref = Ref<Object>(o);
                                 return o != nullptr;
                               } else {
                                 Target* c = o ? o->GetComponent<Target>() : nullptr;
                                 ref = Ref<Target>(c);
                                 return c != nullptr;
                               }
                             },
                             [](void* t, RefTarget to) {
                               auto& ref = *static_cast<U*>(t);
                               if constexpr (std::is_same_v<Target, Object>) {
                                 ref = Ref<Object>(to.object);
                                 return to.object != nullptr;
                               } else {
                                 auto* c = dynamic_cast<Target*>(to.component);
                                 ref = Ref<Target>(c);
                                 return c != nullptr;
                               }
                             },
                             [](void* t) { *static_cast<U*>(t) = U(); }}};
  } else if constexpr (detail::IsVector<U>::value) {
    return FieldRef{
        ListField{&value, [](const void* t) { return static_cast<const U*>(t)->size(); },
                  [](void* t, std::size_t n) { static_cast<U*>(t)->resize(n); },
                  [](void* t, std::size_t i) { return MakeFieldRef((*static_cast<U*>(t))[i]); }}};
  } else if constexpr (requires(U & u, FieldVisitor & v) { u.Fields(v); }) {
    return FieldRef{
        StructField{&value, [](void* t, FieldVisitor& v) { static_cast<U*>(t)->Fields(v); }}};
  } else {
    static_assert(sizeof(U) == 0, "this type cannot be a content field");
  }
}

}  // namespace engine
