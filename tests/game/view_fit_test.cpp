// The camera rule of the title and the map: the view keeps the layout's height on wide screens
// and pulls back on narrower ones until the layout's width fits, its bottom edge kept or its
// middle kept.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "GameSim.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "src/relays/ViewFit.h"
#include "tests/support/TestSupport.h"

namespace {

struct FitCase {
  const char* name;
  int width, height;
  bool keepBottom;
  float expectedSize, expectedY;
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << (c.keepBottom ? " bottom kept" : " middle kept");
}

class ViewFitShape : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewFitShape, ShowsTheWholeLayout) {
  const FitCase& c = GetParam();
  gametest::GameSim game({.fps = 10, .screenWidth = c.width, .screenHeight = c.height});
  engine::Object* o = game.sim().CreateObject("Main Camera");
  o->SetTag("MainCamera");
  o->SetActive(false);
  auto* camera = o->AddComponent<engine::Camera>();
  o->transform().SetPosition({1, 2, -10});
  auto* fit = o->AddComponent<game::ViewFit>();
  fit->halfExtents = {9, 5};
  fit->keepBottom = c.keepBottom;
  o->SetActive(true);
  game.sim().Step();
  EXPECT_NEAR(camera->orthographicSize, c.expectedSize, 1e-4f);
  EXPECT_GE(camera->halfWidth(), 9 - 1e-4f) << "the layout's width is cut";
  const engine::Vec3 p = o->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5f);
  EXPECT_NEAR(p.y, c.expectedY, 1e-4f);
  EXPECT_NEAR(p.z, -10, 1e-5f);
  // Still so a few frames on: the rule does not creep.
  game.sim().RunFor(0.5);
  EXPECT_NEAR(camera->orthographicSize, c.expectedSize, 1e-4f);
  EXPECT_NEAR(o->transform().position().y, c.expectedY, 1e-4f);
}

// 9 units either side need 9 / aspect up and down; the height never goes under 5.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Screens, ViewFitShape,
    ::testing::Values(
        FitCase{"Tablet4x3BottomKept",   1024, 768,  true,  6.75f,          2 + 1.75f},
        FitCase{"Tablet4x3MiddleKept",   1024, 768,  false, 6.75f,          2},
        FitCase{"Wide16x9BottomKept",    1280, 720,  true,  9 * 9 / 16.0f,  2 + 9 * 9 / 16.0f - 5},
        FitCase{"Phone2_4To1KeepsHeight", 2400, 1000, true,  5,              2}),
    testsupport::ByName());
// clang-format on

}  // namespace
