// Episodes played by their touch scripts: the runner over small drop scenes of its own (the goal
// reached by a falling body, or missed), and the game's first episode played through by the
// script the build ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "GameSim.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Scenes.h"
#include "src/level/Destination.h"
#include "src/level/EpisodeAutoplay.h"

namespace {

const std::filesystem::path kFixture =
    std::filesystem::path(REX_SOURCE_DIR) / "tests/game/fixtures/autoplay";
const std::filesystem::path kBuilt = std::filesystem::path(REX_BUILD_DIR) / "data";

gametest::GameSimOptions Options(const std::filesystem::path& data) {
  gametest::GameSimOptions options;
  options.fps = 60;
  options.dataDir = data;
  options.streamingAssetsPath = data / "bundles";
  options.renderResourceDir = (data / "resources").string();
  return options;
}

/// A headless game as the executable runs it: physics, input, widgets, tweens, animation,
/// sound on the null backend, visibility, and links recorded.
struct PlayWorld {
  explicit PlayWorld(const std::filesystem::path& data) : game(Options(data)) {}

  engine::testing::Sim& sim() { return game.sim(); }
  /// Loads the scene and starts its script; the run is then stepped until it ends.
  ::testing::AssertionResult Play(const std::string& scene, const std::filesystem::path& script) {
    if (!sim().LoadScene(scene)) return ::testing::AssertionFailure() << "no scene " << scene;
    std::string error;
    if (!autoplay.Start(script.string(), &error)) return ::testing::AssertionFailure() << error;
    sim().RunUntil([&] { return autoplay.finished(); }, autoplay.script().timeLimit() + 1);
    if (!autoplay.finished()) return ::testing::AssertionFailure() << "the run never ended";
    return ::testing::AssertionSuccess();
  }

  gametest::GameSim game;
  // Last: it goes before the input it feeds.
  game::EpisodeAutoplay autoplay{game.sim().runtime()};
};

TEST(EpisodeAutoplay, AGoalReachedByAFallEndsOnTheMapWithItsTime) {
  PlayWorld w(kFixture);
  ASSERT_TRUE(w.Play("drop_goal", kFixture / "autoplay/drop_goal.json"));
  const game::AutoplayResult& r = w.autoplay.result();
  EXPECT_TRUE(r.won());
  EXPECT_TRUE(r.mapRequested);
  EXPECT_TRUE(r.sceneChanged);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(w.sim().content().scenes().activeScene(), "selectmap");
  // The body's foot falls 4 units to the trigger's top: sqrt(2 * 4 / 9.81) = 0.90 s, plus at
  // most a physics step and a frame.
  ASSERT_TRUE(r.reachedAt.has_value());
  EXPECT_GT(*r.reachedAt, 0.88);
  EXPECT_LT(*r.reachedAt, 0.96);
  char expected[64];
  std::snprintf(expected, sizeof expected, "won drop_goal at %.2f s", *r.reachedAt);
  EXPECT_EQ(r.Line(), expected);
  // The map comes 4.1 s after the goal and through "Loading"; the run ends as soon as it shows.
  EXPECT_GT(w.autoplay.elapsed(), *r.reachedAt + game::Destination::kMapDelay);
  EXPECT_LT(w.autoplay.elapsed(), 12);
}

TEST(EpisodeAutoplay, AMissedGoalGivesUpAtTheTimeLimitSayingWhereTheTRexIs) {
  PlayWorld w(kFixture);
  ASSERT_TRUE(w.Play("drop_miss", kFixture / "autoplay/drop_miss.json"));
  const game::AutoplayResult& r = w.autoplay.result();
  EXPECT_FALSE(r.won());
  EXPECT_FALSE(r.reachedAt.has_value());
  EXPECT_FALSE(r.mapRequested);
  EXPECT_TRUE(r.timedOut);
  EXPECT_NEAR(w.autoplay.elapsed(), 3.0, 1e-6);
  EXPECT_EQ(w.sim().content().scenes().activeScene(), "drop_miss");
  // At rest on the ground's top (y -2.5), half its height above it.
  EXPECT_EQ(r.Line(), "not won drop_miss (T-Rex at x -6.0, y -2.0)");
}

TEST(EpisodeAutoplay, RefusesAScriptForAnotherSceneABrokenOneOrNoInput) {
  {
    PlayWorld w(kFixture);
    ASSERT_TRUE(w.sim().LoadScene("drop_miss"));
    std::string error;
    EXPECT_FALSE(w.autoplay.Start((kFixture / "autoplay/drop_goal.json").string(), &error));
    EXPECT_EQ(error, "autoplay: the script plays \"drop_goal\" but the scene is \"drop_miss\"");
    EXPECT_FALSE(w.autoplay.started());
    EXPECT_FALSE(w.autoplay.Start((kFixture / "autoplay/none.json").string(), &error));
    EXPECT_NE(error.find("none.json: cannot be read"), std::string::npos) << error;
    ASSERT_TRUE(w.autoplay.Start((kFixture / "autoplay/drop_miss.json").string(), &error)) << error;
    EXPECT_FALSE(w.autoplay.Start(&error));
    EXPECT_EQ(error, "autoplay: already started");
  }
  {
    gametest::GameSim game(Options(kFixture));
    ASSERT_TRUE(game.sim().LoadScene("drop_goal"));
    // A run with no input service (every run has one; a script must not assume it).
    game.sim().runtime().Provide<engine::Input>(nullptr);
    game::EpisodeAutoplay autoplay(game.sim().runtime());
    std::string error;
    EXPECT_FALSE(autoplay.Start((kFixture / "autoplay/drop_goal.json").string(), &error));
    EXPECT_EQ(error, "autoplay: there is no input to play the script into");
  }
}

TEST(EpisodeAutoplay, QuitsTheRunWhenAskedOnceItHasEnded) {
  PlayWorld w(kFixture);
  game::EpisodeAutoplay quitting(w.sim().runtime(), {.quitWhenDone = true});
  ASSERT_TRUE(w.sim().LoadScene("drop_miss"));
  ASSERT_TRUE(quitting.Start((kFixture / "autoplay/drop_miss.json").string()));
  w.sim().RunFor(2.9);
  EXPECT_FALSE(w.sim().runtime().quitRequested());
  w.sim().RunFor(0.2);
  EXPECT_TRUE(quitting.finished());
  EXPECT_TRUE(w.sim().runtime().quitRequested());
}

// The game's first episode, its built content and the script the build ships with it.
TEST(EpisodeAutoplay, FirstEpisodeIsWonByItsScriptAndGoesBackToTheMap) {
  const auto script = kBuilt / "autoplay/e_01.json";
  ASSERT_TRUE(std::filesystem::exists(script)) << script << " is not built (ninja rex_data)";
  PlayWorld w(kBuilt);
  ASSERT_TRUE(w.Play("e_01", script));
  const game::AutoplayResult& r = w.autoplay.result();
  EXPECT_TRUE(r.reachedAt.has_value()) << r.Line();
  EXPECT_TRUE(r.mapRequested) << r.Line();
  EXPECT_TRUE(r.won()) << r.Line();
  EXPECT_FALSE(r.timedOut) << r.Line();
}

TEST(EpisodeAutoplay, FirstEpisodePlaysTheSameTwice) {
  const auto script = kBuilt / "autoplay/e_01.json";
  ASSERT_TRUE(std::filesystem::exists(script)) << script << " is not built (ninja rex_data)";
  auto run = [&](std::uint64_t& digest, std::string& line) {
    PlayWorld w(kBuilt);
    ASSERT_TRUE(w.Play("e_01", script));
    digest = w.sim().Digest();
    line = w.autoplay.result().Line();
  };
  std::uint64_t a = 0, b = 0;
  std::string lineA, lineB;
  run(a, lineA);
  run(b, lineB);
  EXPECT_EQ(lineA, lineB);
  EXPECT_EQ(a, b);
}

// Every sound an episode plays was read with its load: no played frame reads a file.
struct EpisodeCase {
  std::string name;
  friend void PrintTo(const EpisodeCase& c, std::ostream* os) { *os << c.name; }
};

class EpisodeSounds : public ::testing::TestWithParam<EpisodeCase> {};

TEST_P(EpisodeSounds, ReadsNoSoundOnceLoaded) {
  const std::string episode = GetParam().name;
  const auto script = kBuilt / "autoplay" / (episode + ".json");
  ASSERT_TRUE(std::filesystem::exists(script)) << script << " is not built (ninja rex_data)";
  PlayWorld w(kBuilt);
  ASSERT_TRUE(w.sim().LoadScene(episode));
  const engine::AudioLibrary& library = w.game.services().audioLibrary();
  const std::size_t loaded = library.reads();
  EXPECT_GT(loaded, 20u);
  std::set<std::string> held;
  for (const auto& file : std::filesystem::directory_iterator(kBuilt / "resources/Audios"))
    if (library.Has(file.path().stem().string())) held.insert(file.path().stem().string());
  std::string error;
  ASSERT_TRUE(w.autoplay.Start(script.string(), &error)) << error;
  const engine::Scenes& scenes = w.sim().content().scenes();
  w.sim().RunUntil([&] { return scenes.activeScene() != episode || w.autoplay.finished(); },
                   w.autoplay.script().timeLimit() + 1);
  EXPECT_GT(w.game.sounds().plays().size(), 20u);
  std::set<std::string> late;  // played, and not read with the load
  for (const auto& p : w.game.sounds().plays())
    if (!held.contains(p.clip)) late.insert(p.clip);
  std::string names;
  for (const auto& name : late) names += name + " ";
  EXPECT_EQ(library.reads(), loaded) << "read while played: " << names;
}

INSTANTIATE_TEST_SUITE_P(Episodes, EpisodeSounds,
                         ::testing::Values(EpisodeCase{"e_01"}, EpisodeCase{"e_02"},
                                           EpisodeCase{"e_03"}, EpisodeCase{"e_04"},
                                           EpisodeCase{"e_05"}, EpisodeCase{"e_06"}),
                         testsupport::ByName{});

}  // namespace
