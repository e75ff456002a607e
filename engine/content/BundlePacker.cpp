/*
 * Gathers what a scene or template needs into one bundle by following the names in its JSON.
 * PackBundle loads the root file into a Planner, whose AddJson stores the bytes and scans the
 * parsed document; names found there lead back into AddJson, so the walk is recursive. The
 * planner's entry map is both the output and the record of what was already visited. The bundle is
 * written only after the walk ends without an error.
 */
#include "engine/content/BundlePacker.h"

#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleWriter.h"
#include "engine/content/FileBytes.h"
#include "engine/scene/JsonParse.h"

namespace engine {

using nlohmann::json;

namespace {

// Limit passed for each file read, not for their sum; it equals Bundle::kMaxEntryBytes (64 MiB).
constexpr std::size_t kMaxInput = 64u << 20;

// Keeps a reference to the request, which must outlive it.
class Planner {
 public:
  Planner(const PackRequest& r) : request_(r) {}

  bool AddJson(const std::string& entry, const std::string& path) {
    std::string why;
    auto bytes = ReadFileBytes(path, kMaxInput, &why);
    if (!bytes) return Fail(path + ": " + why);
    std::optional<json> parsed = ParseJson(*bytes, &why);
    if (!parsed) return Fail(path + ": " + why);
    json doc = std::move(*parsed);
    // Stored before the scan: when template A names B and B names A again, the second visit finds
    // A here and the recursion ends.
    entries_[entry] = std::move(*bytes);
    inputs_.push_back(path);
    Scan(doc);
    return error_.empty();
  }

  const std::string& error() const { return error_; }
  std::map<std::string, std::string>& entries() { return entries_; }
  const std::vector<std::string>& inputs() const { return inputs_; }

 private:
  bool Fail(const std::string& why) {
    // The first reason is kept, since scanning goes on after a failure and may fail again.
    if (error_.empty()) error_ = why;
    return false;
  }

  void Scan(const json& v) {
    if (v.is_object()) {
      for (auto& [key, value] : v.items()) {
        // A string under this key is a firm reference, so a missing file fails the pack; other
        // strings are only tried as names.
        if (key == "template" && value.is_string())
          AddTemplate(value.get<std::string>());
        else
          Scan(value);
      }
    } else if (v.is_array()) {
      for (auto& e : v) Scan(e);
    } else if (v.is_string()) {
      NameMaybe(v.get<std::string>());
    }
  }

  void AddTemplate(const std::string& name) {
    if (!IsSafeRelativeName(name)) return (void)Fail("unsafe template name \"" + name + "\"");
    const std::string entry = name + ".json";
    if (entries_.count(entry)) return;
    const std::string path = request_.resourcesDir + "/" + entry;
    if (!std::filesystem::is_regular_file(path)) return (void)Fail("no template " + path);
    AddJson(entry, path);
  }

  void AddFile(const std::string& entry) {
    if (entries_.count(entry) || !IsSafeRelativeName(entry)) return;
    const std::string path = request_.resourcesDir + "/" + entry;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    // JSON goes through AddJson so that the names inside it are followed too; a parse error there
    // fails the pack.
    if (entry.ends_with(".json")) {
      AddJson(entry, path);
      return;
    }
    if (auto bytes = ReadFileBytes(path, kMaxInput)) {
      entries_[entry] = std::move(*bytes);
      inputs_.push_back(path);
    }
  }

  // A string that may name a resource; names of nothing are simply text.
  void NameMaybe(const std::string& s) {
    // Filters out text before about ten file lookups are spent on it.
    if (s.empty() || s.size() > 200 || !IsSafeRelativeName(s)) return;
    for (const char* ext : {".json", ".png", ".jpg", ".wav", ".ogg"}) AddFile(s + ext);
    for (const char* ext : {".wav", ".ogg"}) AddFile("Audios/" + s + ext);
    AddFile("Skeletons/" + s + ".json");
    if (auto slash = s.find('/'); slash != std::string::npos) {
      // Only the part before the first slash names the atlas: "e01/ground" tries Atlases/e01.png
      // and Atlases/e01.json.
      const std::string atlas = s.substr(0, slash);
      AddFile("Atlases/" + atlas + ".png");
      AddFile("Atlases/" + atlas + ".json");
    }
  }

  const PackRequest& request_;
  std::map<std::string, std::string> entries_;
  std::vector<std::string> inputs_;
  std::string error_;
};

}  // namespace

std::string BundleNameOf(const std::string& item) {
  if (item.rfind("scene:", 0) == 0) return item.substr(6);
  auto slash = item.rfind('/');
  return slash == std::string::npos ? item : item.substr(slash + 1);
}

PackResult PackBundle(const PackRequest& request) {
  PackResult result;
  Planner planner(request);
  const bool scene = request.item.rfind("scene:", 0) == 0;
  const std::string name = scene ? request.item.substr(6) : request.item;
  if (!IsSafeRelativeName(name)) {
    result.error = "unsafe item name \"" + request.item + "\"";
    return result;
  }
  if (scene)
    planner.AddJson("scenes/" + name + ".json", request.scenesDir + "/" + name + ".json");
  else
    planner.AddJson(name + ".json", request.resourcesDir + "/" + name + ".json");
  if (!planner.error().empty()) {
    result.error = planner.error();
    return result;
  }
  std::error_code ec;
  std::filesystem::create_directories(request.outDir, ec);
  result.outputPath =
      request.outDir + "/" + BundleNameOf(request.item) + std::string(kBundleExtension);
  // The map is ordered, so entries are listed by name, while inputs keep the order of reading.
  for (auto& [entry, bytes] : planner.entries()) result.entries.push_back(entry);
  result.inputs = planner.inputs();
  if (!WriteBundleFile(result.outputPath, planner.entries(), &result.error)) return result;
  result.ok = true;
  return result;
}

}  // namespace engine
