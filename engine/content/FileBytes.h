#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// A whole file's bytes; nothing when it cannot be read or is larger than `maxBytes` (`error`
/// then says which).
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes,
                                         std::string* error = nullptr);

/// Writes through a temporary file and a rename, so a crash never leaves half a file.
bool WriteFileAtomically(const std::string& path, const std::string& bytes,
                         std::string* error = nullptr);

}  // namespace engine
