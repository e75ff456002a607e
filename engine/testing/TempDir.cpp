#include "engine/testing/TempDir.h"

#include <stdlib.h>

#include <string>
#include <vector>

namespace engine::testing {

TempDir::TempDir(const std::string& tag) {
  // mkdtemp picks a name no other folder has, across test processes running side by side.
  std::string pattern = (std::filesystem::temp_directory_path() / ("rex-" + tag + "-XXXXXX"));
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data())) {
    path = name.data();
  } else {
    path = pattern;
    std::filesystem::create_directories(path);
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

}  // namespace engine::testing
