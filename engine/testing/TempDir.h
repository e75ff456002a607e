#pragma once

#include <filesystem>
#include <string>

namespace engine::testing {

/// A fresh folder under the system's temporary folder, unique to this process and object, and
/// removed with everything in it when the object goes.
struct TempDir {
  explicit TempDir(const std::string& tag = "run");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  /// A path inside the folder.
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

  std::filesystem::path path;
};

}  // namespace engine::testing
