// A template whose children are copies of itself grows by powers: one scene load or copy makes
// at most SceneBuilder::kMaxObjects objects, says so once, and leaves nothing of it behind.
// Big single objects are built over frames like big scenes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "TestComponents.h"
#include "engine/content/Content.h"
#include "engine/testing/Sim.h"
#include "tests/support/TestSupport.h"

using namespace content_test;
using engine::testing::Sim;

namespace {

using nlohmann::json;

// "Prefabs/Bomb" is an object with two copies of itself: 2^17 objects down to the depth limit.
// "bomb" is a scene of one, "wide" one object of 1000 children whose door points at the last.
struct Data {
  testsupport::TempDir temp{"object-limit"};
  std::string dir = temp.path.string();
  Data() {
    std::filesystem::create_directories(temp.path / "scenes");
    std::filesystem::create_directories(temp.path / "resources" / "Prefabs");
    const json self = {{"template", "Prefabs/Bomb"}};
    testsupport::WriteFile(temp.path / "resources" / "Prefabs" / "Bomb.json",
                           json{{"name", "B"}, {"children", {self, self}}}.dump());
    testsupport::WriteFile(temp.path / "scenes" / "bomb.json",
                           json{{"objects", {self, {{"name", "Rest"}}}}}.dump());
    json children = json::array();
    for (int i = 0; i < 1000; ++i) children.push_back({{"name", "C" + std::to_string(i)}});
    const json big = {{"name", "Big"},
                      {"components", {{{"type", "Door"}, {"target", {{"ref", "Big/C999"}}}}}},
                      {"children", children}};
    testsupport::WriteFile(temp.path / "scenes" / "wide.json",
                           json{{"objects", {big, {{"name", "Rest"}}}}}.dump());
  }
};

engine::testing::SimOptions Options(const std::string& dir) {
  return {.fps = 4, .dataDir = dir, .registerComponents = RegisterTestComponents};
}

bool LoggedError(const Sim& sim, const std::string& part) {
  for (auto& l : sim.logLines())
    if (l.type == engine::LogType::Error && l.message.find(part) != std::string::npos) return true;
  return false;
}

struct BombCase {
  const char* name;
  // Makes the bomb one way; true when that way reported success.
  std::function<bool(Sim&)> make;
};

const BombCase kWays[] = {
    {"LoadNow", [](Sim& sim) { return sim.LoadScene("bomb"); }},
    {"LoadAsync",
     [](Sim& sim) {
       auto load = sim.content().scenes().LoadAsync("bomb");
       for (int i = 0; i < 2000 && !load.isDone(); ++i) sim.Step();
       return !load.failed();
     }},
    {"Instantiate",
     [](Sim& sim) { return sim.content().scenes().Instantiate("Prefabs/Bomb") != nullptr; }},
    {"Check", [](Sim& sim) { return sim.content().scenes().Check("bomb") >= 0; }},
};

void PrintTo(const BombCase& c, std::ostream* os) { *os << c.name; }

class TemplateBomb : public ::testing::TestWithParam<BombCase> {};

TEST_P(TemplateBomb, IsRefusedWithOneErrorAndLeavesNothing) {
  Data data;
  Sim sim(Options(data.dir));
  sim.CreateObject("Old");
  const std::size_t before = sim.world().objectCount();
  EXPECT_FALSE(GetParam().make(sim));
  sim.Step();
  EXPECT_EQ(sim.world().objectCount(), before);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 1u);
  EXPECT_TRUE(LoggedError(sim, "more than 50000 objects"));
  EXPECT_NE(sim.world().Find("Old"), nullptr);
  // The depth limit is met at every leaf: said once, not once per leaf.
  EXPECT_LE(sim.CountLogged(engine::LogType::Warning), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, TemplateBomb, ::testing::ValuesIn(kWays),
                         testsupport::NameBy(&BombCase::name));

TEST(ObjectLimit, TheBombBundleIsRefusedAndTheSceneBeforeStays) {
  // The saved input: a few hundred bytes whose template holds four copies of itself.
  const std::string path =
      std::string(REX_SOURCE_DIR) + "/tests/fuzz/regressions/bundle/template-bomb.bundle";
  Sim sim(Options("/nonexistent"));
  ASSERT_NE(sim.content().bundles().LoadFromFile(path), nullptr);
  sim.CreateObject("Old");
  auto load = sim.content().scenes().LoadAsync("bomb");
  for (int i = 0; i < 2000 && !load.isDone(); ++i) sim.Step();
  EXPECT_TRUE(load.failed());
  EXPECT_EQ(sim.world().objectCount(), 1u);
  EXPECT_NE(sim.world().Find("Old"), nullptr);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 1u);
  EXPECT_TRUE(LoggedError(sim, "more than 50000 objects"));
}

TEST(ObjectLimit, OneBigObjectLoadsOverFramesWithinTheBudget) {
  Data data;
  Sim sim(Options(data.dir));
  auto& scenes = sim.content().scenes();
  scenes.SetObjectsPerFrame(100);
  auto load = scenes.LoadAsync("wide");
  std::size_t previous = sim.world().objectCount();
  int frames = 0;
  while (!load.isDone() && frames < 100) {
    sim.Step();
    ++frames;
    const std::size_t now = sim.world().objectCount();
    if (!load.isDone()) {
      EXPECT_LE(now, previous + 101) << "frame " << frames;  // + the holder
    }
    previous = now;
  }
  ASSERT_TRUE(load.isDone());
  EXPECT_FALSE(load.failed());
  EXPECT_GE(frames, 10);
  engine::Object* big = sim.world().Find("Big");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->transform().childCount(), 1000);
  auto* door = big->GetComponent<Door>();
  EXPECT_EQ(door->target.get(), sim.world().Find("Big/C999"));
  EXPECT_EQ(door->awakes, 1);
  EXPECT_NE(sim.world().Find("Rest"), nullptr);
  EXPECT_EQ(sim.CountLogged(engine::LogType::Warning), 0u);
}

}  // namespace
