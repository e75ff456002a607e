#include "engine/content/BundleCache.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/content/FileBytes.h"
#include "engine/core/Runtime.h"
#include "engine/net/Http.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The location is hashed into the file name: whatever a server sends, it never becomes a path.
std::string KeyOf(const std::string& location) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : location) h = (h ^ c) * 1099511628211ull;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace

const std::string& BundleFetch::error() const {
  static const std::string kNoFetch = "no fetch";
  return state_ ? state_->error : kNoFetch;
}

BundleCache::BundleCache(Runtime& runtime, Bundles& bundles, fs::path folder, std::uint64_t maxBytes)
    : runtime_(runtime), bundles_(bundles), folder_(std::move(folder)), maxBytes_(maxBytes) {}

BundleCache::~BundleCache() { *alive_ = false; }

fs::path BundleCache::PathFor(const std::string& location, std::uint32_t version) const {
  return folder_ / (KeyOf(location) + "-v" + std::to_string(version) + std::string(kBundleExtension));
}

bool BundleCache::IsCached(const std::string& location, std::uint32_t version) const {
  std::error_code ec;
  return fs::is_regular_file(PathFor(location, version), ec);
}

BundleFetch BundleCache::Load(const std::string& location, std::uint32_t version) {
  auto state = std::make_shared<BundleFetch::State>();
  BundleFetch fetch(state);
  auto finish = [this, state](std::string error) {
    state->done = true;
    state->error = std::move(error);
    if (!state->error.empty()) runtime_.log.Error(state->error);
  };
  const std::string name = BundleNameFromLocation(location);
  if (bundles_.Find(name)) {
    finish("Bundle " + location + ": a bundle named \"" + name + "\" is already loaded");
    return fetch;
  }
  const fs::path cached = PathFor(location, version);
  std::error_code ec;
  if (fs::is_regular_file(cached, ec)) {
    state->bundle = bundles_.LoadFromFile(cached.string(), name);
    if (state->bundle) {
      state->fromCache = true;
      fs::last_write_time(cached, fs::file_time_type::clock::now(), ec);  // recently used
      finish("");
      return fetch;
    }
    // A damaged copy is dropped and fetched again.
    fs::remove(cached, ec);
  }
  if (auto* http = runtime_.Get<HttpClient>()) {
    HttpRequest request = http->Get(location, HttpOptions{});
    std::weak_ptr<bool> alive = alive_;
    request.OnDone([this, alive, state, location, version, finish](const HttpRequest& r) {
      if (alive.expired()) return;
      if (!r.ok()) return finish("Bundle " + location + ": " + std::string(r.error()));
      Store(location, version, std::string(r.text()), *state);
      finish(state->error);
    });
    return fetch;
  }
  auto path = LocalPathOf(location);
  if (!path) {
    finish("Bundle " + location + ": no HTTP client to fetch it with");
    return fetch;
  }
  std::string why;
  auto bytes = ReadFileBytes(*path, Bundle::kMaxFileBytes, &why);
  if (!bytes) {
    finish("Bundle " + location + ": " + why);
    return fetch;
  }
  Store(location, version, *bytes, *state);
  finish(state->error);
  return fetch;
}

void BundleCache::Store(const std::string& location, std::uint32_t version,
                        const std::string& bytes, BundleFetch::State& state) {
  // Checked before it is kept: a broken download never poisons the cache.
  std::string error;
  if (!Bundle::FromBytes(bytes, location, &error)) {
    state.error = error;
    return;
  }
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path target = PathFor(location, version);
  // Older versions of this location are of no more use.
  const std::string prefix = KeyOf(location) + "-v";
  for (auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && entry.path() != target) fs::remove(entry.path(), ec);
  }
  std::string why;
  if (!WriteFileAtomically(target.string(), bytes, &why)) {
    runtime_.log.Warning("Bundle cache: cannot keep " + location + ": " + why);
    state.bundle = bundles_.LoadFromBytes(bytes, location, BundleNameFromLocation(location));
  } else {
    Trim(target);
    state.bundle = bundles_.LoadFromFile(target.string(), BundleNameFromLocation(location));
  }
  if (!state.bundle) state.error = "Bundle " + location + ": cannot be loaded";
}

void BundleCache::Trim(const fs::path& keep) {
  struct Copy {
    fs::path path;
    fs::file_time_type time;
    std::uint64_t size;
  };
  std::vector<Copy> copies;
  std::uint64_t total = 0;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder_, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    Copy c{entry.path(), entry.last_write_time(ec), entry.file_size(ec)};
    total += c.size;
    copies.push_back(std::move(c));
  }
  std::sort(copies.begin(), copies.end(), [](auto& a, auto& b) { return a.time < b.time; });
  for (auto& c : copies) {
    if (total <= maxBytes_) break;
    if (c.path == keep) continue;
    if (fs::remove(c.path, ec)) total -= c.size;
  }
}

bool BundleCache::Clear() {
  std::error_code ec;
  bool ok = true;
  if (!fs::exists(folder_, ec)) return true;
  for (auto& entry : fs::directory_iterator(folder_, ec))
    if (!fs::remove(entry.path(), ec)) ok = false;
  return ok && !ec;
}

std::uint64_t BundleCache::bytesOnDisk() const {
  std::uint64_t total = 0;
  std::error_code ec;
  if (!fs::exists(folder_, ec)) return 0;
  for (auto& entry : fs::directory_iterator(folder_, ec))
    if (entry.is_regular_file(ec)) total += entry.file_size(ec);
  return total;
}

}  // namespace engine
