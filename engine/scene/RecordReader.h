#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

namespace engine {

/// Bounds on a record read from text that came from outside (a server's answer).
struct RecordLimits {
  /// Entries of any one list.
  std::size_t maxListLength = 256;
  /// Bytes of any one text value.
  std::size_t maxTextBytes = 4096;
  /// Records and lists nested in one another.
  int maxDepth = 8;
};

/// Reads a JSON object into a record by its field names (its `Fields(FieldVisitor&)`), strictly:
/// any value of the wrong type, an integer out of its range, a list or text over its limit, or
/// text that is not one JSON object refuses the whole record, with the first problem in
/// `error` ("ADItemMessages[3].AppID: expected an integer"). Keys the record does not name are
/// skipped; a missing key or null leaves its field as it was. A refused record may be partly
/// filled: read into a fresh one and keep it only when this returns true.
bool ReadRecord(std::string_view text, FieldRef record, const RecordLimits& limits,
                std::string* error = nullptr);

template <class T>
bool ReadRecord(std::string_view text, T& record, const RecordLimits& limits = {},
                std::string* error = nullptr) {
  return ReadRecord(text, MakeFieldRef(record), limits, error);
}

}  // namespace engine
