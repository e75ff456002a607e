#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"

namespace engine {

class Log;

/// A reference field read from a file, waiting until every object it could point at exists.
struct PendingRef {
  RefField field;
  nlohmann::json value;
  std::string where;  // "file: object path: Type.field" for the warning
  std::size_t scope;  // which root set the path is relative to (the builder's numbering)
};

/// Where a field problem is reported and where reference fields are parked.
struct FieldReadContext {
  Log* log = nullptr;
  std::vector<PendingRef>* refs = nullptr;
  std::size_t scope = 0;
  /// Problems seen; a checker counts them.
  int* problems = nullptr;

  void Warn(const std::string& message) const;
};

/// Loads the fields of one component (or struct) from a JSON object. Keys the component does
/// not name, and values of the wrong type, are warned about and leave the field as it was.
class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(const nlohmann::json& object, const FieldReadContext& context, std::string where);

  void Field(const char* name, FieldRef field) override;
  /// Warns about every key no Field call named, except those in `ignored`.
  void WarnUnknown(std::initializer_list<const char*> ignored);

 private:
  void Read(const nlohmann::json& value, FieldRef field, const std::string& where);

  const nlohmann::json& object_;
  FieldReadContext context_;
  std::string where_;
  std::vector<std::string> seen_;
};

/// Writes a reference as JSON (a path, an index into a copy, or null).
using RefWriter = std::function<nlohmann::json(RefTarget target)>;

/// Writes the fields of one component (or struct) into a JSON object.
class JsonFieldWriter final : public FieldVisitor {
 public:
  JsonFieldWriter(nlohmann::json& out, const RefWriter& refs) : out_(out), refs_(refs) {}

  void Field(const char* name, FieldRef field) override;

  static nlohmann::json Write(FieldRef field, const RefWriter& refs);

 private:
  nlohmann::json& out_;
  const RefWriter& refs_;
};

/// Reads the plain values of a hand-written file that is not a scene (a skeleton, an animator, a
/// sound recipe): each problem becomes one "where: what" line in `errors`, and the value asked
/// for falls back. Every reader of such files goes through this one.
class JsonReader {
 public:
  explicit JsonReader(std::vector<std::string>& errors) : errors_(errors) {}

  void Error(const std::string& where, const std::string& what);

  /// The number at `key`; `fallback` when it is missing or not a number (an error).
  float Number(const nlohmann::json& o, const char* key, float fallback, const std::string& where);
  /// Also an error, falling back, outside lo..hi.
  float Number(const nlohmann::json& o, const char* key, float fallback, const std::string& where,
               float lo, float hi);
  int Integer(const nlohmann::json& o, const char* key, int fallback, const std::string& where);
  /// Missing or null: empty.
  std::string Text(const nlohmann::json& o, const char* key, const std::string& where);

 private:
  std::vector<std::string>& errors_;
};

/// "#rrggbbaa", the way content writes colours.
std::string ColorToHex(Color c);

}  // namespace engine
