// content-check: every scene, template, touch script, animator and bundle line checked against
// the registry and the built data, without running anything. Exit 1 on any error.
//
//   content-check --content content --data build/data               the whole content folder
//   content-check --content content --data build/data FILE.json ... those files alone

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/content-check/Checker.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: content-check [--content DIR] [--data DIR] [FILE...]\n"
               "  --content DIR  the content sources (default: content)\n"
               "  --data DIR     the data the build made from them (default: build/data)\n"
               "  FILE           a scene, template, touch script, animator or bundles.txt to\n"
               "                 check alone (default: everything under --content)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  contentcheck::Options options;
  options.paths.content = "content";
  options.paths.data = "build/data";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--content" || arg == "--data") && i + 1 < argc) {
      (arg == "--content" ? options.paths.content : options.paths.data) = argv[++i];
    } else if (arg == "--help" || arg == "-h" || (!arg.empty() && arg[0] == '-')) {
      return Usage();
    } else {
      options.files.push_back(arg);
    }
  }
  namespace fs = std::filesystem;
  if (!fs::is_directory(options.paths.content) || !fs::is_directory(options.paths.data)) {
    std::fprintf(stderr, "content-check: %s or %s is not a folder\n", options.paths.content.c_str(),
                 options.paths.data.c_str());
    return 2;
  }
  // Files are named from the folder above content/ (the source tree), as authors know them.
  std::error_code ec;
  options.paths.labelBase = fs::weakly_canonical(options.paths.content, ec).parent_path().string();
  try {
    const contentcheck::Report report = contentcheck::Check(options);
    report.Print(stdout);
    return report.errors().empty() ? 0 : 1;
  } catch (const std::exception& e) {
    // Never a silent pass: a checker that could not finish fails the build.
    std::fprintf(stderr, "content-check: stopped: %s\n", e.what());
    return 2;
  }
}
