// A run killed while it writes the promotion cache: many rounds of a child process syncing a
// new version of every picture, killed at a seeded random moment. After each kill every cached
// file is one whole version of itself, never a mix or a part; the next full run cleans up.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PromoServer.h"
#include "engine/core/Random.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using gametest::Jpeg;
using gametest::PanelApp;
using gametest::PanelConfig;
using gametest::Png;
using gametest::PromoRun;
using gametest::PromoServer;
using gametest::WallApp;
using gametest::WallConfig;

// Big enough that writing one takes a while, well under the picture cap.
constexpr std::size_t kPictureSize = 1u << 20;
constexpr int kRounds = 32;

struct Versions {
  // Every version a cached file may hold, by its path under the data folder.
  std::map<std::string, std::set<std::string>> allowed;

  void Serve(PromoServer& server, int version) {
    const std::string tag = "v" + std::to_string(version);
    const std::vector<WallApp> wall = {
        {.id = 2,
         .version = version,
         .iconName = "egg",
         .posterName = "egg_big",
         .buttonEn = "egg_btn"},
        {.id = 3, .version = version, .poster = false, .iconName = "lava"}};
    const std::vector<PanelApp> panel = {{2, version, "egg_top"}, {3, version, "lava_top"}};
    auto put = [&](const std::string& path, const std::string& rel, std::string bytes) {
      allowed[rel].insert(bytes);
      server.Set(path, std::move(bytes));
    };
    put("/ad2/AdConfig.json", "AD/AdConfig.json", WallConfig(wall));
    put("/adtop/AdTopConfig.json", "AIAD/AdTopConfig.json", PanelConfig(panel));
    put("/ad2/Texture/egg.png", "AD/Texture/egg.png", Png("egg" + tag, kPictureSize));
    put("/ad2/Texture/egg_big.jpg", "AD/Texture/egg_big.jpg", Jpeg("egg_big" + tag, kPictureSize));
    put("/ad2/Texture/egg_btn.png", "AD/Texture/egg_btn.png", Png("egg_btn" + tag, kPictureSize));
    put("/ad2/Texture/lava.png", "AD/Texture/lava.png", Png("lava" + tag, kPictureSize));
    put("/adtop/Texture/egg_top.png", "AIAD/Texture/egg_top.png",
        Png("egg_top" + tag, kPictureSize));
    put("/adtop/Texture/lava_top.png", "AIAD/Texture/lava_top.png",
        Png("lava_top" + tag, kPictureSize));
  }
};

bool IsTemporary(const std::string& name) {
  const std::size_t tmp = name.rfind(".tmp");
  return tmp != std::string::npos && tmp + 4 < name.size() &&
         name.find_first_not_of("0123456789", tmp + 4) == std::string::npos;
}

// Every cached file is a whole version of itself; temporary files of the killed run may stay
// until the next run.
::testing::AssertionResult EveryFileWhole(const fs::path& data, const Versions& versions) {
  for (const char* folder : {"AD", "AIAD"}) {
    if (!fs::exists(data / folder)) continue;
    for (const auto& e : fs::recursive_directory_iterator(data / folder)) {
      if (!e.is_regular_file() || IsTemporary(e.path().filename().string())) continue;
      const std::string rel = fs::relative(e.path(), data).string();
      const auto it = versions.allowed.find(rel);
      if (it == versions.allowed.end())
        return ::testing::AssertionFailure() << "an unknown file in the cache: " << rel;
      if (!it->second.count(testsupport::ReadFile(e.path())))
        return ::testing::AssertionFailure()
               << rel << " is not a whole version (" << fs::file_size(e.path()) << " bytes)";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(PromoKill, AKilledWriteLeavesEveryCachedFileWhole) {
  testsupport::TempDir temp;
  const fs::path data = temp / "data";
  PromoServer server;
  Versions versions;
  engine::Random random(20261230);
  int killedEarly = 0, finished = 0, midWrite = 0;

  for (int round = 1; round <= kRounds; ++round) {
    versions.Serve(server, round);  // a new version of everything: every picture is rewritten
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool synced = false;
      {
        PromoRun run(data, server.Base());
        synced = run.Sync();
      }
      _exit(synced ? 0 : 3);
    }
    const int delayMs = random.Range(0, 150);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      ++finished;
    } else {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      if (WIFSIGNALED(status)) ++killedEarly;
    }
    ASSERT_TRUE(EveryFileWhole(data, versions))
        << "round " << round << ", killed at " << delayMs << " ms";
    for (const auto& e : fs::recursive_directory_iterator(data)) {
      if (IsTemporary(e.path().filename().string())) {
        ++midWrite;  // this kill caught a file half written
        break;
      }
    }
  }
  std::printf("kill rounds: %d killed (%d in the middle of a write), %d finished first\n",
              killedEarly, midWrite, finished);

  // A full run afterwards: the last version everywhere, and no temporary file left.
  versions.Serve(server, kRounds + 1);
  {
    PromoRun run(data, server.Base());
    ASSERT_TRUE(run.Sync());
  }
  for (const auto& e : fs::recursive_directory_iterator(data))
    EXPECT_FALSE(IsTemporary(e.path().filename().string())) << e.path();
  EXPECT_EQ(testsupport::ReadFile(data / "AD/Texture/egg.png"),
            Png("egg" + ("v" + std::to_string(kRounds + 1)), kPictureSize));
  EXPECT_TRUE(EveryFileWhole(data, versions));
}

}  // namespace
