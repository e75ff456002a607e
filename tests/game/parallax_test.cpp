// Backdrop layers that slide with the camera by a share of its travel.
#include <string>

#include <gtest/gtest.h>

#include "GameSim.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "src/dinosaurs/FollowTarget.h"
#include "src/level/ParallaxLayer.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Object;
using game::ParallaxLayer;

/// A main camera that a test moves by hand, as the level's follower would.
struct ParallaxWorld {
  gametest::GameSim game{{.fps = 4, .screenWidth = 640, .screenHeight = 360}};
  Object* camera = nullptr;

  // The default camera stands at x = 10, and the expected positions in the table of cases are
  // worked out from that value.
  explicit ParallaxWorld(engine::Vec3 cameraAt = {10, 2, -10}) {
    camera = sim().CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform().SetPosition(cameraAt);
  }
  engine::testing::Sim& sim() { return game.sim(); }

  // The factor is set before the layer's first step. Callers step once before they move the
  // camera, so that travel is counted from the starting places of both.
  ParallaxLayer* Layer(float factor, engine::Vec3 at) {
    Object* o = sim().CreateObject("Layer");
    o->transform().SetPosition(at);
    auto* layer = o->AddComponent<ParallaxLayer>();
    layer->factor = factor;
    return layer;
  }
  // Changes x alone, then steps once so that the layer can react to the new place.
  void MoveCameraTo(float x) {
    engine::Vec3 p = camera->transform().position();
    p.x = x;
    camera->transform().SetPosition(p);
    sim().Step();
  }
};

// Each row follows expectedX = 3 + factor * (cameraX - 10). Half speed to x = 60 gives 3 + 0.5 *
// 50 = 28, and factor 0.2 to x = -15 gives 3 - 5 = -2.
struct Case {
  const char* name;
  float factor;
  float cameraX;    // where the camera goes from x = 10
  float expectedX;  // where the layer that started at x = 3 stands then
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name << ": factor " << c.factor << ", camera to x " << c.cameraX << ", layer at x "
      << c.expectedX;
}

class ParallaxFactor : public ::testing::TestWithParam<Case> {};

TEST_P(ParallaxFactor, TheLayerFollowsItsShareOfTheCameraTravel) {
  const Case c = GetParam();
  ParallaxWorld w;
  ParallaxLayer* layer = w.Layer(c.factor, {3, -2, 0});
  // This step comes before the camera moves; without it the layer would first run with the camera
  // already at its goal and have no travel to follow.
  w.sim().Step();
  w.MoveCameraTo(c.cameraX);
  const engine::Vec3 p = layer->transform().position();
  EXPECT_FLOAT_EQ(p.x, c.expectedX);
  EXPECT_FLOAT_EQ(p.y, -2) << "only x follows the camera";
  EXPECT_FLOAT_EQ(p.z, 0);
}

INSTANTIATE_TEST_SUITE_P(Factors, ParallaxFactor,
                         ::testing::Values(Case{"PartOfTheWorldStaysWhereItWasPut", 0, 60, 3},
                                           Case{"TheSkyKeepsItsPlaceOnTheScreen", 1, 60, 53},
                                           Case{"HalfwayMovesAtHalfTheCamerasSpeed", 0.5f, 60, 28},
                                           Case{"TheCameraGoingLeftTakesTheLayerLeft", 0.2f, -15,
                                                -2},
                                           Case{"NoTravelNoOffset", 0.8f, 10, 3}),
                         testsupport::ByName());

TEST(ParallaxLayer, OffsetsComeFromTheStartNotFromTheLastFrame) {
  ParallaxWorld w;
  ParallaxLayer* layer = w.Layer(0.5f, {0, 0, 0});
  w.sim().Step();
  // The net travel is 12 - 10 = 2, so half of it is 1. Adding up the distances without their
  // direction would give 10 + 10 + 18 = 38 and put the layer at 19.
  for (float x : {20.0f, 30.0f, 12.0f}) w.MoveCameraTo(x);
  // Back and forth adds nothing up: the layer stands where the camera's net travel puts it.
  EXPECT_FLOAT_EQ(layer->transform().position().x, 1);
  // Asks for a position without moving the camera: 0.5 * (110 - 10) = 50. The layer's present
  // place at x = 1 plays no part in it.
  EXPECT_FLOAT_EQ(layer->PositionFor(110).x, 50);
}

TEST(ParallaxLayer, ALayerListedAfterAFollowingCameraKeepsPaceInTheSameFrame) {
  ParallaxWorld w({0, 2, -10});
  Object* target = w.sim().CreateObject("T-Rex");
  auto* follow = w.camera->AddComponent<game::FollowTarget>();
  follow->target = engine::Ref<Object>(target);
  // With no sideways deviation the camera's x equals the target's, so 40 is expected for both.
  follow->deviation = {0, 2};
  // Created after the camera, with factor 1: 5 + 40 = 45 in the frame in which the camera moves.
  // Reading the camera's place from the frame before would leave the layer at 5.
  ParallaxLayer* layer = w.Layer(1, {5, 0, 0});
  w.sim().Step();
  target->transform().SetPosition({40, 0, 0});
  w.sim().Step();
  EXPECT_FLOAT_EQ(w.camera->transform().position().x, 40);
  EXPECT_FLOAT_EQ(layer->transform().position().x, 45) << "a frame behind the camera";
}

TEST(ParallaxLayer, WithoutACameraTheLayerStaysPut) {
  // Uses the bare simulation, since ParallaxWorld would create a camera.
  gametest::GameSim game{{.fps = 4}};
  Object* o = game.sim().CreateObject("Layer");
  o->transform().SetPosition({4, 1, 0});
  o->AddComponent<ParallaxLayer>()->factor = 1;
  game.sim().Step(3);
  EXPECT_FLOAT_EQ(o->transform().position().x, 4);
}

}  // namespace
