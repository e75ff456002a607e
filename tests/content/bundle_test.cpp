/*
 * Tests bundles from packing to unloading. The fixture runs the real packer as a child process on
 * the fixture data, then opens the result directly through Bundle or through a Sim, whose own data
 * folder is empty so that assets can be found only in the bundle. From there the tests load assets
 * and scenes and unload with or without destroying what was loaded. The remaining tests build or
 * damage zip bytes by hand and check that opening them gives null and a precise error, which the
 * Sim's content layer also logs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestComponents.h"
#include "ZipBytes.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundlePacker.h"
#include "engine/content/Content.h"
#include "engine/content/FileBytes.h"
#include "engine/testing/Sim.h"
#include "tests/support/TestSupport.h"

// POSIX leaves this declaration to the program; RunTool passes it on so the tool inherits the
// test's environment.
extern char** environ;

using namespace content_test;
using engine::AssetType;
using engine::testing::Sim;

namespace {

const std::string kFixtures = std::string(REX_SOURCE_DIR) + "/tests/content/fixtures/data";

// Runs a program and waits for it, giving its exit code, or -1 if it could not be started or did
// not exit normally, as when a signal ends it. args[0] must be a path, since posix_spawn does not
// search PATH. args is taken by value because argv needs writable strings that outlive the call.
int RunTool(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Bundles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time in separate folders.
    // Leftovers from an earlier run that had the same id are cleared before the folder is made.
    dir_ = (std::filesystem::temp_directory_path() /
            ("rex-bundles-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ + "/data");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Pack(const std::string& out, const std::string& item) {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failed pack the path is still returned, and the caller's own checks
    // then fail on it.
    EXPECT_EQ(RunTool({REX_BUNDLE_PACK, "--resources", kFixtures + "/resources", "--scenes",
                       kFixtures + "/scenes", "--out", out, item}),
              0);
    return out + "/" + engine::BundleNameOf(item) + ".bundle";
  }

  engine::testing::SimOptions Options() {
    // An empty data folder: whatever loads came from the bundle.
    return {.fps = 4, .dataDir = dir_ + "/data", .registerComponents = RegisterTestComponents};
  }

  std::string dir_;
};

}  // namespace

TEST_F(Bundles, PackerIsReproducibleAndTakesWhatTheSceneUses) {
  const std::string a = Pack(dir_ + "/a", "scene:bundled");
  const std::string b = Pack(dir_ + "/b", "scene:bundled");
  auto bytesA = engine::ReadFileBytes(a, 1 << 20);
  auto bytesB = engine::ReadFileBytes(b, 1 << 20);
  ASSERT_TRUE(bytesA && bytesB);
  EXPECT_EQ(*bytesA, *bytesB);
  std::string error;
  auto bundle = engine::Bundle::FromFile(a, &error);
  ASSERT_NE(bundle, nullptr) << error;
  EXPECT_EQ(bundle->name(), "bundled");
  // Only the scene was named to the packer, so the sound and the prefab must have been taken
  // because the scene uses them. Capitals sort before small letters, which puts scenes/ last.
  EXPECT_EQ(
      bundle->AllAssetNames(),
      (std::vector<std::string>{"Audios/beep.wav", "Prefabs/Crate.json", "scenes/bundled.json"}));
  EXPECT_EQ(bundle->SceneNames(), (std::vector<std::string>{"bundled"}));
}

TEST_F(Bundles, LoadAssetOpenSceneAndUnloadKeepingObjects) {
  const std::string path = Pack(dir_, "scene:bundled");
  Sim sim(Options());
  // The fixture's sound is stand-in bytes: read it as the content layer has it, undecoded.
  sim.content().loaders().Set(AssetType::Audio, nullptr);
  auto& bundles = sim.content().bundles();
  auto bundle = bundles.LoadFromFile("file://" + path);
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundles.LoadFromFile(path), nullptr);  // that name is loaded already
  EXPECT_TRUE(
      sim.Logged(engine::LogType::Error, path + ": a bundle named \"bundled\" is already loaded"));

  auto beep = bundles.LoadAsset(bundle, "Audios/beep", AssetType::Audio);
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->bytes(), "RIFF fake wav bytes");
  // The short name must give the very same object as the full one, not a second copy.
  EXPECT_EQ(bundles.LoadAsset(bundle, "beep", AssetType::Audio), beep);       // by its last part
  EXPECT_EQ(bundles.LoadAsset(bundle, "beep", AssetType::Texture), nullptr);  // wrong type
  EXPECT_NE(bundles.LoadAsset(bundle, "Crate", AssetType::Template), nullptr);

  ASSERT_TRUE(sim.LoadScene("bundled"));
  EXPECT_EQ(sim.world().Find("Speaker")->GetComponent<Door>()->hits, 7);
  EXPECT_NE(sim.world().Find("Crate (2)/Lid"), nullptr);  // the template came from the bundle

  // With false, assets already handed out live on with their bytes, while the bundle's scenes and
  // its name are given up.
  bundles.Unload(bundle, false);
  EXPECT_FALSE(beep->destroyed());
  EXPECT_EQ(beep->bytes(), "RIFF fake wav bytes");
  EXPECT_FALSE(sim.LoadScene("bundled"));  // gone with its bundle
  EXPECT_EQ(bundles.Find("bundled"), nullptr);
  EXPECT_NE(bundles.LoadFromFile(path), nullptr);  // and can be loaded again
}

TEST_F(Bundles, UnloadWithObjectsDestroysTheAssets) {
  const std::string path = Pack(dir_, "Prefabs/Crate");
  Sim sim(Options());
  auto bundle = sim.content().bundles().LoadFromFile(path);
  ASSERT_NE(bundle, nullptr);
  auto crate = sim.content().bundles().LoadAsset(bundle, "Prefabs/Crate", AssetType::Template);
  ASSERT_NE(crate, nullptr);
  EXPECT_NE(sim.content().scenes().Instantiate("Prefabs/Crate"), nullptr);
  // Unload is called on the bundle itself here, not through bundles(), and the content layer must
  // still stop finding the template. The Instantiate that worked before shows that the later null
  // is due to the unload.
  bundle->Unload(true);
  EXPECT_TRUE(crate->destroyed());
  EXPECT_TRUE(crate->bytes().empty());
  EXPECT_EQ(sim.content().scenes().Instantiate("Prefabs/Crate"), nullptr);
  EXPECT_EQ(bundle->LoadAsset("Prefabs/Crate", AssetType::Template, sim.log()), nullptr);
}

struct BadZip {
  const char* name;
  const char* entry;
};

void PrintTo(const BadZip& c, std::ostream* os) { *os << c.name << ": " << c.entry; }
class BundleEntryNames : public ::testing::TestWithParam<BadZip> {};

TEST_P(BundleEntryNames, UnsafeNamesAreRefused) {
  // The first entry is a good one, so a single bad name must be enough to refuse the whole bundle.
  const std::string bytes =
      content_test::StoredZip({{"scenes/ok.json", "{}"}, {GetParam().entry, "x"}});
  std::string error;
  EXPECT_EQ(engine::Bundle::FromBytes(bytes, "bad.bundle", &error), nullptr);
  EXPECT_NE(error.find("refused entry name"), std::string::npos) << error;
}

// The path a/../../x enters a, comes back to the top and then climbs one above it. ./x and a//b
// would stay inside the folder and are refused all the same, so the rule is stricter than not
// leaving it.
INSTANTIATE_TEST_SUITE_P(
    Table, BundleEntryNames,
    ::testing::Values(BadZip{"ParentFirst", "../x"}, BadZip{"ParentPastTheTop", "a/../../x"},
                      BadZip{"Absolute", "/etc/x"}, BadZip{"BackslashParent", "a\\..\\x"},
                      BadZip{"CurrentFolder", "./x"}, BadZip{"EmptyPart", "a//b"}),
    testsupport::ByName());

TEST(BundleFile, HandMadeZipOpens) {
  const std::string bytes = content_test::StoredZip({{"scenes/ok.json", "{\"objects\": []}"}});
  std::string error;
  auto bundle = engine::Bundle::FromBytes(bytes, "ok.bundle", &error);
  ASSERT_NE(bundle, nullptr) << error;
  EXPECT_TRUE(bundle->HasScene("ok"));
}

// A zip whose directory names one entry twice is refused saying so, not as a truncated file.
TEST(BundleFile, DuplicateEntryIsNamedAsTheFault) {
  const std::string bytes = content_test::StoredZip(
      {{"scenes/ok.json", "{\"objects\": []}"}, {"scenes/ok.json", "{\"objects\": []}"}});
  std::string error;
  EXPECT_EQ(engine::Bundle::FromBytes(bytes, "twice.bundle", &error), nullptr);
  EXPECT_EQ(error, "twice.bundle: not a usable bundle: two entries have the same name");

  Sim sim;
  EXPECT_EQ(sim.content().bundles().LoadFromBytes(bytes, "twice.bundle", "twice"), nullptr);
  // Exactly one line may be logged for the failure; ASSERT stops the test before the indexing
  // below if there is none.
  ASSERT_EQ(sim.logLines().size(), 1u);
  EXPECT_EQ(sim.logLines()[0].type, engine::LogType::Error);
  EXPECT_EQ(sim.logLines()[0].message,
            "twice.bundle: not a usable bundle: two entries have the same name");
}

TEST_F(Bundles, TruncatedAndCorruptFilesAreClearErrors) {
  const std::string path = Pack(dir_, "scene:bundled");
  auto bytes = engine::ReadFileBytes(path, 1 << 20);
  ASSERT_TRUE(bytes);
  std::string error;
  EXPECT_EQ(engine::Bundle::FromBytes(bytes->substr(0, bytes->size() / 2), "half.bundle", &error),
            nullptr);
  EXPECT_EQ(error.rfind("half.bundle: not a usable bundle: ", 0), 0u) << error;

  // Damage the first entry's data (after its 30-byte header and name): the checksum catches it.
  std::string damaged = *bytes;
  // A zip local header keeps the name length in bytes 26 and 27, low byte first: 0x0f, 0x00 gives
  // 15. The casts keep a byte of 0x80 or more from turning negative.
  const std::size_t nameLength =
      static_cast<unsigned char>(damaged[26]) | (static_cast<unsigned char>(damaged[27]) << 8);
  for (std::size_t i = 30 + nameLength; i < 30 + nameLength + 4; ++i)
    damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
  EXPECT_EQ(engine::Bundle::FromBytes(damaged, "bad.bundle", &error), nullptr);
  EXPECT_EQ(error.rfind("bad.bundle: not a usable bundle: ", 0), 0u) << error;

  Sim sim(Options());
  // The temporary stream closes at the end of this statement, so an empty file is on disk before
  // the load. It and the missing file must log one error each.
  std::ofstream(dir_ + "/empty.bundle") << "";
  EXPECT_EQ(sim.content().bundles().LoadFromFile(dir_ + "/empty.bundle"), nullptr);
  EXPECT_EQ(sim.content().bundles().LoadFromFile(dir_ + "/missing.bundle"), nullptr);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 2u);
}
