// Every cage kind opened in turn in the gallery, as a child opens it: the lever taps, the rope
// bitten and pulled, the stone pushed in, the ice charged. Each cage's dinosaurs are freed and
// removed, the T-Rex gets its control back after each, and the walk ends at the goal. The same
// run, played from the gallery's shipped touch script, frees them all too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "CageGallery.h"
#include "engine/input/TouchScript.h"
#include "src/mechanisms/Cage_Green.h"
#include "src/mechanisms/Cage_HoistIce.h"
#include "src/mechanisms/Cage_Ice.h"
#include "src/mechanisms/Cage_Wood.h"

namespace {

using gallerytest::Gallery;

bool AllGone(const std::vector<engine::Ref<game::DinosaurAI>>& dinosaurs) {
  for (const auto& d : dinosaurs)
    if (d) return false;
  return true;
}

/// Plays the gallery through by its cages' own state; what it did is in `g.touches`.
void PlayThrough(Gallery& g, std::vector<std::string>& opened) {
  auto freed = [&](const std::string& cage, double timeout) {
    const auto dinosaurs = g.DinosaursOf(cage);
    const bool ok = g.RunUntil([&] { return AllGone(dinosaurs) && g.PlayerSteers(); }, timeout);
    if (ok) opened.push_back(cage);
    g.sim().RunFor(0.3);
    return ok;
  };
  auto walkTo = [&](float x) { return g.HoldRightUntil([&] { return g.RexX() >= x; }, 30); };
  auto lever = [&](const std::string& cage, double timeout) {
    g.TapObject(cage + "/Switch");
    return freed(cage, timeout);
  };
  g.sim().RunFor(0.5);
  for (const char* cage : {"Cage_Yellow", "Cage_PurpleOrCyan", "Cage_LightBlue"}) {
    const float leverX = g.Find(cage)->transform().position().x;
    if (cage != std::string("Cage_Yellow")) {
      ASSERT_TRUE(walkTo(leverX - 14)) << cage;
    }
    ASSERT_TRUE(lever(cage, 30)) << cage;
  }
  // The gate: no dinosaur, the way opens and control comes back.
  ASSERT_TRUE(walkTo(g.Find("Cage_Orange")->transform().position().x - 14));
  const engine::Ref<engine::Object> barrier(g.Find("Cage_Orange/Barrier"));
  ASSERT_TRUE(barrier);
  g.TapObject("Cage_Orange/Switch");
  ASSERT_TRUE(g.RunUntil([&] { return !barrier->activeSelf() && g.PlayerSteers(); }, 20));
  opened.push_back("Cage_Orange");
  g.sim().RunFor(0.3);

  ASSERT_TRUE(walkTo(g.Find("Cage_Hoist")->transform().position().x - 16));
  ASSERT_TRUE(lever("Cage_Hoist", 30));

  ASSERT_TRUE(walkTo(g.Find("Cage_HoistIce")->transform().position().x - 16));
  auto* hoistIce = g.Find("Cage_HoistIce")->GetComponent<game::Cage_HoistIce>();
  g.TapObject("Cage_HoistIce/Switch");
  ASSERT_TRUE(g.RunUntil([&] { return hoistIce->shell.awaitingCharge; }, 30));
  g.sim().RunFor(0.5);
  g.Tap({1000, 360});  // the right half of the screen: charge
  ASSERT_TRUE(freed("Cage_HoistIce", 30));

  // The rope: bitten, then walked backwards until the door is up.
  auto* green = g.Find("Cage_Green")->GetComponent<game::Cage_Green>();
  ASSERT_TRUE(walkTo(green->ropeTargetX - 6));
  g.TapObject("Cage_Green/RopePoint/Handle");
  ASSERT_TRUE(g.RunUntil([&] { return g.rex()->ropeHeld() && g.PlayerSteers(); }, 20));
  g.sim().RunFor(0.3);
  const engine::Vec2 behind{150, 560};
  g.Push(0, engine::FingerPhase::Down, behind);
  ASSERT_TRUE(g.RunUntil([&] { return !green->isPulling; }, 20));
  g.Push(0, engine::FingerPhase::Up, behind);
  ASSERT_TRUE(freed("Cage_Green", 30));

  // The ice by the way: walked into, looked at, charged.
  auto* ice = g.Find("Cage_Ice")->GetComponent<game::Cage_Ice>();
  ASSERT_TRUE(g.HoldRightUntil(
      [&] { return g.rex()->ControlMode() == game::RexControlMode::LoseControl; }, 30))
      << "the T-Rex got as far as x " << g.RexX();
  ASSERT_TRUE(g.RunUntil([&] { return ice->shell.awaitingCharge; }, 20));
  g.sim().RunFor(0.5);
  g.Tap({1000, 360});
  ASSERT_TRUE(freed("Cage_Ice", 30));

  // The stone pushed into the wooden cage.
  auto* wood = g.Find("Cage_Wood")->GetComponent<game::Cage_Wood>();
  EXPECT_TRUE(g.HoldRightUntil([&] { return wood->arrived(); }, 40))
      << "stone at x " << wood->stone->transform().position().x << ", T-Rex at x " << g.RexX()
      << " after " << g.Now() << " s";
  ASSERT_TRUE(freed("Cage_Wood", 30));

  ASSERT_TRUE(g.HoldRightUntil([&] { return g.MapRequested(); }, 40));
}

TEST(CageGallery, EveryCageKindOpensInTurnAndTheWalkEndsAtTheGoal) {
  Gallery g;
  ASSERT_TRUE(g.Load());
  std::vector<std::string> opened;
  PlayThrough(g, opened);
  EXPECT_EQ(opened, gallerytest::kCages);
  EXPECT_EQ(g.sim().CountLogged(engine::LogType::Error), 0u);
  // Written out on request (also after a failure), as the gallery's touch script.
  if (const char* out = std::getenv("REX_WRITE_GALLERY_SCRIPT")) {
    std::ofstream(out) << g.Script(g.Now() + 30);
  }
}

}  // namespace

namespace {

TEST(CageGallery, ItsTouchScriptFreesEveryDinosaur) {
  Gallery g;
  ASSERT_TRUE(g.Load());
  std::vector<std::vector<engine::Ref<game::DinosaurAI>>> caged;
  for (const std::string& cage : gallerytest::kCages) caged.push_back(g.DinosaursOf(cage));
  engine::TouchScript script;
  std::string error;
  ASSERT_TRUE(
      script.Load(std::string(REX_SOURCE_DIR) + "/content/autoplay/gallery_cages.json", &error))
      << error;
  script.Attach(g.game.services().input(), g.sim().time());
  EXPECT_TRUE(g.RunUntil([&] { return g.MapRequested(); }, script.timeLimit()))
      << "the T-Rex got as far as x " << g.RexX();
  for (std::size_t i = 0; i < caged.size(); ++i)
    EXPECT_TRUE(AllGone(caged[i])) << gallerytest::kCages[i];
  EXPECT_EQ(g.sim().CountLogged(engine::LogType::Error), 0u);
}

}  // namespace
