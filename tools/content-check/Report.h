#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace contentcheck {

/// What the checker found: errors (broken content, the build stops) and warnings (content
/// that works but is likely a leftover), one line each, each listed once, in finding order.
class Report {
 public:
  /// "FILE: PATH: FIELD: what", the order every line of the checker keeps.
  static std::string Line(const std::string& file, const std::string& path,
                          const std::string& field, const std::string& what);

  void Error(std::string line);
  void Warning(std::string line);
  void Error(const std::string& file, const std::string& path, const std::string& field,
             const std::string& what) {
    Error(Line(file, path, field, what));
  }
  void Warning(const std::string& file, const std::string& path, const std::string& field,
               const std::string& what) {
    Warning(Line(file, path, field, what));
  }

  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

  /// Errors first, then the warnings apart under their count.
  void Print(std::FILE* out) const;

 private:
  std::vector<std::string> errors_, warnings_;
  std::set<std::string> seen_;
};

}  // namespace contentcheck
