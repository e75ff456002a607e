#include "engine/core/Trace.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace engine {

Trace::~Trace() { Close(); }

bool Trace::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void Trace::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void Trace::Event(std::string_view event, std::initializer_list<Field> fields) {
  if (!file_) return;
  nlohmann::ordered_json line;
  line["frame"] = time_.frameCount;
  line["t"] = time_.realtimeSinceStartup;
  line["event"] = event;
  // A named field, not a structured binding: clang before 16 cannot capture those.
  for (const auto& field : fields)
    std::visit([&](const auto& v) { line[std::string(field.first)] = v; }, field.second);
  // Messages may hold broken UTF-8 from outside; replace rather than lose the line.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::fputs(text.c_str(), file_);
  std::fputc('\n', file_);
  // A crash must not take the last lines with it.
  std::fflush(file_);
}

}  // namespace engine
