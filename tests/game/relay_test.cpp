/*
 * Checks small worlds run step by step: a rock dropped through a trigger zone, markers going in
 * and out of the camera's view, and a button placed on screens of different shapes. The zone and
 * the marker pass their events to a relay component, which is fetched with Get and then calls the
 * subscribed handlers. Handlers are therefore added before the simulation runs. The visibility
 * tests move the camera and leave the objects where they are, and the wide-screen tests need no
 * steps at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSim.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "src/relays/Collider2DEvent.h"
#include "src/relays/Detection.h"
#include "src/relays/VisibleEvent.h"
#include "src/relays/VisibleRange.h"

namespace {

using engine::Object;
using engine::testing::Sim;
using game::Collider2DEvent;

/// Subscribes to the trigger-enter of a relay and notes who heard what.
struct Listener : engine::Behaviour {
  // Shared by the listeners of one test, so its order is the order of the calls. It must be set
  // before an entry arrives, because the handler uses it unchecked.
  std::vector<std::string>* heard = nullptr;
  std::string label;
  void Listen(Object& target) {
    // The handler captures this, so it must not run once the listener is destroyed; the second
    // relay test checks that.
    Collider2DEvent::Get(target)->Event_TriggerEnter2D.Add(
        this, [this](Object& self, engine::Collider2D& other) {
          heard->push_back(label + ":" + self.name() + "<-" + other.object().name());
        });
  }
};

struct TriggerWorld {
  Sim sim;
  Object* zone;
  Object* rock;
  TriggerWorld() {
    zone = sim.CreateObject("Zone");
    zone->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    zone->GetComponent<engine::BoxCollider2D>()->SetSize({4, 1});
    rock = sim.CreateObject("Rock");
    rock->transform().SetPosition({0, 3, 0});
    rock->AddComponent<engine::Rigidbody2D>();
    rock->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  }
};

TEST(Relay, SubscribersHearEveryEntryInTheOrderTheySubscribed) {
  // Declared before the world, so it is destroyed after the listeners that hold its address.
  std::vector<std::string> heard;
  TriggerWorld w;
  auto* first = w.sim.CreateObject("Cage")->AddComponent<Listener>();
  auto* second = w.sim.CreateObject("Dino")->AddComponent<Listener>();
  first->heard = second->heard = &heard;
  first->label = "cage";
  second->label = "dino";
  first->Listen(*w.zone);
  second->Listen(*w.zone);
  EXPECT_EQ(w.zone->GetComponents<Collider2DEvent>().size(), 1u) << "one relay per object";
  EXPECT_EQ(Collider2DEvent::Get(*w.zone), w.zone->GetComponent<Collider2DEvent>());
  ASSERT_TRUE(w.sim.RunUntil([&] { return !heard.empty(); }, 3.0));
  // RunUntil stops at the first step with a note, so both handlers must have run within the same
  // step.
  EXPECT_EQ(heard, (std::vector<std::string>{"cage:Zone<-Rock", "dino:Zone<-Rock"}));
}

TEST(Relay, ADestroyedSubscriberIsNeverCalled) {
  std::vector<std::string> heard;
  TriggerWorld w;
  auto* gone = w.sim.CreateObject("Gone")->AddComponent<Listener>();
  auto* stays = w.sim.CreateObject("Stays")->AddComponent<Listener>();
  gone->heard = stays->heard = &heard;
  gone->label = "gone";
  stays->label = "stays";
  gone->Listen(*w.zone);
  stays->Listen(*w.zone);
  // The destroyed listener had subscribed first. The later one still being called shows that the
  // entry did happen and that the gap does not stop the rest.
  w.sim.world().Destroy(&gone->object());
  ASSERT_TRUE(w.sim.RunUntil([&] { return !heard.empty(); }, 3.0));
  EXPECT_EQ(heard, (std::vector<std::string>{"stays:Zone<-Rock"}));
}

// ---- visibility --------------------------------------------------------------------------

/// A marker area with fixed world bounds that draws nothing.
struct Marker : engine::Drawable {
  engine::Vec2 half{1, 1};
  bool WorldBounds(engine::Bounds2& out) const override {
    const engine::Vec2 c = transform().position().xy();
    out = {c - half, c + half};
    return true;
  }
  void Draw(engine::DrawList&) override {}
};

struct ViewWorld {
  Sim sim;
  Object* camera;
  ViewWorld(int width = 1280, int height = 720)
      : sim({.screenWidth = width, .screenHeight = height}) {
    camera = sim.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->orthographicSize = 5;
  }
};

TEST(Visibility, RelayForwardsBothChanges) {
  ViewWorld w;
  Object* star = w.sim.CreateObject("Star");
  star->AddComponent<Marker>();
  int shown = 0, hidden = 0;
  auto* relay = game::VisibleEvent::Get(*star);
  EXPECT_EQ(game::VisibleEvent::Get(*star), relay);
  relay->Event_BecameVisible.Add([&] { ++shown; });
  relay->Event_BecameInvisible.Add([&] { ++hidden; });
  w.sim.Step(2);
  EXPECT_EQ(shown, 1);
  w.camera->transform().SetPosition({100, 0, 0});
  w.sim.Step(2);
  EXPECT_EQ(hidden, 1);
  // After the quit request the star comes back into view, which would otherwise raise shown to 2.
  w.sim.runtime().RequestQuit();
  w.camera->transform().SetPosition({0, 0, 0});
  w.sim.Step(2);
  EXPECT_EQ(shown, 1) << "nothing reaches a handler once the game is quitting";
}

TEST(Visibility, RangeSwitchesItsPartOffWhileTheMarkerIsOffScreen) {
  ViewWorld w;
  Object* part = w.sim.CreateObject("Bridge Part");
  Object* range = w.sim.CreateObject("Range", part);
  range->transform().SetPosition({30, 0, 0});  // off screen at start
  range->AddComponent<Marker>();
  auto* visibleRange = range->AddComponent<game::VisibleRange>();
  visibleRange->m_Target = part;
  w.sim.Step(1);
  EXPECT_FALSE(part->activeSelf()) << "off screen at start: switched off at once";
  // The range began as a child of the part it switches. Left there, it would go inactive with the
  // part and could not notice itself coming back into view, so it has to be moved out from under
  // it.
  ASSERT_NE(range->parent(), nullptr);
  EXPECT_EQ(range->parent()->name(), "Visible Root");
  // The name carries the state: dashes while off screen, zeros while on screen.
  EXPECT_EQ(range->name(), "( -  - )   Range");
  EXPECT_EQ(visibleRange->controlled(), part);

  w.camera->transform().SetPosition({30, 0, 0});
  w.sim.Step(2);
  EXPECT_TRUE(part->activeSelf());
  EXPECT_EQ(range->name(), "( 0 0 )   Range");

  // A range without a target controls nothing.
  Object* lone = w.sim.CreateObject("Lone");
  lone->transform().SetPosition({500, 0, 0});
  lone->AddComponent<Marker>();
  auto* idle = lone->AddComponent<game::VisibleRange>();
  w.sim.Step(2);
  EXPECT_EQ(idle->controlled(), nullptr);
  EXPECT_EQ(lone->name(), "( -  - )   Lone");
  EXPECT_EQ(w.sim.world().FindObjectsOfType<game::VisibleRange>().size(), 2u);
}

// ---- wide screens ------------------------------------------------------------------------

struct WideCase {
  int width, height;
  bool wide;
};

// A ratio of exactly 2.0 (1280 by 640) does not count as wide, while 2.1 (1344 by 640) does. On a
// wide screen the Home slot sets x to 50 and leaves y and z; otherwise x stays at -300.
TEST(Detection, OnlyScreensWiderThanTwoToOneMoveButtons) {
  for (const WideCase c : {WideCase{1280, 640, false}, WideCase{1344, 640, true},
                           WideCase{1280, 720, false}, WideCase{2400, 1080, true}}) {
    ViewWorld w(c.width, c.height);
    Object* home = w.sim.CreateObject("Home");
    home->transform().SetLocalPosition({-300, 200, 1});
    game::Detection::PlaceForWideScreen(*home, game::WideScreenSlot::Home);
    const engine::Vec3 p = home->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, c.wide ? 50.0f : -300.0f) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(p.y, 200);
    EXPECT_FLOAT_EQ(p.z, 1);
    bool ran = false;
    game::Detection::IfWideScreen(w.sim.runtime(), [&] { ran = true; });
    EXPECT_EQ(ran, c.wide);
  }
}

// Place sets x and does not add to the old value: the same button goes to -170 for Ad, then to
// -432.3 for AdClose. None and the cast value 9 share Rate's -3.5.
TEST(Detection, PlaceTable) {
  Sim sim;
  Object* button = sim.CreateObject("Button");
  const std::pair<game::WideScreenSlot, float> table[] = {
      {game::WideScreenSlot::Home, 50},         {game::WideScreenSlot::Ad, -170},
      {game::WideScreenSlot::AdClose, -432.3f}, {game::WideScreenSlot::Rate, -3.5f},
      {game::WideScreenSlot::None, -3.5f},      {static_cast<game::WideScreenSlot>(9), -3.5f}};
  for (auto [slot, x] : table) {
    game::Detection::Place(*button, slot);
    EXPECT_FLOAT_EQ(button->transform().localPosition().x, x) << static_cast<int>(slot);
  }
}

}  // namespace
