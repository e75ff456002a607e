// skeleton-check FILE.json... [--copy-to DIR]: validates skeleton files (bones, parents,
// slots, keys, curves, events) and prints one line per problem. With --copy-to, files that
// pass are copied into DIR. Exits 1 when any file has a problem.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonJson.h"

int main(int argc, char** argv) {
  std::vector<std::string> files;
  std::string copyTo;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--copy-to" && i + 1 < argc)
      copyTo = argv[++i];
    else
      files.push_back(arg);
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: skeleton-check FILE.json... [--copy-to DIR]\n");
    return 2;
  }
  int failed = 0;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read\n", path.c_str());
      ++failed;
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto result = engine::ReadSkeleton(text.str());
    for (const auto& e : result.errors) std::fprintf(stderr, "%s: %s\n", path.c_str(), e.c_str());
    if (!result.data) {
      ++failed;
      continue;
    }
    if (!copyTo.empty()) {
      std::error_code error;
      std::filesystem::create_directories(copyTo, error);
      const auto target = std::filesystem::path(copyTo) / std::filesystem::path(path).filename();
      std::filesystem::copy_file(path, target, std::filesystem::copy_options::overwrite_existing,
                                 error);
      if (error) {
        std::fprintf(stderr, "%s: cannot copy to %s\n", path.c_str(), target.c_str());
        ++failed;
      }
    }
  }
  return failed ? 1 : 0;
}
