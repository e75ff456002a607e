#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Bundles.h"
#include "engine/routine/Routine.h"

namespace engine {

class Runtime;

/// A bundle fetched through the cache. Copies name the same fetch.
///
///   BundleFetch fetch = cache.Load(url, 3);
///   std::shared_ptr<Bundle> bundle = co_await fetch;   // nullptr: see fetch.error()
class BundleFetch {
 public:
  struct State {
    bool done = false;
    std::string error;
    std::shared_ptr<Bundle> bundle;
    bool fromCache = false;
  };

  BundleFetch() = default;
  explicit BundleFetch(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool done() const { return !state_ || state_->done; }
  const State* state() const { return state_.get(); }
  const std::string& error() const;
  std::shared_ptr<Bundle> bundle() const { return state_ ? state_->bundle : nullptr; }
  /// The copy on disk was used; nothing was downloaded.
  bool fromCache() const { return state_ && state_->fromCache; }

  Poll<std::shared_ptr<Bundle>> operator co_await() const {
    auto s = state_;
    return {[s] { return !s || s->done; }, [s] { return s ? s->bundle : nullptr; }};
  }

 private:
  std::shared_ptr<State> state_;
};

/// Keeps downloaded bundles under a folder of the persistent data, one file per location and
/// version, so a bundle is fetched once per version. Asking for a new version of a location
/// replaces the old copy; the whole cache stays under a size bound (oldest copies go first).
///
/// Downloads go through the HTTP client service (http and https, with its limits). File
/// locations and paths are read by the cache itself. With an HTTP client present the work of a
/// fetch (reading a file, checking every entry, writing the copy) is done a slice a frame, so a
/// big bundle never stalls one frame; without one a fetch is done within Load.
class BundleCache {
 public:
  static constexpr std::uint64_t kDefaultMaxBytes = 512ull << 20;
  /// Work of one frame: bytes read from a file, inflated and checked, written to the copy.
  static constexpr std::size_t kReadSlice = 64u << 10;
  static constexpr std::size_t kCheckSlice = 8u << 10;
  static constexpr std::size_t kWriteSlice = 32u << 10;

  BundleCache(Runtime& runtime, Bundles& bundles, std::filesystem::path folder,
              std::uint64_t maxBytes = kDefaultMaxBytes);
  ~BundleCache();
  BundleCache(const BundleCache&) = delete;
  BundleCache& operator=(const BundleCache&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  /// How a fetch's file work (reading, checking, writing the copy) is spread over frames.
  enum class Pace : std::uint8_t {
    /// A slice a frame, from the next frame on.
    Sliced,
    /// Nothing until Complete is called for it (a download still runs on its own): for a fetch
    /// made ahead while a scene plays, whose work belongs behind a loading screen.
    OnComplete,
  };

  /// The bundle at `location` with this version: the cached copy when there is one, else a
  /// download that is checked, kept and loaded. The result is loaded into Bundles.
  BundleFetch Load(const std::string& location, std::uint32_t version, Pace pace = Pace::Sliced);
  /// Does what is left of the fetch's file work now, in this frame; a download still on its way
  /// finishes a slice a frame once it has arrived. Nothing for a fetch that is done.
  void Complete(const BundleFetch& fetch);
  bool IsCached(const std::string& location, std::uint32_t version) const;
  /// Empties the cache; false when some file could not be removed. A fetch on its way is not
  /// cut short: its copy is kept once it is done.
  bool Clear();
  std::uint64_t bytesOnDisk() const;

 private:
  struct Job;

  std::filesystem::path PathFor(const std::string& location, std::uint32_t version) const;
  static bool IsRemote(const std::string& location);
  void Locate(Job& job);
  void Download(Job& job);
  void Advance(Job& job);
  void Read(Job& job);
  void Check(Job& job);
  void Write(Job& job);
  void WriteSome(Job& job);
  void DropTemp(Job& job);
  void Keep(Job& job);
  void Finish(Job& job, std::string error);
  void Pump();
  void Trim(const std::filesystem::path& keep);
  /// Whether a fetch on its way is writing this file (not yet renamed over its copy).
  bool IsBeingWritten(const std::filesystem::path& path) const;

  Runtime& runtime_;
  Bundles& bundles_;
  std::filesystem::path folder_;
  std::uint64_t maxBytes_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<std::unique_ptr<Job>> jobs_;
  std::uint32_t systemId_ = 0;
  std::uint64_t temps_ = 0;  // files written so far: each fetch's has a name of its own
};

}  // namespace engine
