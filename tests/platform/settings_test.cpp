#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Settings.h"
#include "engine/testing/Sim.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Settings;
using engine::testing::Sim;
using rextest::TempDir;

TEST(Settings, ValuesSurviveReopening) {
  TempDir dir("settings-reopen");
  {
    Sim sim;
    Settings settings(sim.runtime(), dir.path());
    EXPECT_TRUE(settings.persistent());
    EXPECT_EQ(sim.runtime().Get<Settings>(), &settings);
    settings.SetString("FirstRun", "false");
    settings.SetInt("RateInterval", 3);
    settings.SetFloat("Volume", 0.75f);
    settings.SetString("Gone", "soon");
    settings.DeleteKey("Gone");
    settings.SetInt("Replaced", 1);
    settings.SetInt("Replaced", 2);
  }
  Sim sim;
  Settings settings(sim.runtime(), dir.path());
  EXPECT_TRUE(settings.HasKey("FirstRun"));
  EXPECT_EQ(settings.GetString("FirstRun"), "false");
  EXPECT_EQ(settings.GetInt("RateInterval"), 3);
  EXPECT_FLOAT_EQ(settings.GetFloat("Volume"), 0.75f);
  EXPECT_FALSE(settings.HasKey("Gone"));
  EXPECT_EQ(settings.GetInt("Replaced"), 2);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 0u);
}

TEST(Settings, MissingKeysAndOtherKindsGiveTheDefault) {
  TempDir dir("settings-kinds");
  Sim sim;
  Settings settings(sim.runtime(), dir.path());
  settings.SetString("text", "12");
  settings.SetInt("number", 7);
  EXPECT_EQ(settings.GetString("missing", "dflt"), "dflt");
  EXPECT_EQ(settings.GetInt("missing", -4), -4);
  EXPECT_FLOAT_EQ(settings.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(settings.GetInt("text", -1), -1);
  EXPECT_EQ(settings.GetString("number", "x"), "x");
  EXPECT_FLOAT_EQ(settings.GetFloat("number", 2.5f), 2.5f);
  EXPECT_FALSE(settings.HasKey(""));
}

TEST(Settings, KeepsTextExactly) {
  TempDir dir("settings-text");
  Sim sim;
  Settings settings(sim.runtime(), dir.path());
  const std::string texts[] = {"", "a'b\"c", "恐龙", std::string("nul\0inside", 10),
                               "Texture/a.png,Texture/b.png"};
  for (const auto& text : texts) {
    settings.SetString("k", text);
    EXPECT_EQ(settings.GetString("k", "unset"), text);
    EXPECT_TRUE(settings.HasKey("k"));
  }
  settings.DeleteAll();
  EXPECT_FALSE(settings.HasKey("k"));
}

TEST(Settings, UsesWriteAheadLogging) {
  TempDir dir("settings-wal");
  Sim sim;
  Settings settings(sim.runtime(), dir.path());
  settings.SetInt("x", 1);
  EXPECT_TRUE(std::filesystem::exists(dir / "settings.db-wal"));
  settings.Save();
  EXPECT_EQ(settings.GetInt("x"), 1);
}

// A child process writes and is killed at once, without closing anything; the parent then
// finds every value. Run as a plain process so nothing of gtest's state matters in the child.
TEST(Settings, WritesSurviveAKilledProcess) {
  TempDir dir("settings-crash");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Sim sim;
    auto* settings = new Settings(sim.runtime(), dir.path());  // never closed on purpose
    settings->SetString("FirstRun", "false");
    settings->SetInt("CenterRateInterval", 5);
    settings->SetFloat("Volume", 0.5f);
    kill(getpid(), SIGKILL);
    _exit(3);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  Sim sim;
  Settings settings(sim.runtime(), dir.path());
  EXPECT_EQ(settings.GetString("FirstRun"), "false");
  EXPECT_EQ(settings.GetInt("CenterRateInterval"), 5);
  EXPECT_FLOAT_EQ(settings.GetFloat("Volume"), 0.5f);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 0u);
}

struct BrokenFile {
  const char* name;
  void (*make)(const std::filesystem::path& db);
};

class SettingsRecovery : public ::testing::TestWithParam<BrokenFile> {};

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRecovery,
    ::testing::Values(BrokenFile{"NotADatabase",
                                 [](const std::filesystem::path& db) {
                                   rextest::WriteFile(db, std::string(8192, 'g'));
                                 }},
                      BrokenFile{"GoodHeaderGarbageBody",
                                 [](const std::filesystem::path& db) {
                                   std::string bytes("SQLite format 3\0", 16);
                                   bytes += std::string(4096 - 16, '\x7f');
                                   rextest::WriteFile(db, bytes);
                                 }},
                      BrokenFile{"TruncatedRealDatabase",
                                 [](const std::filesystem::path& db) {
                                   {
                                     Sim sim;
                                     Settings settings(sim.runtime(), db.parent_path());
                                     for (int i = 0; i < 300; ++i)
                                       settings.SetString("key" + std::to_string(i),
                                                          std::string(100, 'v'));
                                     settings.Save();
                                   }
                                   std::filesystem::remove(db.string() + "-wal");
                                   std::filesystem::remove(db.string() + "-shm");
                                   std::filesystem::resize_file(db,
                                                                std::filesystem::file_size(db) / 3);
                                 }},
                      BrokenFile{"FolderInItsPlace",
                                 [](const std::filesystem::path& db) {
                                   std::filesystem::create_directories(db / "inside");
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SettingsRecovery, MovesTheFileAsideAndStartsFresh) {
  TempDir dir(std::string("settings-broken-") + GetParam().name);
  const auto db = dir / "settings.db";
  GetParam().make(db);

  Sim sim;
  Settings settings(sim.runtime(), dir.path());
  EXPECT_TRUE(settings.persistent());
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 1u);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 0u);
  EXPECT_TRUE(std::filesystem::exists(dir / "settings.db.broken-1"));
  EXPECT_FALSE(settings.HasKey("key1"));
  settings.SetInt("after", 9);
  EXPECT_EQ(settings.GetInt("after"), 9);
}

TEST(Settings, ASecondBrokenFileGetsTheNextFreeName) {
  TempDir dir("settings-broken-twice");
  for (int round = 1; round <= 2; ++round) {
    rextest::WriteFile(dir / "settings.db",
                       "not a database, round " + std::to_string(round) + std::string(4096, '.'));
    Sim sim;
    Settings settings(sim.runtime(), dir.path());
    EXPECT_TRUE(settings.persistent());
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "settings.db.broken-1"));
  EXPECT_TRUE(std::filesystem::exists(dir / "settings.db.broken-2"));
}

TEST(Settings, UnusableFolderKeepsValuesForTheRun) {
  TempDir dir("settings-unusable");
  // A file where the folder should be: nothing can be made below it.
  rextest::WriteFile(dir / "blocked", "file");
  Sim sim;
  Settings settings(sim.runtime(), dir / "blocked");
  EXPECT_FALSE(settings.persistent());
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 1u);
  settings.SetString("FirstRun", "false");
  EXPECT_EQ(settings.GetString("FirstRun"), "false");
}

}  // namespace
