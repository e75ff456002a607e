/*
 * Joins the parts of a finding into one line, drops repeats as they arrive and prints errors ahead
 * of warnings.
 */
#include "tools/content-check/Report.h"

namespace contentcheck {

std::string Report::Line(const std::string& file, const std::string& path, const std::string& field,
                         const std::string& what) {
  // Empty parts vanish together with their separator: file "a.json", no path and field "tag" give
  // "a.json: tag: " and then the text.
  std::string line = file;
  for (const std::string* part : {&path, &field})
    if (!part->empty()) line += ": " + *part;
  return line + ": " + what;
}

void Report::Error(std::string line) {
  // A template's fault shows once per instance; the author needs it once.
  if (seen_.insert("E" + line).second) errors_.push_back(std::move(line));
}

void Report::Warning(std::string line) {
  // Both kinds share seen_; the prefix lets one text stand once as an error and once as a warning.
  if (seen_.insert("W" + line).second) warnings_.push_back(std::move(line));
}

void Report::Print(std::FILE* out) const {
  for (const std::string& e : errors_) std::fprintf(out, "error: %s\n", e.c_str());
  std::fprintf(out, "%zu error%s\n", errors_.size(), errors_.size() == 1 ? "" : "s");
  std::fprintf(out, "%zu warning%s%s\n", warnings_.size(), warnings_.size() == 1 ? "" : "s",
               warnings_.empty() ? "" : ":");
  for (const std::string& w : warnings_) std::fprintf(out, "  warning: %s\n", w.c_str());
}

}  // namespace contentcheck
