#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameSim.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

extern char** environ;

namespace gametest {

/// Starts routines for a test, as any game component would.
struct RoutineRunner : engine::Behaviour {};

inline int RunTool(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The packer's progress lines would only clutter the test output.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int started = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (started != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A short mono 16-bit PCM WAV file.
inline void WriteTinyWav(const std::filesystem::path& path) {
  const std::uint32_t samples = 80, rate = 8000, dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4), u32(36 + dataBytes), out.write("WAVE", 4);
  out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4), u32(dataBytes);
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 8) * 2000));
}

/// A streaming-assets folder with the bundle fixtures packed into it by the real packer:
/// "BundleRock" (a template using "BundlePebble" and the sound "bundle_tap") and the template
/// "Rock+1" under its escaped bundle name "Rock2B1".
class PackedBundles {
 public:
  PackedBundles() : dir_("bundles") {
    namespace fs = std::filesystem;
    const fs::path resources = dir_.path / "resources";
    fs::copy(std::string(REX_SOURCE_DIR) + "/tests/game/fixtures/bundles/resources", resources,
             fs::copy_options::recursive);
    fs::create_directories(resources / "Audios");
    WriteTinyWav(resources / "Audios" / "bundle_tap.wav");
    fs::create_directories(folder());
    for (const char* item : {"Prefabs/BundleRock", "Prefabs/Rock+1"})
      EXPECT_EQ(RunTool({REX_BUNDLE_PACK, "--resources", resources.string(), "--scenes",
                         resources.string(), "--out", folder().string(), item}),
                0)
          << item;
    fs::rename(folder() / "Rock+1.bundle", folder() / "Rock2B1.bundle");
  }

  /// The streaming-assets folder.
  std::filesystem::path folder() const { return dir_.path / "streaming"; }
  std::filesystem::path File(const std::string& bundle) const {
    return folder() / (bundle + ".bundle");
  }

 private:
  TempDir dir_;
};

}  // namespace gametest
