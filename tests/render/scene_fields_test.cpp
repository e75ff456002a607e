/*
 * Loads a scene from JSON text written in the test and checks that the render components' fields
 * arrive, first by reading them back and then by drawing a frame and probing its pixels. The
 * fixture supplies the world and the drawing, while SceneFieldsTest adds a component registry and
 * a scene loader of its own. The scene brings its own camera, so the fixture's has to be gone
 * before the load.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scenes.h"

#include "tests/render/RenderFixture.h"

namespace {

using rendertest::Near;
using rendertest::RenderTest;

class SceneFieldsTest : public RenderTest {
 protected:
  void Load(std::string text) {
    engine::RegisterRender(registry_);
    scenes_ = std::make_unique<engine::Scenes>(sim_.runtime(), registry_);
    // The text is captured by value because the lookup is kept after Load returns. It answers any
    // scene name with the same text.
    scenes_->SetSceneLookup([text](std::string_view) {
      return std::optional<engine::SceneText>(engine::SceneText{text, "inline"});
    });
    ASSERT_TRUE(scenes_->LoadNow("inline"));
  }
  // Declared before scenes_, which is built on it, so that it is destroyed after it.
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Scenes> scenes_;
};

TEST_F(SceneFieldsTest, RenderComponentsLoadFromASceneAndDraw) {
  // The fixture's camera is replaced by the scene's own.
  sim_.world().DestroyImmediate(cameraObject_);
  Load(R"({"name": "inline", "objects": [
    {"name": "Cam", "tag": "MainCamera", "components": [
      {"type": "Camera", "orthographicSize": 2.5, "backgroundColor": [0, 0, 0, 1]}]},
    {"name": "Back", "position": [0, 0, 1], "components": [
      {"type": "SpriteRenderer", "sprite": "test/green", "sortingLayer": "Background", "order": 9}]},
    {"name": "Front", "position": [0, 0, 0], "scale": [0.5, 0.5, 1], "components": [
      {"type": "SpriteRenderer", "sprite": "test/red", "sortingLayer": "Foreground",
       "color": [1, 1, 1, 1], "flipX": true}]},
    {"name": "Label", "position": [0, -1.5], "components": [
      {"type": "TextRenderer", "text": "Hi", "lineHeight": 0.5, "align": "Left"}]},
    {"name": "Sparks", "components": [
      {"type": "ParticleSystem", "rateOverTime": 0, "bursts": [{"time": 0, "count": 7}],
       "simulationSpace": "World", "colorOverLifetime": [{"time": 0, "color": [1, 0, 0, 1]}],
       "randomSeed": 42, "sortingLayer": "Effects"}]}]})");
  auto* cam = engine::Camera::main(sim_.runtime());
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 2.5f);
  auto* back = sim_.world().Find("Back")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(back->sortingLayer, engine::SortingLayer::Background);
  EXPECT_EQ(back->sortingOrder, 9);
  EXPECT_TRUE(sim_.world().Find("Front")->GetComponent<engine::SpriteRenderer>()->flipX);
  EXPECT_EQ(sim_.world().Find("Label")->GetComponent<engine::TextRenderer>()->align,
            engine::TextRenderer::Align::Left);
  auto* sparks = sim_.world().Find("Sparks")->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(sparks->randomSeed, 42);
  EXPECT_EQ(sparks->simulationSpace, engine::ParticleSystem::Space::World);
  // The fixture's pointer still refers to the camera destroyed above, so it is replaced before the
  // frame is drawn.
  camera_ = cam;
  Shot();
  EXPECT_EQ(sparks->particleCount(), 7);
  // 36 px per unit: the green square (1 unit) shows around the half-size red one.
  EXPECT_TRUE(Near(At({0, 0}), {255, 0, 0}));
  // The green square reaches 0.5 from the centre and the half-size red one 0.25, so 0.4 is green
  // and 0.7 is bare background. Back's order of 9 does not lift it above Front's layer.
  EXPECT_TRUE(Near(At({0.4f, 0.4f}), {0, 255, 0}));
  EXPECT_TRUE(Near(At({0.7f, 0.7f}), {0, 0, 0}));
}

}  // namespace
