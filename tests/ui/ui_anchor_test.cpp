// Anchored UI stays on the screen's sides and corners whatever the window's shape.

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIRoot.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Checks where an anchored object lands for several window shapes, and that an anchor with no root
// above it leaves its object alone. Each case runs in a world of its own, because the screen size
// is part of the setup the simulation is built from. The expected half width is 384 * width /
// height: 1280x720 gives 682.667 and 2400x1000 gives 921.6.
struct AnchorCase {
  int width, height;
  AnchorSide side;
  float x, y;  // expected, in the root's virtual pixels (768 tall)
};

TEST(UIAnchor, PlacesItsObjectOnTheVirtualScreensEdgeForEveryShape) {
  const AnchorCase cases[] = {
      {1280, 720, AnchorSide::TopLeft, -682.667f, 384},
      {1280, 720, AnchorSide::TopRight, 682.667f, 384},
      {1024, 768, AnchorSide::TopLeft, -512, 384},
      {2400, 1000, AnchorSide::TopLeft, -921.6f, 384},
      {1024, 768, AnchorSide::BottomRight, 512, -384},
      {1024, 768, AnchorSide::Center, 0, 0},
      {1280, 720, AnchorSide::Bottom, 0, -384},
      {1280, 720, AnchorSide::Left, -682.667f, 0},
  };
  for (const AnchorCase& c : cases) {
    auto setup = SimAt(60);
    setup.screenWidth = c.width;
    setup.screenHeight = c.height;
    engine::testing::Sim sim{setup};
    Object* root = sim.CreateObject("UI Root");
    root->AddComponent<UIRoot>();
    Object* corner = sim.CreateObject("Corner", root);
    // Differs from every expected x and y, so a pass means the anchor wrote both, while z = 2 must
    // come through unchanged.
    corner->transform().SetLocalPosition({5, 5, 2});
    corner->AddComponent<UIAnchor>()->side = c.side;
    sim.Step(1);
    const Vec3 p = corner->transform().localPosition();
    EXPECT_NEAR(p.x, c.x, 0.01f) << c.width << "x" << c.height << " side " << int(c.side);
    EXPECT_NEAR(p.y, c.y, 0.01f) << c.width << "x" << c.height << " side " << int(c.side);
    EXPECT_EQ(p.z, 2) << "depth is the content's";
  }
}

TEST(UIAnchor, OutsideAUiRootItStaysWhereItIs) {
  engine::testing::Sim sim{SimAt(60)};
  Object* loose = sim.CreateObject("Loose");
  loose->transform().SetLocalPosition({5, 6, 0});
  // There is no virtual screen to measure from here, so the step must leave (5, 6) as it is.
  loose->AddComponent<UIAnchor>()->side = AnchorSide::TopLeft;
  sim.Step(1);
  EXPECT_EQ(loose->transform().localPosition().x, 5);
  EXPECT_EQ(loose->transform().localPosition().y, 6);
}

}  // namespace
}  // namespace physics_test
