#pragma once

#include <map>
#include <string>

namespace engine {

/// Writes a bundle file from entry name -> bytes. Reproducible: entries in name order, one fixed
/// timestamp and fixed attributes, so the same inputs give the same bytes. Refuses unsafe names.
bool WriteBundleFile(const std::string& path, const std::map<std::string, std::string>& entries,
                     std::string* error);

}  // namespace engine
