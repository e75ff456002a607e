// The bridge gallery played by its shipped touch script, as `--autoplay` plays it: the T-Rex
// reaches the goal, every bridge kind has carried it (or let it across), the floe and the
// waterfall met it, and nothing was logged as an error.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GalleryLevel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/level/Destination.h"
#include "src/mechanisms/Bridge_Blue.h"
#include "src/mechanisms/MacadamBridge.h"
#include "src/mechanisms/Waterfall.h"

namespace {

struct Touch {
  double at;
  engine::FingerPhase phase;
  engine::Vec2 screen;
};

// Gives an empty list, and leaves *timeLimit as it was, when the file can't be opened or isn't
// valid JSON; the test's first assertion turns that into a plain failure.
std::vector<Touch> ShippedScript(double* timeLimit) {
  std::ifstream in(std::string(REX_SOURCE_DIR) + "/content/autoplay/gallery_bridges.json");
  // The last argument turns parse exceptions off, so bad input comes back as a discarded value.
  const nlohmann::json script = nlohmann::json::parse(in, nullptr, false);
  std::vector<Touch> touches;
  if (script.is_discarded()) return touches;
  *timeLimit = script.value("timeLimit", 120.0);
  // A missing key throws here, and a phase other than "down" counts as a release.
  for (const auto& t : script.at("touches"))
    touches.push_back(
        {t.at("at"),
         t.at("phase") == "down" ? engine::FingerPhase::Down : engine::FingerPhase::Up,
         {t.at("x"), t.at("y")}});
  return touches;
}

TEST(GalleryBridges, TheTouchScriptRidesEveryBridgeToTheGoal) {
  double limit = 0;
  const std::vector<Touch> script = ShippedScript(&limit);
  ASSERT_FALSE(script.empty());
  gallerytest::GalleryLevel g;
  ASSERT_TRUE(g.ok());
  auto* goal = g.Get<game::Destination>("Destination");
  ASSERT_NE(goal, nullptr);
  const double start = g.Now();
  std::set<std::string> carriers;
  bool floeFloated = false;
  std::size_t next = 0;
  engine::Object* floe = g.Find("FloatingIce/Floe");
  // Time is measured from `start`, so whatever the level spent on setting up doesn't eat into the
  // script's limit.
  while (g.Now() - start < limit && !goal->reachedTime()) {
    // Touches that are due go in before the step, so that this step sees them. They are taken in
    // file order: one stamped 1.0 listed after one stamped 2.0 would wait until 2.0.
    while (next < script.size() && script[next].at <= g.Now() - start) {
      g.sim().services().input().Push({0, script[next].screen, script[next].phase});
      ++next;
    }
    g.sim().Step();
    if (engine::Object* c = g.Carrier()) {
      // Climbs to the topmost parent, so a Deck somewhere under Bridge_Gear is recorded as
      // "Bridge_Gear/Deck" and decks of the same name stay apart.
      engine::Object* o = c;
      while (o->transform().parent()) o = &o->transform().parent()->object();
      carriers.insert(o->name() + "/" + c->name());
    }
    // Latched, as one step with a non-kinematic body is enough.
    if (floe && !floe->GetComponent<engine::Rigidbody2D>()->isKinematic()) floeFloated = true;
  }
  ASSERT_TRUE(goal->reachedTime().has_value()) << "not won; the T-Rex is at x " << g.RexAt().x;
  const std::set<std::string> rides = {
      "Bridge_Sliding/Deck", "Bridge_Hang/SmallDeck",   "Bridge_Hang/BigDeck", "Bridge_Metal/Deck",
      "Bridge_Gear/Deck",    "RiseandfallBridge/Board", "Bridge_IceCake/Cake"};
  for (const std::string& r : rides) EXPECT_EQ(carriers.count(r), 1u) << r << " never carried it";
  // The ones it crosses without riding.
  EXPECT_FALSE(g.Find("Bridge_Blue")->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(g.Played("switch_plastic"), 4u) << "the rolling deck's segments";
  auto* macadam = g.Get<game::MacadamBridge>("MacadamBridge");
  for (const auto& m : macadam->mdStone) EXPECT_FALSE(m.stone->activeSelf());
  EXPECT_TRUE(floeFloated);
  EXPECT_GT(g.Get<game::Waterfall>("Waterfall")->splashCount(), 0);
  for (const std::string& e : g.Errors()) ADD_FAILURE() << e;
}

}  // namespace
