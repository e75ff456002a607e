/*
 * Moves component fields between memory and JSON through the type-erased FieldRef. On reading, a
 * component's Fields calls JsonFieldReader::Field, which looks the key up and passes the value to
 * Read; Read recurses for lists and structs, and a value of the wrong kind becomes a warning that
 * leaves the field alone. WarnUnknown relies on the names gathered by those Field calls, so it has
 * to run after them. JsonFieldWriter mirrors this path, building JSON values instead. JsonReader
 * is separate: it fetches plain values by key and collects errors in the caller's list.
 */
#include "engine/scene/JsonFields.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// Both integer kinds of the library, signed and unsigned, end in the default branch, so 3 reads as
// "an integer" and 3.0 as "a number".
const char* KindOf(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::number_float: return "a number";
    default: return "an integer";
  }
}

bool NumbersOnly(const json& v, std::size_t minCount, std::size_t maxCount) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  for (auto& e : v)
    if (!e.is_number()) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes pairs of digits from index 1 on, so "#ff8000" gives 255, 128 and 0, stored as 1, about
// 0.502 and 0; alpha has no pair and keeps its 1. `out` is written only once the whole text has
// parsed.
bool ParseHexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, c = 0; i + 1 < s.size(); i += 2, ++c) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

void FieldReadContext::Warn(const std::string& message) const {
  if (problems) ++*problems;
  if (log) log->Warning(message);
}

// Only a reference to `object` is kept, so the JSON must outlive the reader. The context is
// copied, but its pointers still lead to the same log, counter and list of parked references.
JsonFieldReader::JsonFieldReader(const json& object, const FieldReadContext& context,
                                 std::string where)
    : object_(object), context_(context), where_(std::move(where)) {}

void JsonFieldReader::Field(const char* name, FieldRef field) {
  // Noted before the lookup, which makes this the list of names the component knows rather than of
  // keys found.
  seen_.emplace_back(name);
  if (!object_.is_object()) return;
  auto it = object_.find(name);
  if (it == object_.end()) return;
  Read(*it, field, where_ + "." + name);
}

void JsonFieldReader::WarnUnknown(std::initializer_list<const char*> ignored) {
  if (!object_.is_object()) return;
  for (auto& [key, value] : object_.items()) {
    bool known = false;
    for (auto& s : seen_) known = known || s == key;
    for (const char* s : ignored) known = known || key == s;
    if (!known) context_.Warn(where_ + ": unknown field \"" + key + "\"");
  }
}

void JsonFieldReader::Read(const json& v, FieldRef field, const std::string& where) {
  auto wrong = [&](const char* expected) {
    context_.Warn(where + ": expects " + expected + ", got " + KindOf(v));
  };
  std::visit(
      [&](auto&& target) {
        using T = std::decay_t<decltype(target)>;
        if constexpr (std::is_same_v<T, bool*>) {
          if (v.is_boolean())
            *target = v.get<bool>();
          else
            wrong("a boolean");
        } else if constexpr (std::is_same_v<T, int*> || std::is_same_v<T, std::int64_t*>) {
          using I = std::remove_pointer_t<T>;
          if (v.is_number_integer()) {
            auto n = v.get<std::int64_t>();
            // Above the int64 maximum `n` has already wrapped (18446744073709551615 would read as
            // -1), so the unsigned value is tested before `n` is used.
            if (v.is_number_unsigned() &&
                v.get<std::uint64_t>() >
                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
              wrong("an integer in range");
            else if (n < std::numeric_limits<I>::min() || n > std::numeric_limits<I>::max())
              wrong("an integer in range");
            else
              *target = static_cast<I>(n);
          } else if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>() &&
                     std::fabs(v.get<double>()) < 9e15) {
            // 3.0 from a hand-edited file is still three.
            auto n = static_cast<std::int64_t>(v.get<double>());
            // The 9e15 bound above stays below 2^53, where doubles still hold whole numbers
            // exactly, and keeps the cast to int64 defined. The target's own range is tested here,
            // so 3e9 is refused for an int.
            if (n < std::numeric_limits<I>::min() || n > std::numeric_limits<I>::max())
              wrong("an integer in range");
            else
              *target = static_cast<I>(n);
          } else {
            wrong("an integer");
          }
        } else if constexpr (std::is_same_v<T, float*> || std::is_same_v<T, double*>) {
          if (v.is_number())
            *target = static_cast<std::remove_pointer_t<T>>(v.get<double>());
          else
            wrong("a number");
        } else if constexpr (std::is_same_v<T, std::string*>) {
          if (v.is_string())
            *target = v.get<std::string>();
          else
            wrong("a string");
        } else if constexpr (std::is_same_v<T, Vec2*>) {
          if (NumbersOnly(v, 2, 2))
            *target = {v[0].get<float>(), v[1].get<float>()};
          else
            wrong("[x, y]");
        } else if constexpr (std::is_same_v<T, Vec3*>) {
          if (NumbersOnly(v, 2, 3))
            *target = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0};
          else
            wrong("[x, y] or [x, y, z]");
        } else if constexpr (std::is_same_v<T, Color*>) {
          Color c;
          // A text that is no valid hex colour also fails NumbersOnly, not being a list, and so
          // ends in the warning. List channels are taken as they are, with no 0..1 limit, and a
          // missing alpha means 1.
          if (v.is_string() && ParseHexColor(v.get<std::string>(), c))
            *target = c;
          else if (NumbersOnly(v, 3, 4))
            *target = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                       v.size() > 3 ? v[3].get<float>() : 1.0f};
          else
            wrong("\"#rrggbbaa\" or [r, g, b, a]");
        } else if constexpr (std::is_same_v<T, EnumField>) {
          if (v.is_string()) {
            const auto name = v.get<std::string>();
            for (auto& e : target.names)
              if (name == e.name) return target.set(target.target, e.value);
            context_.Warn(where + ": no value named \"" + name + "\"");
          } else if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            for (auto& e : target.names)
              if (n == e.value) return target.set(target.target, e.value);
            context_.Warn(where + ": no value numbered " + std::to_string(n));
          } else {
            wrong("a value name");
          }
        } else if constexpr (std::is_same_v<T, RefField>) {
          if (v.is_null()) {
            target.clear(target.target);
          } else if (v.is_object() && context_.refs) {
            // The object may not exist yet, so the path is parked with its scope instead of
            // resolved here. The parked entry holds a raw pointer to the ref: the component, and a
            // list the ref sits in, must not move before it is resolved. Without a list to park
            // in, the field keeps its value.
            context_.refs->push_back({target, v, where, context_.scope});
          } else if (!v.is_object()) {
            wrong("{\"ref\": \"path\"}");
          }
        } else if constexpr (std::is_same_v<T, ListField>) {
          if (!v.is_array()) return wrong("a list");
          // Resizing comes first because elements are read in place. Entries that survive it keep
          // their old value when the JSON is wrong: [1, "x", 3] read into {7, 8, 9, 10} gives {1,
          // 8, 3} and one warning.
          target.resize(target.target, v.size());
          for (std::size_t i = 0; i < v.size(); ++i)
            Read(v[i], target.element(target.target, i), where + "[" + std::to_string(i) + "]");
        } else if constexpr (std::is_same_v<T, StructField>) {
          if (!v.is_object()) return wrong("an object");
          // The nested reader has its own list of seen names, so unknown keys inside the struct
          // are checked here, right after its fields have been visited.
          JsonFieldReader inner(v, context_, where);
          target.fields(target.target, inner);
          inner.WarnUnknown({});
        }
      },
      field.value);
}

std::string ColorToHex(Color c) {
  // Clamping keeps a channel within two hex digits, and lround picks the nearest byte: 0.5 becomes
  // 127.5, then 128, written as 80.
  auto byte = [](float f) {
    return static_cast<unsigned>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
  };
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

void JsonFieldWriter::Field(const char* name, FieldRef field) { out_[name] = Write(field, refs_); }

json JsonFieldWriter::Write(FieldRef field, const RefWriter& refs) {
  return std::visit(
      [&](auto&& target) -> json {
        using T = std::decay_t<decltype(target)>;
        if constexpr (std::is_same_v<T, Vec2*>) {
          return json::array({target->x, target->y});
        } else if constexpr (std::is_same_v<T, Vec3*>) {
          return json::array({target->x, target->y, target->z});
        } else if constexpr (std::is_same_v<T, Color*>) {
          return ColorToHex(*target);
        } else if constexpr (std::is_same_v<T, EnumField>) {
          const auto n = target.get(target.target);
          for (auto& e : target.names)
            if (e.value == n) return e.name;
          return n;
        } else if constexpr (std::is_same_v<T, RefField>) {
          const RefTarget to = target.get(target.target);
          // `refs` is called only with an object present, so a RefWriter may dereference it
          // unchecked.
          if (!to.object) return nullptr;
          return refs ? refs(to) : json(nullptr);
        } else if constexpr (std::is_same_v<T, ListField>) {
          json list = json::array();
          const std::size_t n = target.size(target.target);
          for (std::size_t i = 0; i < n; ++i)
            list.push_back(Write(target.element(target.target, i), refs));
          return list;
        } else if constexpr (std::is_same_v<T, StructField>) {
          json object = json::object();
          JsonFieldWriter inner(object, refs);
          target.fields(target.target, inner);
          return object;
        } else {
          return *target;
        }
      },
      field.value);
}

// ---- JsonReader ------------------------------------------------------------------------

void JsonReader::Error(const std::string& where, const std::string& what) {
  errors_.push_back(where + ": " + what);
}

float JsonReader::Number(const json& o, const char* key, float fallback, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_number()) {
    Error(where, Format("\"{0}\" must be a number", key));
    return fallback;
  }
  return it->get<float>();
}

float JsonReader::Number(const json& o, const char* key, float fallback, const std::string& where,
                         float lo, float hi) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  const float v = Number(o, key, fallback, where);
  // The first call has already reported a value that is no number. Returning here spares the
  // fallback from the range test, so a fallback of -1 with limits 0..1 comes back without a second
  // error.
  if (!it->is_number()) return v;
  if (v < lo || v > hi) {
    Error(where, Format("\"{0}\" must lie in {1}..{2}", key, lo, hi));
    return fallback;
  }
  return v;
}

int JsonReader::Integer(const json& o, const char* key, int fallback, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  // Stricter than the field reader: 3.0 counts as a float here and is an error.
  if (!it->is_number_integer()) {
    Error(where, Format("\"{0}\" must be a whole number", key));
    return fallback;
  }
  return it->get<int>();
}

std::string JsonReader::Text(const json& o, const char* key, const std::string& where) {
  auto it = o.find(key);
  // A null counts as missing here, while Number and Integer report it as an error.
  if (it == o.end() || it->is_null()) return {};
  if (!it->is_string()) {
    Error(where, Format("\"{0}\" must be a string", key));
    return {};
  }
  return it->get<std::string>();
}

}  // namespace engine
