#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "TestComponents.h"
#include "ZipBytes.h"
#include "engine/content/Content.h"
#include "engine/content/FileBytes.h"
#include "engine/net/Http.h"
#include "engine/testing/Sim.h"
#include "tests/support/LoopbackServer.h"

using engine::testing::Sim;

namespace {

std::string BundleBytes(const std::string& marker) {
  return content_test::StoredZip(
      {{"scenes/level.json", "{\"objects\": []}"}, {"note.txt", marker}});
}

/// Serves /level.bundle with the current bytes and counts the downloads.
class BundleServer : public testsupport::LoopbackServer {
 public:
  BundleServer() {
    server().Get("/level.bundle", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      std::lock_guard<std::mutex> lock(mutex_);  // the test thread swaps the bytes
      res.set_content(bytes_, "application/zip");
    });
    Start();
  }
  void Set(std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    bytes_ = std::move(bytes);
  }
  std::string Url() const { return LoopbackServer::Url("/level.bundle"); }
  std::atomic<int> hits{0};

 private:
  std::mutex mutex_;
  std::string bytes_;
};

// Steps frames until the fetch is done (the transfer runs on the real loopback).
bool Await(Sim& sim, const engine::BundleFetch& fetch) {
  for (int i = 0; i < 2000 && !fetch.done(); ++i) {
    sim.Step();
    if (!fetch.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return fetch.done();
}

std::string Marker(const std::shared_ptr<engine::Bundle>& b, engine::Log& log) {
  auto asset = b ? b->LoadAsset("note", engine::AssetType::Bytes, log) : nullptr;
  return asset ? asset->bytes() : "";
}

class BundleCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = (std::filesystem::temp_directory_path() / ("rex-cache-" + std::to_string(::getpid())))
               .string();
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

}  // namespace

TEST_F(BundleCacheTest, KeepsOneCopyPerVersionAndReusesIt) {
  BundleServer server;
  server.Set(BundleBytes("one"));
  Sim sim({.fps = 4, .dataDir = dir_});
  auto& cache = sim.content().cache();
  auto& bundles = sim.content().bundles();

  auto fetch = cache.Load(server.Url(), 1);
  ASSERT_TRUE(Await(sim, fetch));
  ASSERT_NE(fetch.bundle(), nullptr) << fetch.error();
  EXPECT_FALSE(fetch.fromCache());
  EXPECT_EQ(fetch.bundle()->name(), "level");
  EXPECT_EQ(Marker(fetch.bundle(), sim.log()), "one");
  EXPECT_TRUE(cache.IsCached(server.Url(), 1));
  bundles.Unload(fetch.bundle(), true);

  // Same version: from disk, even though the server now has other bytes.
  server.Set(BundleBytes("two"));
  auto again = cache.Load(server.Url(), 1);
  ASSERT_TRUE(Await(sim, again));
  EXPECT_TRUE(again.fromCache());
  EXPECT_EQ(Marker(again.bundle(), sim.log()), "one");
  EXPECT_EQ(server.hits, 1);
  bundles.Unload(again.bundle(), true);

  // A new version downloads and replaces the old copy.
  auto v2 = cache.Load(server.Url(), 2);
  ASSERT_TRUE(Await(sim, v2));
  EXPECT_EQ(Marker(v2.bundle(), sim.log()), "two");
  EXPECT_FALSE(cache.IsCached(server.Url(), 1));
  EXPECT_TRUE(cache.IsCached(server.Url(), 2));
  bundles.Unload(v2.bundle(), true);

  EXPECT_TRUE(cache.Clear());
  EXPECT_EQ(cache.bytesOnDisk(), 0u);
  EXPECT_FALSE(cache.IsCached(server.Url(), 2));
}

TEST_F(BundleCacheTest, ABrokenDownloadIsNotKept) {
  BundleServer server;
  server.Set("not a zip at all");
  Sim sim({.fps = 4, .dataDir = dir_});
  auto fetch = sim.content().cache().Load(server.Url(), 1);
  ASSERT_TRUE(Await(sim, fetch));
  EXPECT_EQ(fetch.bundle(), nullptr);
  EXPECT_NE(fetch.error().find("not a usable bundle"), std::string::npos) << fetch.error();
  EXPECT_FALSE(sim.content().cache().IsCached(server.Url(), 1));
}

TEST_F(BundleCacheTest, FileLocationsWorkWithoutAnHttpClient) {
  std::filesystem::create_directories(dir_ + "/src");
  const std::string path = dir_ + "/src/local.bundle";
  {
    std::ofstream out(path, std::ios::binary);
    out << BundleBytes("local");
  }
  Sim sim({.fps = 4, .dataDir = dir_});
  sim.runtime().Provide<engine::HttpClient>(nullptr);
  engine::BundleCache cache(sim.runtime(), sim.content().bundles(), dir_ + "/small-cache", 1);
  auto fetch = cache.Load("file://" + path, 5);
  ASSERT_TRUE(fetch.done());
  ASSERT_NE(fetch.bundle(), nullptr) << fetch.error();
  EXPECT_EQ(fetch.bundle()->name(), "local");
  EXPECT_TRUE(cache.IsCached("file://" + path, 5));  // the newest copy stays past the bound
  EXPECT_FALSE(cache.Load("file://" + dir_ + "/src/missing.bundle", 1).bundle());
}

namespace {

// The copy of one location in the cache folder, and what else is there (no ".tmp" left over).
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(folder, ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Flips a byte of the "note.txt" data in a BundleBytes zip: its checksum no longer matches.
void DamageNote(std::string& bytes) {
  const std::size_t first =
      30 + std::string("scenes/level.json").size() + std::string("{\"objects\": []}").size();
  bytes[first + 30 + std::string("note.txt").size()] ^= 0x5a;
}

}  // namespace

TEST_F(BundleCacheTest, ABigFetchIsSpreadOverFramesAndTheCheckedBundleIsTheOneKept) {
  std::filesystem::create_directories(dir_ + "/src");
  const std::string path = dir_ + "/src/level.bundle";
  const std::size_t noteBytes = 20 * engine::BundleCache::kCheckSlice;
  std::string note(noteBytes, 'n');
  {
    std::ofstream out(path, std::ios::binary);
    out << content_test::StoredZip(
        {{"scenes/level.json", "{\"objects\": []}"}, {"note.txt", note}});
  }
  Sim sim({.fps = 4, .dataDir = dir_});
  auto& cache = sim.content().cache();
  auto fetch = cache.Load("file://" + path, 1);
  EXPECT_FALSE(fetch.done());
  int frames = 0;
  while (!fetch.done() && frames < 1000) {
    sim.Step();
    ++frames;
  }
  ASSERT_NE(fetch.bundle(), nullptr) << fetch.error();
  // No frame checks more than a slice: the note alone takes twenty.
  EXPECT_GE(frames, 20);
  EXPECT_EQ(sim.content().bundles().Find("level"), fetch.bundle());
  EXPECT_EQ(Marker(fetch.bundle(), sim.log()), note);
  EXPECT_TRUE(cache.IsCached("file://" + path, 1));
  EXPECT_EQ(FilesIn(cache.folder()).size(), 1u);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 0u);
}

// A fetch asked for ahead (while a scene still plays) does none of its file work in the frames
// until it is completed, then all of it at once; one nobody holds any more is dropped.
TEST_F(BundleCacheTest, AHeldFetchWaitsForCompleteAndThenFinishesAtOnce) {
  std::filesystem::create_directories(dir_ + "/src");
  const std::string path = dir_ + "/src/level.bundle";
  const std::string note(20 * engine::BundleCache::kCheckSlice, 'n');
  {
    std::ofstream out(path, std::ios::binary);
    out << content_test::StoredZip(
        {{"scenes/level.json", "{\"objects\": []}"}, {"note.txt", note}});
  }
  const std::string other = dir_ + "/src/other.bundle";
  {
    std::ofstream out(other, std::ios::binary);
    out << BundleBytes("other");
  }
  Sim sim({.fps = 4, .dataDir = dir_});
  auto& cache = sim.content().cache();
  const auto held = engine::BundleCache::Pace::OnComplete;
  auto fetch = cache.Load("file://" + path, 1, held);
  std::optional<engine::BundleFetch> dropped = cache.Load("file://" + other, 1, held);
  sim.Step(50);
  EXPECT_FALSE(fetch.done());
  EXPECT_TRUE(FilesIn(cache.folder()).empty());
  dropped.reset();
  sim.Step();
  cache.Complete(fetch);
  ASSERT_TRUE(fetch.done());
  ASSERT_NE(fetch.bundle(), nullptr) << fetch.error();
  EXPECT_EQ(Marker(fetch.bundle(), sim.log()), note);
  EXPECT_TRUE(cache.IsCached("file://" + path, 1));
  sim.Step(50);
  EXPECT_EQ(sim.content().bundles().Find("other"), nullptr);
  EXPECT_EQ(FilesIn(cache.folder()).size(), 1u);
  // Completing a fetch that is done, or an empty one, does nothing.
  cache.Complete(fetch);
  cache.Complete(engine::BundleFetch{});
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 0u);
}

TEST_F(BundleCacheTest, ADamagedCopyIsFetchedAgainAndADamagedDownloadLeavesNothing) {
  BundleServer server;
  server.Set(BundleBytes("one"));
  Sim sim({.fps = 4, .dataDir = dir_});
  auto& cache = sim.content().cache();
  auto& bundles = sim.content().bundles();
  auto fetch = cache.Load(server.Url(), 1);
  ASSERT_TRUE(Await(sim, fetch));
  ASSERT_NE(fetch.bundle(), nullptr) << fetch.error();
  bundles.Unload(fetch.bundle(), true);
  const auto files = FilesIn(cache.folder());
  ASSERT_EQ(files.size(), 1u);
  const std::filesystem::path copy = cache.folder() / files.front();

  // The copy on disk damaged in an entry: found while it is checked, so it is fetched again.
  auto bytes = engine::ReadFileBytes(copy.string(), 1 << 20);
  ASSERT_TRUE(bytes);
  DamageNote(*bytes);
  ASSERT_TRUE(engine::WriteFileAtomically(copy.string(), *bytes));
  server.Set(BundleBytes("two"));
  auto again = cache.Load(server.Url(), 1);
  ASSERT_TRUE(Await(sim, again));
  ASSERT_NE(again.bundle(), nullptr) << again.error();
  EXPECT_FALSE(again.fromCache());
  EXPECT_EQ(server.hits, 2);
  EXPECT_EQ(Marker(again.bundle(), sim.log()), "two");
  bundles.Unload(again.bundle(), true);
  // The copy that replaced it reads well.
  auto fromCopy = cache.Load(server.Url(), 1);
  ASSERT_TRUE(Await(sim, fromCopy));
  EXPECT_TRUE(fromCopy.fromCache());
  EXPECT_EQ(Marker(fromCopy.bundle(), sim.log()), "two");
  bundles.Unload(fromCopy.bundle(), true);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 0u);

  // A download damaged in an entry is refused after its slices; no copy, no half-written file.
  std::string damaged = BundleBytes("three");
  DamageNote(damaged);
  server.Set(damaged);
  auto broken = cache.Load(server.Url(), 2);
  ASSERT_TRUE(Await(sim, broken));
  EXPECT_EQ(broken.bundle(), nullptr);
  EXPECT_NE(broken.error().find("entry \"note.txt\" is damaged"), std::string::npos)
      << broken.error();
  EXPECT_FALSE(cache.IsCached(server.Url(), 2));
  EXPECT_TRUE(cache.IsCached(server.Url(), 1));  // the older version stays until a new one passes
  EXPECT_EQ(FilesIn(cache.folder()).size(), 1u);
}

namespace {

bool HasTemp(const std::vector<std::string>& names) {
  return std::any_of(names.begin(), names.end(),
                     [](const std::string& n) { return n.find(".tmp") != std::string::npos; });
}

// The line a copy that could not be kept leaves, or "" when there is none.
std::string CannotKeepLine(const Sim& sim) {
  for (const auto& line : sim.logLines())
    if (line.message.find("cannot keep") != std::string::npos) return line.message;
  return "";
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// What a player sees across runs: the copy is on disk under its versioned name once the fetch is
// done, a later run over the same data folder loads it without a fetch, and a new version takes
// its place.
TEST_F(BundleCacheTest, TheCopyOutlivesTheRunAndANewVersionReplacesIt) {
  BundleServer server;
  server.Set(BundleBytes("one"));
  const std::string persist = dir_ + "/persist";
  const std::filesystem::path folder = std::filesystem::path(persist) / "BundleCache";
  const std::string v1 = std::string("-v1") + std::string(engine::kBundleExtension);
  const std::string v2 = std::string("-v2") + std::string(engine::kBundleExtension);
  auto onlyCopy = [&](const std::string& suffix) {
    const auto names = FilesIn(folder);
    return names.size() == 1 && names.front().size() > suffix.size() &&
           names.front().compare(names.front().size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  {
    Sim first({.fps = 4, .dataDir = dir_, .persistentDataPath = persist});
    auto fetch = first.content().cache().Load(server.Url(), 1);
    ASSERT_TRUE(Await(first, fetch));
    ASSERT_NE(fetch.bundle(), nullptr) << fetch.error();
    EXPECT_FALSE(fetch.fromCache());
    EXPECT_EQ(first.content().cache().folder(), folder);
    EXPECT_TRUE(onlyCopy(v1)) << testing::PrintToString(FilesIn(folder));
    EXPECT_EQ(CannotKeepLine(first), "");
  }
  EXPECT_EQ(server.hits, 1);
  EXPECT_TRUE(onlyCopy(v1)) << testing::PrintToString(FilesIn(folder));

  // The next run: from the copy, with no request on the wire and none in its trace.
  server.Set(BundleBytes("two"));
  {
    Sim second({.fps = 4, .dataDir = dir_, .persistentDataPath = persist});
    const auto trace = std::filesystem::path(dir_) / "second.trace";
    ASSERT_TRUE(second.runtime().trace.Open(trace.string()));
    auto& cache = second.content().cache();
    auto fetch = cache.Load(server.Url(), 1);
    ASSERT_TRUE(Await(second, fetch));
    ASSERT_NE(fetch.bundle(), nullptr) << fetch.error();
    EXPECT_TRUE(fetch.fromCache());
    EXPECT_EQ(Marker(fetch.bundle(), second.log()), "one");
    second.content().bundles().Unload(fetch.bundle(), true);
    second.runtime().trace.Close();
    EXPECT_EQ(ReadText(trace).find("\"http\""), std::string::npos) << ReadText(trace);
    EXPECT_EQ(server.hits, 1);

    // A new version is fetched and replaces the old copy; nothing half-written stays.
    auto fresh = cache.Load(server.Url(), 2);
    ASSERT_TRUE(Await(second, fresh));
    ASSERT_NE(fresh.bundle(), nullptr) << fresh.error();
    EXPECT_FALSE(fresh.fromCache());
    EXPECT_EQ(Marker(fresh.bundle(), second.log()), "two");
    EXPECT_EQ(server.hits, 2);
    EXPECT_TRUE(onlyCopy(v2)) << testing::PrintToString(FilesIn(folder));
    EXPECT_EQ(CannotKeepLine(second), "");
  }
  {
    Sim third({.fps = 4, .dataDir = dir_, .persistentDataPath = persist});
    auto fetch = third.content().cache().Load(server.Url(), 2);
    ASSERT_TRUE(Await(third, fetch));
    EXPECT_TRUE(fetch.fromCache());
    EXPECT_EQ(Marker(fetch.bundle(), third.log()), "two");
  }
  EXPECT_EQ(server.hits, 2);
}

/// Serves /level.bundle; the first request waits until the test lets it go.
class HeldBundleServer : public testsupport::LoopbackServer {
 public:
  explicit HeldBundleServer(std::string bytes) : bytes_(std::move(bytes)) {
    server().Get("/level.bundle", [this](const httplib::Request&, httplib::Response& res) {
      if (++hits == 1)
        while (!release && !stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      res.set_content(bytes_, "application/zip");
    });
    Start();
  }
  std::string Url() const { return LoopbackServer::Url("/level.bundle"); }
  std::atomic<int> hits{0};
  std::atomic<bool> release{false};

 private:
  std::string bytes_;
};

// Two fetches of one location on their way at once, for a new version and for the same one:
// the first to finish must not take away the file the other is still writing, and neither is
// refused its copy.
TEST_F(BundleCacheTest, FetchesOfOneLocationAtOnceEachKeepTheirCopy) {
  struct Case {
    const char* what;
    std::uint32_t held, quick;  // versions: the fetch whose answer waits, the one answered at once
  };
  for (const Case& c : {Case{"a newer version", 1, 2}, Case{"an older version", 2, 1},
                        Case{"the same version", 3, 3}}) {
    SCOPED_TRACE(c.what);
    // Big enough that the quick fetch is still writing its copy when the held one lands.
    const std::string note(4 << 20, 'n');
    HeldBundleServer server(
        content_test::StoredZip({{"scenes/level.json", "{\"objects\": []}"}, {"note.txt", note}}));
    Sim sim({.fps = 4, .dataDir = dir_, .persistentDataPath = dir_ + "/persist-" + c.what});
    auto& cache = sim.content().cache();
    auto held = cache.Load(server.Url(), c.held);
    for (int i = 0; i < 2000 && server.hits == 0; ++i) {
      sim.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.hits, 1);
    auto quick = cache.Load(server.Url(), c.quick);
    // Let the held answer go once the quick fetch is writing its copy.
    for (int i = 0; i < 5000 && !HasTemp(FilesIn(cache.folder())) && !quick.done(); ++i) {
      sim.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(quick.done()) << quick.error();
    server.release = true;
    for (int i = 0; i < 20000 && !(held.done() && quick.done()); ++i) {
      sim.Step();
      // One bundle of a name at a time: the first one loaded makes way for the other.
      for (auto* f : {&held, &quick})
        if (f->done() && f->bundle() && !f->bundle()->unloaded())
          sim.content().bundles().Unload(f->bundle(), true);
      if (!held.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(held.done() && quick.done());
    EXPECT_TRUE(held.error().empty()) << held.error();
    EXPECT_TRUE(quick.error().empty()) << quick.error();
    EXPECT_EQ(CannotKeepLine(sim), "");
    // The held answer lands first and is done first; the copy last kept is the quick one's,
    // and it is the only file there.
    EXPECT_TRUE(cache.IsCached(server.Url(), c.quick));
    const auto names = FilesIn(cache.folder());
    EXPECT_EQ(names.size(), 1u) << testing::PrintToString(names);
    EXPECT_FALSE(HasTemp(names)) << testing::PrintToString(names);
  }
}

// The game empties the cache after every scene load, the "Loading" scene's too, while the next
// scene's bundle may still be on its way: the clear takes the copies there, not the file the
// fetch is writing.
TEST_F(BundleCacheTest, AClearWhileAFetchWritesItsCopyLeavesThatFetchItsCopy) {
  std::filesystem::create_directories(dir_ + "/src");
  const std::string path = dir_ + "/src/level.bundle";
  {
    std::ofstream out(path, std::ios::binary);
    out << content_test::StoredZip(
        {{"scenes/level.json", "{\"objects\": []}"}, {"note.txt", std::string(1 << 20, 'n')}});
  }
  const std::string other = dir_ + "/src/other.bundle";
  {
    std::ofstream out(other, std::ios::binary);
    out << BundleBytes("other");
  }
  Sim sim({.fps = 4, .dataDir = dir_});
  auto& cache = sim.content().cache();
  auto kept = cache.Load("file://" + other, 1);
  ASSERT_TRUE(Await(sim, kept));
  ASSERT_TRUE(cache.IsCached("file://" + other, 1));

  auto fetch = cache.Load("file://" + path, 1);
  for (int i = 0; i < 1000 && !HasTemp(FilesIn(cache.folder())); ++i) sim.Step();
  ASSERT_TRUE(HasTemp(FilesIn(cache.folder()))) << fetch.error();
  ASSERT_FALSE(fetch.done());
  EXPECT_TRUE(cache.Clear());
  EXPECT_FALSE(cache.IsCached("file://" + other, 1));  // a copy that was there goes
  for (int i = 0; i < 5000 && !fetch.done(); ++i) sim.Step();
  ASSERT_NE(fetch.bundle(), nullptr) << fetch.error();
  EXPECT_EQ(CannotKeepLine(sim), "");
  EXPECT_TRUE(cache.IsCached("file://" + path, 1));
  const auto names = FilesIn(cache.folder());
  EXPECT_EQ(names.size(), 1u) << testing::PrintToString(names);
  EXPECT_FALSE(HasTemp(names)) << testing::PrintToString(names);
}
