/*
 * Proves when sound files are read by taking them away: clips are deleted from a private copy of
 * the fixtures, and a sound that still plays must have been read earlier. The three tests cover
 * objects that read their sounds at Start, a preload of a clip that does not exist, and a scene
 * load that reads what its objects list. Evidence comes from the source returned by PlayOneShot,
 * the number of warnings, and the library's count of file reads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameSim.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "src/level/Destination.h"
#include "src/level/Fireworks.h"
#include "src/level/POP.h"
#include "src/level/Star.h"
#include "src/services/MgrAudio.h"

namespace {

namespace fs = std::filesystem;
using game::App;
using game::MgrAudio;
using gametest::GameSim;
using gametest::GameSimOptions;
using gametest::TempDir;

/// A game over a copy of the fixtures, so a test may take clips away from under it.
struct CopiedGame {
  // Members are initialised in the order they are declared, and this order matters: the folder is
  // made, then filled, and only then does the game open it. Destruction runs backwards, so the
  // game is gone before its folder is.
  TempDir data{"preload"};
  // Exists only to run the copy between its two neighbours. A failed copy throws, so the test
  // fails here instead of running over an empty folder.
  bool copied = [this] {
    fs::copy(REX_SOURCE_DIR "/tests/game/fixtures/data", data.path, fs::copy_options::recursive);
    return true;
  }();
  GameSim game{[this] {
    GameSimOptions options;
    options.dataDir = data.path;
    options.overrides.exportModel = game::ExportModel::Debug;  // warnings stay countable
    return options;
  }()};

  void RemoveClip(const std::string& name) {
    // remove returns false when there was no such file, so a misspelt name fails here and cannot
    // pass as a deleted clip.
    ASSERT_TRUE(fs::remove(data.path / "resources" / "Audios" / (name + ".wav"))) << name;
  }
  // Counts since the game began, so tests compare it with a value taken earlier.
  std::size_t Warnings() { return game.sim().CountLogged(engine::LogType::Warning); }
};

}  // namespace

TEST(AudioPreload, LevelObjectsReadTheirSoundsWhenTheyStartNotWhenTheyPlay) {
  CopiedGame g;
  engine::World& world = g.game.sim().world();
  world.CreateObject("star")->AddComponent<game::Star>();
  world.CreateObject("bubble")->AddComponent<game::POP>();
  world.CreateObject("fireworks")->AddComponent<game::Fireworks>();
  world.CreateObject("goal")->AddComponent<game::Destination>();
  g.game.sim().Step();  // every Start

  // With the files gone, only what was read at Start can still play.
  const std::vector<std::string> preloaded = {game::Star::kSound, game::POP::kSound,
                                              "fireworks_1",      "fireworks_2",
                                              "fireworks_3",      game::Destination::kFinalMusic};
  for (const auto& name : preloaded) g.RemoveClip(name);
  // The counter-example: it shows that a clip nobody read really fails once its file is gone, so
  // the successes above mean something.
  g.RemoveClip("button_press");  // no level object plays it: nothing read it
  MgrAudio* audio = App::Audio();
  ASSERT_NE(audio, nullptr);
  const std::size_t before = g.Warnings();
  for (const auto& name : preloaded) EXPECT_NE(audio->PlayOneShot(name), nullptr) << name;
  EXPECT_EQ(g.Warnings(), before);
  EXPECT_EQ(audio->PlayOneShot("button_press"), nullptr);
  EXPECT_EQ(g.Warnings(), before + 1);
}

TEST(AudioPreload, AMissingClipIsReportedWhenPlayedNotWhenPreloaded) {
  CopiedGame g;
  MgrAudio* audio = App::Audio();
  ASSERT_NE(audio, nullptr);
  const std::size_t before = g.Warnings();
  audio->Preload("no_such_clip");
  EXPECT_EQ(g.Warnings(), before);
  EXPECT_EQ(audio->PlayOneShot("no_such_clip"), nullptr);
  EXPECT_EQ(g.Warnings(), before + 1);
}

// A level's load reads what its objects list before they wake, so neither their Start nor their
// first play reads a file, and nothing is read twice.
TEST(AudioPreload, ALevelsLoadReadsWhatItsObjectsListBeforeTheyWake) {
  CopiedGame g;
  testsupport::WriteFile(g.data / "scenes" / "probe.json", R"({"name": "probe", "objects": [
    {"name": "star", "components": [{"type": "Star"}]},
    {"name": "bubble", "components": [{"type": "POP"}]},
    {"name": "fireworks", "components": [{"type": "Fireworks"}]},
    {"name": "goal", "components": [{"type": "Destination"}]}]})");
  engine::AudioLibrary& library = g.game.services().audioLibrary();
  // Baseline, so reads made before this scene loads do not count.
  const std::size_t before = library.reads();
  std::size_t readWhenShown = 0;
  // Takes the count as the load reports itself done, before the frames stepped below. If the
  // callback never ran, the value would stay 0 and the comparison with the list would fail.
  g.game.sim().content().scenes().OnLoaded(
      [&](const std::string&) { readWhenShown = library.reads() - before; });
  ASSERT_TRUE(g.game.sim().LoadScene("probe"));
  const std::vector<std::string> listed = {game::Star::kSound,
                                           game::POP::kSound,
                                           "fireworks_1",
                                           "fireworks_2",
                                           "fireworks_3",
                                           game::Destination::kLevelMusic,
                                           game::Destination::kFinalMusic};
  // Equality catches both faults: fewer than seven means a listed clip was left for later, more
  // means one was read twice.
  EXPECT_EQ(readWhenShown, listed.size());
  g.game.sim().Step(2);  // every Start; the goal starts its music
  EXPECT_EQ(library.reads() - before, listed.size());
  for (const auto& name : listed) g.RemoveClip(name);
  MgrAudio* audio = App::Audio();
  ASSERT_NE(audio, nullptr);
  const std::size_t warnings = g.Warnings();
  for (const auto& name : listed) EXPECT_NE(audio->PlayOneShot(name), nullptr) << name;
  EXPECT_EQ(g.Warnings(), warnings);
  // Still seven after Start and after playing each one, so the plays were served from memory.
  EXPECT_EQ(library.reads() - before, listed.size());
}
