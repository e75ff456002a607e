// The meadow's palm and the props gallery played by their shipped touch scripts over the built
// content: the palm drops its coconuts as the T-Rex passes, and the gallery's run meets every
// prop and the raptor on its way to the goal arch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "GameSim.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/dinosaurs/BattleToVct.h"
#include "src/dinosaurs/CoconutTree.h"
#include "src/dinosaurs/Velociraptor.h"
#include "src/dinosaurs/Volcano.h"
#include "src/level/EpisodeAutoplay.h"
#include "src/mechanisms/Balloon.h"
#include "src/mechanisms/RoadBlock.h"
#include "src/mechanisms/RollWood.h"
#include "src/mechanisms/WoodBoxHeap.h"

namespace {

const std::filesystem::path kBuilt = std::filesystem::path(REX_BUILD_DIR) / "data";

gametest::GameSimOptions Options() {
  gametest::GameSimOptions options;
  options.fps = 60;
  options.dataDir = kBuilt;
  options.streamingAssetsPath = kBuilt / "bundles";
  options.renderResourceDir = (kBuilt / "resources").string();
  return options;
}

// `autoplay` is built from the runtime inside `game`, so it has to stay declared after it; it is
// then also destroyed first.
struct PlayWorld {
  gametest::GameSim game{Options()};
  game::EpisodeAutoplay autoplay{game.sim().runtime()};
  engine::testing::Sim& sim() { return game.sim(); }

  ::testing::AssertionResult Start(const std::string& scene) {
    // The scene must be in place before its script starts. Both share a name: "e_01" plays
    // autoplay/e_01.json.
    if (!sim().LoadScene(scene)) return ::testing::AssertionFailure() << "no scene " << scene;
    std::string error;
    if (!autoplay.Start((kBuilt / "autoplay" / (scene + ".json")).string(), &error))
      return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
  }
  template <class T>
  engine::Ref<T> Find() {
    return engine::Ref<T>(sim().world().FindObjectOfType<T>(true));
  }
};

TEST(MeadowPalm, TheTRexPassingThePalmBringsItsCoconutsDown) {
  PlayWorld w;
  ASSERT_TRUE(w.Start("e_01"));
  const auto palm = w.Find<game::CoconutTree>();
  ASSERT_TRUE(palm);
  ASSERT_EQ(palm->cocos.size(), 3u);
  const auto first = palm->cocos.front();
  EXPECT_TRUE(first->GetComponent<engine::Rigidbody2D>()->isKinematic()) << "hanging";
  // Waits at most 25 seconds for the drop, then one more before looking at the bodies, which began
  // as kinematic.
  ASSERT_TRUE(w.sim().RunUntil([&] { return palm->dropped(); }, 25));
  w.sim().RunFor(1);
  // A coconut may already be gone by now, and its reference then tests false; only those left are
  // checked.
  for (const auto& c : palm->cocos)
    if (c)
      EXPECT_EQ(c->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::BodyType2D::Dynamic);
  EXPECT_EQ(w.sim().CountLogged(engine::LogType::Error), 0u);
}

TEST(PropsGallery, ItsScriptMeetsEveryPropAndTheRaptorAndReachesTheGoal) {
  PlayWorld w;
  ASSERT_TRUE(w.Start("gallery_props"));
  const auto volcano = w.Find<game::Volcano>();
  const auto block = w.Find<game::RoadBlock>();
  const auto heap = w.Find<game::WoodBoxHeap>();
  const auto battle = w.Find<game::BattleToVct>();
  const auto raptor = w.Find<game::Velociraptor>();
  // All of them must exist at the outset. The road block above all: its being knocked away is read
  // from an empty reference, so one that was never found would count as knocked at the first
  // check.
  ASSERT_TRUE(volcano && block && heap && battle && raptor);
  std::vector<engine::Ref<game::Balloon>> balloons;
  for (game::Balloon* b : w.sim().world().FindObjectsOfType<game::Balloon>(true))
    balloons.emplace_back(b);
  ASSERT_EQ(balloons.size(), 2u);
  // These are latched with |= during the run because the states pass and the objects may vanish: a
  // raptor seen in Escape once still counts after its reference has emptied.
  bool erupted = false, knocked = false, toppled = false, fled = false, battled = false;
  int freed = 0, popped = 0;
  // The result of the wait isn't used; the flags and the autoplay's own result tell what happened.
  // The limit is a second longer than the script's, so that the autoplay can run into its own
  // limit and report it.
  w.sim().RunUntil(
      [&] {
        erupted |= volcano && volcano->eruptions() > 0;
        knocked |= !block;  // knocked away and gone
        toppled |= heap && heap->toppled();
        fled |= raptor && raptor->State() == game::RaptorState::Escape;
        battled |= battle && battle->running();
        // The sums cover only balloons that still exist, so they can fall again. If one flies off
        // and is then destroyed, f goes 0, 1, 0, and the maximum keeps `freed` at 1.
        int f = 0, p = 0;
        for (const auto& b : balloons)
          if (b) {
            f += b->freed();
            p += b->popped();
          }
        freed = std::max(freed, f);
        popped = std::max(popped, p);
        return w.autoplay.finished();
      },
      w.autoplay.script().timeLimit() + 1);
  const game::AutoplayResult& r = w.autoplay.result();
  EXPECT_TRUE(r.won()) << r.Line();
  EXPECT_TRUE(erupted);
  EXPECT_TRUE(knocked);
  EXPECT_TRUE(toppled);
  EXPECT_TRUE(battled);
  EXPECT_TRUE(fled);
  EXPECT_EQ(freed, 1) << "one flies off with its string";
  EXPECT_EQ(popped, 1) << "the other is popped by a tap";
  EXPECT_EQ(w.sim().CountLogged(engine::LogType::Error), 0u);
}

}  // namespace
