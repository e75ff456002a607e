#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "TestComponents.h"
#include "ZipBytes.h"
#include "engine/content/Content.h"
#include "engine/net/Http.h"
#include "engine/testing/Sim.h"

using engine::testing::Sim;

namespace {

std::string BundleBytes(const std::string& marker) {
  return content_test::StoredZip({{"scenes/level.json", "{\"objects\": []}"}, {"note.txt", marker}});
}

/// Serves /level.bundle with the current bytes and counts the downloads.
class BundleServer {
 public:
  BundleServer() {
    server_.Get("/level.bundle", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      std::lock_guard<std::mutex> lock(mutex_);  // the test thread swaps the bytes
      res.set_content(bytes_, "application/zip");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~BundleServer() {
    server_.stop();
    thread_.join();
  }
  void Set(std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    bytes_ = std::move(bytes);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/level.bundle"; }
  std::atomic<int> hits{0};

 private:
  httplib::Server server_;
  std::mutex mutex_;
  std::string bytes_;
  int port_ = 0;
  std::thread thread_;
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
    dir_ = (std::filesystem::temp_directory_path() / ("rex-cache-" + std::to_string(::getpid()))).string();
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
  engine::HttpClient http(sim.runtime());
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
  engine::HttpClient http(sim.runtime());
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
  engine::BundleCache cache(sim.runtime(), sim.content().bundles(), dir_ + "/small-cache", 1);
  auto fetch = cache.Load("file://" + path, 5);
  ASSERT_TRUE(fetch.done());
  ASSERT_NE(fetch.bundle(), nullptr) << fetch.error();
  EXPECT_EQ(fetch.bundle()->name(), "local");
  EXPECT_TRUE(cache.IsCached("file://" + path, 5));  // the newest copy stays past the bound
  EXPECT_FALSE(cache.Load("file://" + dir_ + "/src/missing.bundle", 1).bundle());
}
