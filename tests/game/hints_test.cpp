// The two tap hints: where they stand at every screen shape, their fades and
// colliders, and the right hint going away for good at its trigger.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "GameSim.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Tweeners.h"
#include "src/level/GuideButton.h"
#include "src/level/LeftGuideButton.h"
#include "src/relays/Collider2DEvent.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Object;
using engine::Vec3;
using game::GuideButton;
using game::LeftGuideButton;

/// A level screen: a main camera 10 units in front of the scene, orthographic size 5.
struct HintWorld {
  gametest::GameSim game;
  Object* camera;
  Object* trigger;

  explicit HintWorld(int width = 1280, int height = 720)
      : game({.fps = 20, .screenWidth = width, .screenHeight = height}) {
    camera = sim().CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->orthographicSize = 5;
    camera->transform().SetPosition({4, 1, -10});
    trigger = sim().CreateObject("DisappearTrigger");
    trigger->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  }
  engine::testing::Sim& sim() { return game.sim(); }

  /// The right hint with its fields set before it wakes, as content does.
  GuideButton* Right() {
    Object* o = sim().CreateObject("GuideButton");
    o->SetActive(false);
    o->AddComponent<engine::BoxCollider2D>()->SetEnabled(false);
    auto* hint = o->AddComponent<GuideButton>();
    hint->disappearTrigger = engine::Ref<Object>(trigger);
    o->SetActive(true);
    sim().Step();
    return hint;
  }
  LeftGuideButton* Left() {
    Object* o = sim().CreateObject(LeftGuideButton::kObjectName);
    o->AddComponent<engine::BoxCollider2D>()->SetEnabled(false);
    auto* hint = o->AddComponent<LeftGuideButton>();
    sim().Step();
    return hint;
  }
  engine::Collider2D& Collider(const std::string& tag) {
    Object* o = sim().CreateObject(tag);
    o->SetTag(tag);
    return *o->AddComponent<engine::BoxCollider2D>();
  }
  void EnterTrigger(engine::Collider2D& other) {
    game::Collider2DEvent::Get(*trigger)->OnTriggerEnter2D(other);
  }
};

bool ColliderOn(const engine::Behaviour& hint) {
  return hint.object().GetComponent<engine::BoxCollider2D>()->enabled();
}
float FadingTo(const engine::Behaviour& hint) {
  const auto* tween = hint.object().GetComponent<engine::TweenAlpha>();
  return tween ? tween->to : -1;
}

// The right hint stands by the lower right corner of what the camera shows at every aspect,
// very wide screens included: a fixed place there once put it past the view's right edge.
struct HintScreen {
  const char* name;
  int width, height;
};

void PrintTo(const HintScreen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class GuideButtonPlace : public ::testing::TestWithParam<HintScreen> {};

TEST_P(GuideButtonPlace, StandsByTheLowerRightCornerOfTheView) {
  const HintScreen& screen = GetParam();
  HintWorld w(screen.width, screen.height);
  GuideButton* hint = w.Right();
  const Vec3 p = hint->transform().position();
  // The camera at x 4, y 1 sees 5 * aspect units either side and 5 up and down.
  const float halfWidth =
      5.0f * static_cast<float>(screen.width) / static_cast<float>(screen.height);
  EXPECT_NEAR(p.x, 4 + halfWidth - 2.2f, 1e-3);
  EXPECT_NEAR(p.y, 1 - 5 + 2.0f, 1e-3);
  EXPECT_NEAR(p.z, 0, 1e-4) << "on the scene's plane";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Screens, GuideButtonPlace,
                         ::testing::Values(HintScreen{"Tablet4x3", 1024, 768},
                                           HintScreen{"Wide16x9", 1280, 720},
                                           HintScreen{"Phone20x9", 2400, 1080},
                                           HintScreen{"Wide2_4To1", 2400, 1000}),
                         testsupport::ByName());
// clang-format on

TEST(GuideButton, ShownWhenTheLevelBeginsGoneForGoodAtItsTrigger) {
  HintWorld w;
  GuideButton* hint = w.Right();
  EXPECT_TRUE(ColliderOn(*hint));
  EXPECT_FLOAT_EQ(FadingTo(*hint), 1);
  const auto* tween = hint->object().GetComponent<engine::TweenAlpha>();
  EXPECT_FLOAT_EQ(tween->duration, game::HintFade::kDuration);

  w.EnterTrigger(w.Collider("PlayerHead"));
  EXPECT_TRUE(w.trigger->activeSelf()) << "only the Player tag counts";
  EXPECT_TRUE(ColliderOn(*hint));

  w.EnterTrigger(w.Collider("Player"));
  EXPECT_FALSE(w.trigger->activeSelf());
  EXPECT_FALSE(ColliderOn(*hint));
  EXPECT_FLOAT_EQ(FadingTo(*hint), 0);

  // A mechanism shows it again; a late second entry must not hide it.
  hint->Show();
  w.sim().RunFor(0.6);
  w.EnterTrigger(w.Collider("Player"));
  EXPECT_TRUE(ColliderOn(*hint)) << "the trigger is off: a second entry does nothing";
  EXPECT_FLOAT_EQ(FadingTo(*hint), 1);
}

TEST(GuideButton, HidingAHiddenHintLeavesItHidden) {
  HintWorld w;
  GuideButton* hint = w.Right();
  hint->Hide();
  w.sim().RunFor(0.6);
  hint->Hide();
  w.sim().RunFor(0.6);
  EXPECT_FALSE(ColliderOn(*hint));
  EXPECT_FLOAT_EQ(FadingTo(*hint), 0);
}

TEST(LeftGuideButton, StandsByTheLowerLeftCornerAndShowsOnlyWhenAsked) {
  HintWorld w;
  LeftGuideButton* hint = w.Left();
  const Vec3 p = hint->transform().position();
  EXPECT_NEAR(p.x, 4 - 5 * 16.0f / 9.0f + 2.2f, 1e-3);
  EXPECT_NEAR(p.y, 1 - 5 + 2.0f, 1e-3);
  EXPECT_FALSE(ColliderOn(*hint)) << "nothing at start beyond its place";
  EXPECT_FLOAT_EQ(FadingTo(*hint), -1);
  hint->Show();
  EXPECT_TRUE(ColliderOn(*hint));
  EXPECT_FLOAT_EQ(FadingTo(*hint), 1);
  hint->Hide();
  hint->Hide();
  EXPECT_FALSE(ColliderOn(*hint));
  EXPECT_FLOAT_EQ(FadingTo(*hint), 0);
}

}  // namespace
