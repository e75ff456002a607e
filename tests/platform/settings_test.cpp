/*
 * Exercises the store of named values against real SQLite files in temporary folders. Many tests
 * write through one store, close it and open a second on the same folder to see what reached the
 * disk. Others first spoil the folder or have another connection or process hold the database,
 * then check that the store can still be used. Whether it reports itself persistent, what it
 * logged and which .broken- copies exist together show which route it took: used as found, moved
 * aside and begun afresh, or kept in memory for the run.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/testing/Sim.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Settings;
using engine::testing::Sim;
using testsupport::TempDir;

/// A second connection to a store, as another program would hold it.
class OtherConnection {
 public:
  // ASSERT_ macros cannot be used in a constructor, so a failed open is recorded and the test goes
  // on; Exec then returns false. SQLite hands back a handle to close even when opening fails,
  // which is why the destructor closes it regardless.
  explicit OtherConnection(const std::filesystem::path& db) {
    EXPECT_EQ(sqlite3_open(db.c_str(), &db_), SQLITE_OK);
  }
  ~OtherConnection() { sqlite3_close(db_); }
  // A copy would close the same handle a second time.
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;

  bool Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  /// Keeps every other connection out, readers too, until it closes: an exclusive transaction
  /// in exclusive locking mode.
  bool Hold() {
    // In exclusive locking mode the lock outlasts COMMIT and goes only when the connection closes.
    // The settings table must already exist. The insert leaves Holder at 1 the first time and adds
    // one on each later call, which lets the tests see that the holder's own write survived; its
    // kind of 1 is the one GetInt reads.
    return Exec("PRAGMA locking_mode=EXCLUSIVE") && Exec("BEGIN EXCLUSIVE") &&
           Exec(
               "INSERT INTO settings(key, kind, value) VALUES('Holder', 1, 1) "
               "ON CONFLICT(key) DO UPDATE SET value = value + 1") &&
           Exec("COMMIT");
  }

 private:
  sqlite3* db_ = nullptr;
};

// A store with a few values, closed again.
void MakeStore(const std::filesystem::path& folder) {
  Sim sim;
  // Declared after the sim and therefore destroyed before it, so the store closes while the
  // runtime it was given still exists.
  Settings settings(sim.runtime(), folder);
  settings.SetString("FirstRun", "false");
  settings.SetInt("RateInterval", 3);
}

std::vector<std::string> Warnings(const Sim& sim) {
  std::vector<std::string> out;
  for (const auto& line : sim.logLines())
    if (line.type == engine::LogType::Warning) out.push_back(line.message);
  return out;
}

// Looks only at the folder's direct entries and counts files and folders alike, since a folder can
// be moved aside too.
std::size_t BrokenCopies(const std::filesystem::path& folder) {
  std::size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".broken-") != std::string::npos) ++n;
  return n;
}

TEST(Settings, ValuesSurviveReopening) {
  TempDir dir("settings-reopen");
  {
    // The inner scope closes the first store before the second opens, so the values below must
    // come from the disk.
    Sim sim;
    Settings settings(sim.runtime(), dir.path);
    EXPECT_TRUE(settings.persistent());
    EXPECT_EQ(sim.runtime().Get<Settings>(), &settings);
    settings.SetString("FirstRun", "false");
    settings.SetInt("RateInterval", 3);
    settings.SetFloat("Volume", 0.75f);
    settings.SetString("Gone", "soon");
    settings.DeleteKey("Gone");
    settings.SetInt("Replaced", 1);
    // Writing a key again replaces its value; it must neither fail nor leave the old 1 to be read.
    settings.SetInt("Replaced", 2);
  }
  Sim sim;
  Settings settings(sim.runtime(), dir.path);
  EXPECT_TRUE(settings.HasKey("FirstRun"));
  EXPECT_EQ(settings.GetString("FirstRun"), "false");
  EXPECT_EQ(settings.GetInt("RateInterval"), 3);
  EXPECT_FLOAT_EQ(settings.GetFloat("Volume"), 0.75f);
  EXPECT_FALSE(settings.HasKey("Gone"));
  EXPECT_EQ(settings.GetInt("Replaced"), 2);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 0u);
}

// A value stored as one kind is never converted to another: the text "12" read as an int gives the
// default -1, and the int 7 read as a float gives 2.5, not 7.
TEST(Settings, MissingKeysAndOtherKindsGiveTheDefault) {
  TempDir dir("settings-kinds");
  Sim sim;
  Settings settings(sim.runtime(), dir.path);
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
  Settings settings(sim.runtime(), dir.path);
  // The explicit length of 10 keeps the zero byte and the six letters after it; built from the
  // literal alone, the string would end after "nul". The empty text checks that a stored empty
  // value counts as present, so the read must not fall back to "unset".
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
  Settings settings(sim.runtime(), dir.path);
  settings.SetInt("x", 1);
  // Checked while the store is open, because SQLite normally deletes this file when the last
  // connection closes cleanly.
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
    auto* settings = new Settings(sim.runtime(), dir.path);  // never closed on purpose
    settings->SetString("FirstRun", "false");
    settings->SetInt("CenterRateInterval", 5);
    settings->SetFloat("Volume", 0.5f);
    // SIGKILL cannot be caught, so no destructor or exit handler runs and Save is never called.
    // The values survive only if each setter has committed its write before returning.
    kill(getpid(), SIGKILL);
    _exit(3);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure the child really died by the signal; an early crash or the exit code 3 would make
  // the checks below mean something else.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  Sim sim;
  Settings settings(sim.runtime(), dir.path);
  EXPECT_EQ(settings.GetString("FirstRun"), "false");
  EXPECT_EQ(settings.GetInt("CenterRateInterval"), 5);
  EXPECT_FLOAT_EQ(settings.GetFloat("Volume"), 0.5f);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 0u);
}

// Makes one kind of damage at the given database path, whose folder already exists. As a plain
// function pointer it accepts only lambdas without captures.
struct BrokenFile {
  const char* name;
  void (*make)(const std::filesystem::path& db);
};

// Lets gtest show the case's name in its messages instead of the raw bytes of the struct.
void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.name; }

class SettingsRecovery : public ::testing::TestWithParam<BrokenFile> {};

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRecovery,
    ::testing::Values(BrokenFile{"NotADatabase",
                                 [](const std::filesystem::path& db) {
                                   testsupport::WriteFile(db, std::string(8192, 'g'));
                                 }},
                      BrokenFile{"GoodHeaderGarbageBody",
                                 [](const std::filesystem::path& db) {
                                   // SQLite's file signature is 16 bytes long including its
                                   // closing zero, so the length is given explicitly. The 4080
                                   // bytes that follow fill the file up to 4096, which means a
                                   // look at the signature alone would accept it.
                                   std::string bytes("SQLite format 3\0", 16);
                                   bytes += std::string(4096 - 16, '\x7f');
                                   testsupport::WriteFile(db, bytes);
                                 }},
                      BrokenFile{"TruncatedRealDatabase",
                                 [](const std::filesystem::path& db) {
                                   {
                                     Sim sim;
                                     Settings settings(sim.runtime(), db.parent_path());
                                     // 300 values of 100 bytes make about 30,000 bytes, enough to
                                     // spread over many pages, so cutting the file to a third
                                     // loses pages the database still refers to.
                                     for (int i = 0; i < 300; ++i)
                                       settings.SetString("key" + std::to_string(i),
                                                          std::string(100, 'v'));
                                     settings.Save();
                                   }
                                   // Any leftover log goes too, since SQLite could otherwise bring
                                   // lost pages back from it. Removing a file that is not there is
                                   // no error.
                                   std::filesystem::remove(db.string() + "-wal");
                                   std::filesystem::remove(db.string() + "-shm");
                                   std::filesystem::resize_file(db,
                                                                std::filesystem::file_size(db) / 3);
                                 }},
                      BrokenFile{"FolderInItsPlace",
                                 [](const std::filesystem::path& db) {
                                   // The folder is not empty, so it cannot be got rid of by a
                                   // plain remove; moving it aside has to work for folders as
                                   // well.
                                   std::filesystem::create_directories(db / "inside");
                                 }}),
    testsupport::ByName());

// Damage costs one warning and no error, because the store recovers: the old entry is kept under a
// new name and a fresh database takes its place. For the truncated store, the missing key1 shows
// that no old values are carried over.
TEST_P(SettingsRecovery, MovesTheFileAsideAndStartsFresh) {
  TempDir dir(std::string("settings-broken-") + GetParam().name);
  const auto db = dir / "settings.db";
  GetParam().make(db);

  Sim sim;
  Settings settings(sim.runtime(), dir.path);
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
  // Each round ends by closing the store, then the next overwrites its database with junk. In
  // round 2 the name ending in 1 is taken, so the file must go to 2 without replacing the earlier
  // copy.
  for (int round = 1; round <= 2; ++round) {
    testsupport::WriteFile(dir / "settings.db", "not a database, round " + std::to_string(round) +
                                                    std::string(4096, '.'));
    Sim sim;
    Settings settings(sim.runtime(), dir.path);
    EXPECT_TRUE(settings.persistent());
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "settings.db.broken-1"));
  EXPECT_TRUE(std::filesystem::exists(dir / "settings.db.broken-2"));
}

TEST(Settings, UnusableFolderKeepsValuesForTheRun) {
  TempDir dir("settings-unusable");
  // A file where the folder should be: nothing can be made below it.
  testsupport::WriteFile(dir / "blocked", "file");
  Sim sim;
  Settings settings(sim.runtime(), dir / "blocked");
  // With nowhere to write, the store says it is not persistent and logs one error, yet reads still
  // return what was set during the run.
  EXPECT_FALSE(settings.persistent());
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 1u);
  settings.SetString("FirstRun", "false");
  EXPECT_EQ(settings.GetString("FirstRun"), "false");
}

// A healthy store that another program keeps to itself is no broken one: the run waits a
// moment, then goes on in memory with one warning, and the file keeps every value.
TEST(Settings, AStoreHeldByAnotherProgramIsLeftAlone) {
  TempDir dir("settings-held");
  MakeStore(dir.path);
  const auto db = dir / "settings.db";
  {
    // Outlives the store made below in the same block, so the lock is in place from before that
    // store opens until after it closes.
    OtherConnection other(db);
    ASSERT_TRUE(other.Hold());
    Sim sim;
    Settings settings(sim.runtime(), dir.path);
    EXPECT_FALSE(settings.persistent());
    EXPECT_EQ(Warnings(sim), std::vector<std::string>{"Settings: " + db.string() +
                                                      " is held by another program (database is "
                                                      "locked); left as it is, settings last "
                                                      "only for this run"});
    EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 0u);
    EXPECT_EQ(BrokenCopies(dir.path), 0u);
    settings.SetInt("ThisRun", 4);  // kept for the run
    EXPECT_EQ(settings.GetInt("ThisRun"), 4);
  }
  Sim sim;
  Settings settings(sim.runtime(), dir.path);
  EXPECT_TRUE(settings.persistent());
  EXPECT_EQ(settings.GetString("FirstRun"), "false");
  EXPECT_EQ(settings.GetInt("RateInterval"), 3);
  // The holder's own row is there beside the two older values, so the file was neither replaced
  // nor rolled back.
  EXPECT_EQ(settings.GetInt("Holder"), 1);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 0u);
}

// Held for a moment by another process, the store is waited for and then used as it is.
TEST(Settings, AStoreHeldForAMomentIsWaitedForAndUsed) {
  TempDir dir("settings-held-briefly");
  MakeStore(dir.path);
  // The child sends a byte through this pipe once it holds the lock. Without it the parent might
  // open the store first and the test would pass without any waiting.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    int code = 1;
    {
      OtherConnection other(dir / "settings.db");
      if (other.Hold()) {
        code = 0;
        (void)!write(ready[1], "h", 1);
        // The store's own waiting time must be longer than this, or it would give up and run in
        // memory.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
    }
    // _exit runs no destructors, so the inner scope above is what closes the connection and frees
    // the lock. It also keeps the child from running on into the rest of the tests.
    _exit(code);
  }
  // With the parent's writing end closed, a child that dies without sending anything makes the
  // read return 0, so the test fails instead of hanging.
  close(ready[1]);
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);

  Sim sim;
  Settings settings(sim.runtime(), dir.path);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(settings.persistent());
  EXPECT_EQ(settings.GetString("FirstRun"), "false");
  EXPECT_EQ(settings.GetInt("Holder"), 1);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 0u);
  EXPECT_EQ(BrokenCopies(dir.path), 0u);
}

// Two instances started together on a new data folder: whichever makes the store, the other
// waits for it; nothing is moved aside and both keep what they write.
TEST(Settings, TwoInstancesStartingTogetherBothKeepTheirValues) {
  // The outcome depends on how the two processes happen to interleave, so one pass proves little;
  // each round begins with a new, empty folder.
  for (int round = 0; round < 20; ++round) {
    TempDir dir("settings-together");
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
      children[i] = fork();
      ASSERT_GE(children[i], 0);
      if (children[i] == 0) {
        Sim sim;
        Settings settings(sim.runtime(), dir.path);
        settings.SetInt("Instance" + std::to_string(i), 1);
        // The exit code carries the result, because a failed expectation in the child would not
        // reach the parent's test run. Leaving this way also skips closing the store, so the value
        // must already be committed.
        _exit(settings.persistent() ? 0 : 1);
      }
    }
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    ASSERT_EQ(BrokenCopies(dir.path), 0u) << "round " << round;
    Sim sim;
    Settings settings(sim.runtime(), dir.path);
    // Both values must be found in the one file. If one instance had moved or replaced the other's
    // new database, its value would be missing here.
    EXPECT_EQ(settings.GetInt("Instance0"), 1) << "round " << round;
    EXPECT_EQ(settings.GetInt("Instance1"), 1) << "round " << round;
  }
}

// A database whose settings table is not ours goes aside, and the warning says what is wrong
// with it: SQLite's message for the statement that failed, not one read after later calls.
TEST(Settings, AStoreWithAnotherSchemaSaysSo) {
  TempDir dir("settings-schema");
  const auto db = dir / "settings.db";
  {
    OtherConnection other(db);
    // A valid database with a table of the right name that lacks only the kind column, so the
    // mismatch shows up when a statement uses that column, not when the file is opened.
    ASSERT_TRUE(other.Exec("CREATE TABLE settings (key TEXT, value TEXT)"));
  }
  Sim sim;
  Settings settings(sim.runtime(), dir.path);
  EXPECT_TRUE(settings.persistent());
  EXPECT_EQ(Warnings(sim), std::vector<std::string>{
                               "Settings: cannot read " + db.string() +
                               " (not a settings store: table settings has no column named kind); "
                               "moved it aside to settings.db.broken-1 and started afresh"});
  EXPECT_TRUE(std::filesystem::exists(dir / "settings.db.broken-1"));
  settings.SetInt("after", 9);
  EXPECT_EQ(settings.GetInt("after"), 9);
}

}  // namespace
