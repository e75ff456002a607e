// bundle-pack: packs scenes and templates with the assets they use into bundle files.
//
//   bundle-pack --resources DIR --scenes DIR --out DIR [--depfile FILE] ITEM...
//
// ITEM is "scene:NAME" (DIR/NAME.json of --scenes) or a template path ("Prefabs/Coconut").
// Output is reproducible: the same inputs give byte-identical bundles.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/BundlePacker.h"

int main(int argc, char** argv) {
  engine::PackRequest base;
  std::vector<std::string> items;
  std::string depfile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "--resources")
      ok = value(base.resourcesDir);
    else if (arg == "--scenes")
      ok = value(base.scenesDir);
    else if (arg == "--out")
      ok = value(base.outDir);
    else if (arg == "--depfile")
      ok = value(depfile);
    else if (arg.rfind("--", 0) == 0)
      ok = false;
    else
      items.push_back(arg);
    if (!ok) {
      std::fprintf(stderr, "bundle-pack: bad option %s\n", arg.c_str());
      return 2;
    }
  }
  if (base.outDir.empty() || items.empty()) {
    std::fprintf(stderr, "usage: bundle-pack --resources DIR --scenes DIR --out DIR ITEM...\n");
    return 2;
  }
  int failures = 0;
  std::string deps;
  for (auto& item : items) {
    engine::PackRequest request = base;
    request.item = item;
    engine::PackResult result = engine::PackBundle(request);
    if (!result.ok) {
      std::fprintf(stderr, "bundle-pack: %s: %s\n", item.c_str(), result.error.c_str());
      ++failures;
      continue;
    }
    std::printf("bundle-pack: %s (%zu entries)\n", result.outputPath.c_str(),
                result.entries.size());
    deps += result.outputPath + ":";
    for (auto& input : result.inputs) deps += " " + input;
    deps += "\n";
  }
  if (!depfile.empty() && !failures) std::ofstream(depfile) << deps;
  return failures ? 1 : 0;
}
