// What a child must tap, seen at every screen shape the game is laid out for (4:3 tablets to
// 2.4:1 phones), over the game's built scenes: the play button on the title, every flag of the
// map with its number and head, the house button and the hint hand of the first episode. Each
// must lie wholly on the screen: a layout made for 16:9 alone once cut flags off at 4:3 and put
// the hint past the right edge of a very wide screen. The title's sun and T-Rex stay whole
// too (a 4:3 screen once cut them in half). The T-Rex, pushed against an episode's left wall,
// stays wholly on the screen too.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ChainGame.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRoot.h"
#include "tests/support/TestSupport.h"

namespace {

using gametest::Chain;

struct Screen {
  const char* name;
  int width, height;
};

// clang-format off
const Screen kScreens[] = {
    {"Tablet4x3", 1024, 768}, {"Wide16x9", 1280, 720}, {"Phone2_4To1", 2400, 1000}};
// clang-format on

/// One thing to tap (or, on the title, a picture the screen is drawn around): the object whose
/// drawings, its own and its children's, must be on screen.
struct Target {
  const char* scene;
  const char* object;
  const char* what;
};

// clang-format off
const Target kTargets[] = {
    {"title", "StartButton", "PlayButton"}, {"title", "Sun", "Sun"}, {"title", "Rex", "TRex"},
    {"selectmap", "Flag1", "Flag1"}, {"selectmap", "Flag2", "Flag2"},
    {"selectmap", "Flag3", "Flag3"}, {"selectmap", "Flag4", "Flag4"},
    {"selectmap", "Flag5", "Flag5"}, {"selectmap", "Flag6", "Flag6"},
    {"e_01", "UI Root/TopLeft/HomeButton/Back", "HouseButton"},
    {"e_01", "Main Camera/GuideButton", "HintHand"}};
// clang-format on

struct TapCase {
  Screen screen;
  Target target;
  std::string name;
};

void PrintTo(const TapCase& c, std::ostream* os) {
  *os << c.target.scene << " " << c.target.object << " at " << c.screen.width << "x"
      << c.screen.height;
}

std::vector<TapCase> TapCases() {
  std::vector<TapCase> cases;
  for (const Screen& s : kScreens)
    for (const Target& t : kTargets)
      cases.push_back({s, t, std::string(t.scene) + "_" + t.what + "_" + s.name});
  return cases;
}

/// The screen rectangle (pixels, origin bottom-left) around everything the object and its
/// active children draw: UI widgets through their root, the rest through the main camera.
::testing::AssertionResult ScreenRectOf(Chain& c, const engine::Object& object,
                                        engine::Bounds2* out) {
  engine::Camera* camera = engine::Camera::main(c.sim().runtime());
  bool any = false;
  for (const engine::Drawable* d : object.GetComponentsInChildren<engine::Drawable>()) {
    engine::Bounds2 world;
    if (!d->isActiveAndEnabled() || !d->WorldBounds(world)) continue;
    engine::Vec2 low, high;
    if (engine::UIRoot::IsUi(d->object())) {
      const engine::UIRoot* root = d->object().GetComponentInParent<engine::UIRoot>();
      if (root == nullptr) return ::testing::AssertionFailure() << "a widget without a UI root";
      low = root->UiToScreen(world.min);
      high = root->UiToScreen(world.max);
    } else {
      if (camera == nullptr) return ::testing::AssertionFailure() << "no main camera";
      low = camera->WorldToScreenPoint({world.min.x, world.min.y, 0}).xy();
      high = camera->WorldToScreenPoint({world.max.x, world.max.y, 0}).xy();
    }
    if (!any) *out = engine::Bounds2::At(low);
    out->Encapsulate(low);
    out->Encapsulate(high);
    any = true;
  }
  if (!any) return ::testing::AssertionFailure() << object.name() << " draws nothing";
  return ::testing::AssertionSuccess();
}

void ExpectWhollyOnScreen(const engine::Bounds2& r, const Screen& s, const std::string& what) {
  EXPECT_GE(r.min.x, 0) << what << " leaves by the left edge";
  EXPECT_GE(r.min.y, 0) << what << " leaves by the bottom edge";
  EXPECT_LE(r.max.x, s.width) << what << " leaves by the right edge";
  EXPECT_LE(r.max.y, s.height) << what << " leaves by the top edge";
}

class TapTarget : public ::testing::TestWithParam<TapCase> {
 protected:
  void SetUp() override {
    if (!gametest::BuiltContent())
      GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  }
};

TEST_P(TapTarget, IsWhollyOnScreen) {
  const TapCase& tc = GetParam();
  Chain c(tc.screen.width, tc.screen.height);
  ASSERT_TRUE(c.sim().LoadScene(tc.target.scene));
  // Past the map's heads popping up and the hint fading in.
  c.sim().RunFor(2.5);
  engine::Object* object = c.sim().world().Find(tc.target.object);
  ASSERT_NE(object, nullptr) << tc.target.object;
  if (const engine::Transform* head = object->transform().Find("Head")) {
    ASSERT_TRUE(head->object().activeInHierarchy()) << "the flag's head has not shown";
  }
  if (std::string(tc.target.what) == "HintHand") {
    const auto* hand = object->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(hand, nullptr);
    ASSERT_GT(hand->color.a, 0.5f) << "the hint is not shown as the episode begins";
  }
  engine::Bounds2 rect;
  ASSERT_TRUE(ScreenRectOf(c, *object, &rect));
  ExpectWhollyOnScreen(rect, tc.screen, tc.target.object);
}

INSTANTIATE_TEST_SUITE_P(Screens, TapTarget, ::testing::ValuesIn(TapCases()),
                         testsupport::NameBy(&TapCase::name));

// A child holding a finger on the left walks the T-Rex into an episode's left wall, where the
// camera stands at its leftmost: all of the T-Rex stays in view. (The camera's left stop was
// once set so that only a 16:9 view reached the wall, which cut the snout off.)
struct WallCase {
  const char* scene;
  Screen screen;
  std::string name;
};

void PrintTo(const WallCase& c, std::ostream* os) {
  *os << c.scene << " at " << c.screen.width << "x" << c.screen.height;
}

std::vector<WallCase> WallCases() {
  std::vector<WallCase> cases;
  for (const char* scene : {"e_01", "e_02", "e_03", "e_04", "e_05", "e_06"})
    for (const Screen& s : kScreens) cases.push_back({scene, s, std::string(scene) + "_" + s.name});
  return cases;
}

class LeftWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(LeftWall, KeepsTheTRexWhollyOnScreen) {
  if (!gametest::BuiltContent()) GTEST_SKIP() << "the game's content is not built (ninja rex_data)";
  const WallCase& wc = GetParam();
  const Screen& s = wc.screen;
  Chain c(s.width, s.height);
  ASSERT_TRUE(c.sim().LoadScene(wc.scene));
  c.sim().RunFor(1);
  c.input().Push({1, {s.width * 0.05f, s.height * 0.5f}, engine::FingerPhase::Down});
  c.sim().RunFor(6);
  engine::Object* rex = c.sim().world().Find("T-Rex");
  ASSERT_NE(rex, nullptr);
  engine::Bounds2 rect;
  ASSERT_TRUE(ScreenRectOf(c, *rex, &rect));
  ExpectWhollyOnScreen(rect, s, "the T-Rex");
}

INSTANTIATE_TEST_SUITE_P(Screens, LeftWall, ::testing::ValuesIn(WallCases()),
                         testsupport::NameBy(&WallCase::name));

}  // namespace
