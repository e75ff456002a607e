/*
 * Drives scene loads through a Sim, mostly over a temporary folder with one generated scene,
 * "big". A load started with LoadAsync moves on as the test calls Step: the objects are built, the
 * preparers run, and then the scene is activated. LoadNow does the same within one call. Because
 * progress is tied to steps, the exact step counts in these tests are part of what they check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "TestComponents.h"
#include "engine/content/Content.h"
#include "engine/testing/Sim.h"

using namespace content_test;
using engine::testing::Sim;

namespace {

// A data folder with one scene of `count` root objects, each with a door pointing at the next.
std::string MakeBigScene(int count) {
  // The process id keeps test processes that run side by side apart. Tests within one process
  // share the path, and each call overwrites big.json.
  auto dir = std::filesystem::temp_directory_path() / ("rex-async-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  nlohmann::json objects = nlohmann::json::array();
  // The targets form a ring: with 20 objects Obj0 points at Obj1 and Obj19 back at Obj0, since (19
  // + 1) % 20 is 0. All but the last point at an object that comes later in the file, so a
  // reference cannot be resolved while its own object is being read.
  for (int i = 0; i < count; ++i)
    objects.push_back({{"name", "Obj" + std::to_string(i)},
                       {"components",
                        {{{"type", "Door"},
                          {"hits", i},
                          {"target", {{"ref", "Obj" + std::to_string((i + 1) % count)}}}}}}});
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a test reads it.
  std::ofstream(dir / "scenes" / "big.json")
      << nlohmann::json{{"name", "big"}, {"objects", objects}}.dump();
  return dir.string();
}

// Awaits a load from inside a routine and notes what co_await gave. Set load before starting Wait,
// which reads the member. The component must also outlive the scene switch, so its object has to
// be kept across it.
class Waiter : public engine::Behaviour {
 public:
  engine::SceneLoad load;
  bool resumed = false;
  bool result = false;
  engine::Routine Wait() {
    result = co_await load;
    resumed = true;
  }
};

}  // namespace

TEST(AsyncLoad, ProgressRisesHoldsAtNinetyAndActivatesOnce) {
  const std::string dir = MakeBigScene(20);
  Sim sim({.fps = 4, .dataDir = dir, .registerComponents = RegisterTestComponents});
  auto& scenes = sim.content().scenes();
  // At two objects a frame the 20 take about ten frames, well within the 30 steps below.
  scenes.SetObjectsPerFrame(2);
  sim.CreateObject("Old");
  int loadedCalls = 0;
  std::string loadedName;
  scenes.OnLoaded([&](const std::string& n) { ++loadedCalls, loadedName = n; });

  engine::Object* keeper = sim.CreateObject("Keeper");
  sim.world().DontDestroyOnLoad(keeper);
  auto* waiter = keeper->AddComponent<Waiter>();
  waiter->load = scenes.LoadAsync("big");
  // Set before the first step, so that no frame can activate the scene early.
  waiter->load.SetAllowSceneActivation(false);
  waiter->StartRoutine(waiter->Wait());

  std::vector<float> seen{waiter->load.progress()};
  for (int i = 0; i < 30; ++i) {
    sim.Step();
    seen.push_back(waiter->load.progress());
    EXPECT_EQ(sim.world().Find("Obj0"), nullptr) << "frame " << i;
    EXPECT_NE(sim.world().Find("Old"), nullptr);
  }
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  // std::unique drops only neighbouring repeats, which is enough here because progress never
  // falls.
  std::vector<float> distinct(seen.begin(), seen.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_GE(distinct.size(), 5u);  // spread over frames, not all at once
  // With everything built, progress rests at 0.9 until activation is allowed.
  EXPECT_FLOAT_EQ(seen.back(), 0.9f);
  EXPECT_FALSE(waiter->load.isDone());
  EXPECT_EQ(loadedCalls, 0);
  EXPECT_FALSE(waiter->resumed);

  waiter->load.SetAllowSceneActivation(true);
  sim.Step();
  EXPECT_TRUE(waiter->load.isDone());
  EXPECT_FLOAT_EQ(waiter->load.progress(), 1.0f);
  ASSERT_NE(sim.world().Find("Obj0"), nullptr);
  EXPECT_EQ(sim.world().Find("Old"), nullptr);
  EXPECT_NE(sim.world().Find("Keeper"), nullptr);
  // Obj19 closes the ring, so its target shows that references were resolved across the whole
  // scene.
  auto* door = sim.world().Find("Obj19")->GetComponent<Door>();
  EXPECT_EQ(door->target.get(), sim.world().Find("Obj0"));
  EXPECT_EQ(door->awakes, 1);
  EXPECT_EQ(loadedCalls, 1);
  EXPECT_EQ(loadedName, "big");
  EXPECT_EQ(scenes.activeScene(), "big");
  // The extra frames let the waiting routine resume and show that the loaded callback does not
  // fire again.
  sim.Step(3);
  EXPECT_EQ(loadedCalls, 1);
  EXPECT_TRUE(waiter->resumed);
  EXPECT_TRUE(waiter->result);
  std::filesystem::remove_all(dir);
}

// A scene that cannot be found still ends its load, as done and failed, so a caller waiting on
// isDone is not left hanging.
TEST(AsyncLoad, MissingSceneFinishesFailed) {
  Sim sim({.fps = 4, .dataDir = "/nonexistent", .registerComponents = RegisterTestComponents});
  auto load = sim.content().scenes().LoadAsync("nothing");
  sim.Step(2);
  EXPECT_TRUE(load.isDone());
  EXPECT_TRUE(load.failed());
  EXPECT_TRUE(sim.Logged(engine::LogType::Error, "Scene \"nothing\" not found"));
}

// Preparers: what a load does for its scene before waking it (pictures, sounds).
TEST(AsyncLoad, ActivationWaitsForEveryPreparerAndEachSeesTheBuiltObjectsAsleep) {
  const std::string dir = MakeBigScene(6);
  Sim sim({.fps = 4, .dataDir = dir, .registerComponents = RegisterTestComponents});
  auto& scenes = sim.content().scenes();
  // The preparers write here through references, so both records must outlive the loads below.
  struct Seen {
    int calls = 0, firsts = 0;
    std::size_t tops = 0;
    bool anyAwake = false, wholeFrame = false;
  } quick, slow;
  // Makes a preparer that returns true from its needed-th call on, noting what it was shown each
  // time.
  auto watch = [](Seen& seen, int needed) {
    return [&seen, needed](const engine::Scenes::Preparation& p) {
      ++seen.calls;
      // A bool adds 0 or 1, so this counts the calls marked as first. One for each preparer gives
      // the 2 expected below.
      seen.firsts += p.first;
      seen.tops = p.tops.size();
      seen.wholeFrame = p.wholeFrame;
      for (engine::Object* o : p.tops)
        if (o->activeInHierarchy()) seen.anyAwake = true;
      return seen.calls >= needed;
    };
  };
  scenes.AddPreparer(watch(quick, 1));
  const std::uint32_t slowId = scenes.AddPreparer(watch(slow, 4));
  engine::SceneLoad load = scenes.LoadAsync("big");
  sim.Step(2);  // read; built and the first preparation
  EXPECT_EQ(quick.calls, 1);
  EXPECT_FALSE(load.isDone());
  // The slow preparer is called in steps 2, 3 and 4, one short of the four it needs; step 5 brings
  // the fourth call and the activation.
  sim.Step(2);
  EXPECT_FALSE(load.isDone()) << "the slow preparer is not done yet";
  EXPECT_EQ(sim.world().Find("Obj0"), nullptr);
  sim.Step();
  EXPECT_TRUE(load.isDone());
  EXPECT_NE(sim.world().Find("Obj0"), nullptr);
  EXPECT_EQ(quick.calls, 1) << "a done preparer is not called again for that load";
  EXPECT_EQ(slow.calls, 4);
  EXPECT_EQ(quick.firsts + slow.firsts, 2);
  EXPECT_EQ(slow.tops, 6u);
  EXPECT_FALSE(slow.anyAwake || slow.wholeFrame);

  // A whole-frame switch runs them to the end at once; a removed one is not asked.
  scenes.RemovePreparer(slowId);
  // Clears the tallies in place, as the registered preparer still refers to this object.
  quick = {};
  sim.CreateObject("Old");
  bool oldSceneGone = false;
  scenes.AddPreparer([&](const engine::Scenes::Preparation&) {
    oldSceneGone = sim.world().Find("Old") == nullptr;
    return true;
  });
  ASSERT_TRUE(scenes.LoadNow("big"));
  EXPECT_TRUE(oldSceneGone) << "what only the old scene used can be freed before preparing";
  EXPECT_EQ(quick.calls, 1);
  EXPECT_TRUE(quick.wholeFrame);
  // Still the four calls of the first load, since the slow preparer was removed before this one.
  EXPECT_EQ(slow.calls, 4);
  std::filesystem::remove_all(dir);
}

// A preparer that throws is logged and no longer holds the load back. One that never returns true
// is given up by LoadNow with an error, while an asynchronous load keeps waiting until it is
// removed.
TEST(AsyncLoad, APreparerThatThrowsOrNeverFinishesDoesNotHangTheSwitch) {
  const std::string dir = MakeBigScene(3);
  Sim sim({.fps = 4, .dataDir = dir, .registerComponents = RegisterTestComponents});
  auto& scenes = sim.content().scenes();
  scenes.AddPreparer([](const engine::Scenes::Preparation&) -> bool {
    throw std::runtime_error("no pictures here");
  });
  const std::uint32_t endless =
      scenes.AddPreparer([](const engine::Scenes::Preparation&) { return false; });
  EXPECT_TRUE(scenes.LoadNow("big"));
  EXPECT_TRUE(sim.Logged(engine::LogType::Exception, "scene preparer: no pictures here"));
  EXPECT_TRUE(sim.Logged(engine::LogType::Error,
                         "Scene \"big\": its preparation did not finish; it is shown as it is"));
  EXPECT_NE(sim.world().Find("Obj0"), nullptr);

  // Asynchronously the endless one holds the load back, and the old scene plays on meanwhile.
  auto load = scenes.LoadAsync("big");
  sim.Step(10);
  EXPECT_FALSE(load.isDone());
  // Only the throwing preparer is left now, so the next step can activate the scene.
  scenes.RemovePreparer(endless);
  sim.Step();
  EXPECT_TRUE(load.isDone());
  EXPECT_FALSE(load.failed());
  std::filesystem::remove_all(dir);
}
