#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace contentcheck {

/// Every field of one component as the registry hands it over, by name.
class FieldCollector final : public engine::FieldVisitor {
 public:
  void Field(const char* name, engine::FieldRef field) override {
    fields.emplace_back(name, field);
  }
  const engine::FieldRef* Find(std::string_view name) const {
    for (auto& [n, f] : fields)
      if (n == name) return &f;
    return nullptr;
  }
  std::vector<std::pair<std::string, engine::FieldRef>> fields;
};

}  // namespace contentcheck
