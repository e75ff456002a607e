#pragma once

// The key and curve format shared by the skeleton and animator file readers (internal to
// engine/anim), read through the engine's one JsonReader.

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Format.h"
#include "engine/scene/JsonFields.h"

namespace engine::anim_json {

using Json = nlohmann::json;

/// A key's "curve": linear (also when missing), "stepped" or bezier [cx1, cy1, cx2, cy2].
inline Curve ReadCurve(JsonReader& r, const Json& key, const std::string& where) {
  Curve c;
  auto it = key.find("curve");
  if (it == key.end() || it->is_null()) return c;
  if (it->is_string()) {
    const auto name = it->get<std::string>();
    if (name == "linear") return c;
    if (name == "stepped") {
      c.kind = CurveKind::Stepped;
      return c;
    }
    r.Error(where, Format("unknown curve \"{0}\" (linear, stepped or [cx1, cy1, cx2, cy2])", name));
    return c;
  }
  if (it->is_array() && it->size() == 4 &&
      std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); })) {
    c.kind = CurveKind::Bezier;
    c.cx1 = (*it)[0].get<float>();
    c.cy1 = (*it)[1].get<float>();
    c.cx2 = (*it)[2].get<float>();
    c.cy2 = (*it)[3].get<float>();
    if (c.cx1 < 0 || c.cx1 > 1 || c.cx2 < 0 || c.cx2 > 1)
      r.Error(where, "a bezier curve's x values must lie in 0..1");
    return c;
  }
  r.Error(where, "\"curve\" must be \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
  return c;
}

template <class Key>
void CheckKeyTimes(JsonReader& r, const std::vector<Key>& keys, const std::string& where) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].time < 0) r.Error(where, "a key has a negative time");
    if (i > 0 && keys[i].time <= keys[i - 1].time)
      r.Error(where, Format("key {0} is not later than the key before it", i));
  }
}

/// A list of keys in time order: each key's time and curve are read here, its values by
/// `values(key, object)`.
template <class Key, class Values>
std::vector<Key> ReadKeys(JsonReader& r, const Json& list, const std::string& where,
                          Values values) {
  std::vector<Key> keys;
  if (!list.is_array()) {
    r.Error(where, "keys must be a list");
    return keys;
  }
  for (const Json& k : list) {
    if (!k.is_object()) {
      r.Error(where, "a key must be an object");
      continue;
    }
    Key key;
    key.time = r.Number(k, "time", 0, where);
    values(key, k);
    key.curve = ReadCurve(r, k, where);
    keys.push_back(key);
  }
  CheckKeyTimes(r, keys, where);
  return keys;
}

inline std::vector<FloatKey> ReadFloatKeys(JsonReader& r, const Json& list,
                                           const std::string& where) {
  return ReadKeys<FloatKey>(r, list, where, [&](FloatKey& key, const Json& k) {
    key.value = r.Number(k, "value", 0, where);
  });
}

}  // namespace engine::anim_json
