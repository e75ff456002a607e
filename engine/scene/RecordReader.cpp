/*
 * Fills a plain struct from JSON text under strict limits, giving up at the first problem.
 * ReadRecord parses the text, then lets the struct's own Fields call StrictReader::Field, which
 * finds the key and passes its value to Read; lists recurse into Read and nested structs get
 * another StrictReader. They share one error string, and its being non-empty is the signal that
 * stops further reading. Fields stored before a problem keep their new values, so a failed read
 * can leave the record partly filled.
 */
#include "engine/scene/RecordReader.h"

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonParse.h"

namespace engine {

namespace {

using Json = nlohmann::json;

class StrictReader final : public FieldVisitor {
 public:
  StrictReader(const Json& object, const RecordLimits& limits, std::string where, int depth,
               std::string& error)
      : object_(object), limits_(limits), where_(std::move(where)), depth_(depth), error_(error) {}

  void Field(const char* name, FieldRef field) override {
    if (!error_.empty()) return;
    const auto it = object_.find(name);
    // Missing and null both leave the field as it was, and keys the struct does not name are
    // ignored.
    if (it == object_.end() || it->is_null()) return;
    Read(*it, field, where_.empty() ? std::string(name) : where_ + "." + name, depth_);
  }

  // Reads one value into one field; the first problem lands in error_ and stops the rest.
  void Read(const Json& value, FieldRef field, const std::string& where, int depth) {
    auto fail = [&](const std::string& what) {
      if (error_.empty()) error_ = where + ": " + what;
    };
    std::visit(
        [&](auto&& target) {
          using T = std::decay_t<decltype(target)>;
          if constexpr (std::is_same_v<T, bool*>) {
            if (!value.is_boolean()) return fail("expected true or false");
            *target = value.get<bool>();
          } else if constexpr (std::is_same_v<T, int*> || std::is_same_v<T, std::int64_t*>) {
            using I = std::remove_pointer_t<T>;
            if (!value.is_number_integer()) return fail("expected an integer");
            // The parser stores non-negative integers as unsigned, so these are compared unsigned
            // against the maximum: 2147483648 fails for an int. Negative ones take the branch
            // below.
            if (value.is_number_unsigned()) {
              const auto u = value.get<std::uint64_t>();
              if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
                return fail("integer out of range");
              *target = static_cast<I>(u);
            } else {
              const auto i = value.get<std::int64_t>();
              if (i < std::numeric_limits<I>::min() || i > std::numeric_limits<I>::max())
                return fail("integer out of range");
              *target = static_cast<I>(i);
            }
          } else if constexpr (std::is_same_v<T, float*> || std::is_same_v<T, double*>) {
            if (!value.is_number()) return fail("expected a number");
            const double d = value.get<double>();
            // The float limit applies to double fields as well, so 1e39 is refused there too.
            if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
              return fail("number out of range");
            *target = static_cast<std::remove_pointer_t<T>>(d);
          } else if constexpr (std::is_same_v<T, std::string*>) {
            if (!value.is_string()) return fail("expected a text");
            // Read by reference, so an overlong text is measured in bytes before anything is
            // copied.
            const auto& s = value.get_ref<const std::string&>();
            if (s.size() > limits_.maxTextBytes)
              return fail("text longer than " + std::to_string(limits_.maxTextBytes) + " bytes");
            *target = s;
          } else if constexpr (std::is_same_v<T, ListField>) {
            if (!value.is_array()) return fail("expected a list");
            // The record itself is depth 1. With a maxDepth of 3, a list in it has entries at 2, a
            // struct entry has fields at 3, and a list among those is refused, even an empty one.
            if (depth >= limits_.maxDepth) return fail("nested too deep");
            // Checked ahead of the resize, so an overlong list allocates no elements.
            if (value.size() > limits_.maxListLength)
              return fail("more than " + std::to_string(limits_.maxListLength) + " entries");
            target.resize(target.target, value.size());
            for (std::size_t i = 0; i < value.size() && error_.empty(); ++i)
              Read(value[i], target.element(target.target, i),
                   where + "[" + std::to_string(i) + "]", depth + 1);
          } else if constexpr (std::is_same_v<T, StructField>) {
            if (!value.is_object()) return fail("expected an object");
            if (depth >= limits_.maxDepth) return fail("nested too deep");
            StrictReader inner(value, limits_, where, depth + 1, error_);
            target.fields(target.target, inner);
          } else {
            // Vectors, colours, enums and references are content's, not a server's.
            fail("a field of a kind records from outside do not carry");
          }
        },
        field.value);
  }

 private:
  const Json& object_;
  const RecordLimits& limits_;
  std::string where_;
  int depth_;
  std::string& error_;
};

}  // namespace

bool ReadRecord(std::string_view text, FieldRef record, const RecordLimits& limits,
                std::string* error) {
  std::string problem;
  std::optional<Json> json = ParseJson(text, &problem);
  if (!json) {
    if (error) *error = problem;
    return false;
  }
  if (!json->is_object()) {
    if (error) *error = "expected one JSON object";
    return false;
  }
  auto* fields = std::get_if<StructField>(&record.value);
  if (!fields) {
    if (error) *error = "the record is not a struct";
    return false;
  }
  // `problem` is still empty here, as a successful ParseJson leaves it untouched; otherwise the
  // reader would skip the fields. The empty path keeps a leading dot out of messages such as
  // "items[2].count: expected an integer".
  StrictReader reader(*json, limits, "", 1, problem);
  fields->fields(fields->target, reader);
  if (!problem.empty()) {
    if (error) *error = problem;
    return false;
  }
  return true;
}

}  // namespace engine
