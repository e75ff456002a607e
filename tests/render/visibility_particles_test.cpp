#include <stb_image.h>
#include <cstdio>
#include <limits>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include "tests/render/RenderFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using rendertest::kBackground;
using rendertest::RenderTest;

/// Counts the visibility hooks its object gets.
class VisibilityProbe : public engine::Behaviour {
 public:
  void OnBecameVisible() override { events += "V"; }
  void OnBecameInvisible() override { events += "I"; }
  std::string events;
};

using VisibilityTest = RenderTest;

TEST_F(VisibilityTest, EventsWhenASpriteEntersAndLeavesTheCamera) {
  auto* o = sim_.CreateObject("Bird");
  o->transform().SetPosition({20, 0, 0});  // off screen (the view is about +-8.9 wide)
  o->AddComponent<engine::SpriteRenderer>()->SetSprite("test/red");
  auto* probe = o->AddComponent<VisibilityProbe>();
  sim_.Step();
  EXPECT_EQ(probe->events, "");
  struct Move {
    float x;
    const char* after;
  };
  // The sprite is 1 unit wide: it is seen while its box touches the view at all.
  const Move moves[] = {{9.3f, "V"}, {5, "V"}, {9.5f, "VI"}, {-9.3f, "VIV"}, {-30, "VIVI"}};
  for (const Move& m : moves) {
    o->transform().SetPosition({m.x, 0, 0});
    sim_.Step();
    EXPECT_EQ(probe->events, m.after) << "at x = " << m.x;
  }
}

TEST_F(VisibilityTest, CameraMovesDisablingAndLayersCount) {
  auto* o = sim_.CreateObject("Stone");
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite("test/green");
  auto* probe = o->AddComponent<VisibilityProbe>();
  sim_.Step();
  EXPECT_EQ(probe->events, "V");
  EXPECT_TRUE(sprite->isVisible());
  cameraObject_->transform().SetPosition({50, 0, 0});
  sim_.Step();
  EXPECT_EQ(probe->events, "VI");
  cameraObject_->transform().SetPosition({0, 0, 0});
  sim_.Step();
  EXPECT_EQ(probe->events, "VIV");
  sprite->SetEnabled(false);  // a disabled renderer is seen by nobody
  EXPECT_EQ(probe->events, "VIVI");
  sprite->SetEnabled(true);
  sim_.Step();
  EXPECT_EQ(probe->events, "VIVIV");
  camera_->cullingMask = 0;  // a camera that does not draw the layer does not see it
  sim_.Step();
  EXPECT_EQ(probe->events, "VIVIVI");
}

TEST_F(VisibilityTest, WorksWithoutDrawingAndWithoutAnAtlasPicture) {
  // Plain headless: nothing is rasterised, the events still come from bounds.
  auto* o = sim_.CreateObject("Far");
  o->transform().SetPosition({0, 100, 0});
  o->AddComponent<engine::SpriteRenderer>()->SetSprite("test/red");
  auto* probe = o->AddComponent<VisibilityProbe>();
  sim_.RunFor(1);
  EXPECT_EQ(probe->events, "");
  o->transform().SetPosition({0, 0, 0});
  sim_.Step();
  EXPECT_EQ(probe->events, "V");
  EXPECT_TRUE(renderer().lastDrawList().empty());
}

// Bounds are kept between frames; whatever reshapes or moves a drawable must show in the next
// visibility pass: the sprite just off the right edge comes into view by each change alone.
TEST_F(VisibilityTest, KeptBoundsFollowEveryChange) {
  struct Change {
    const char* name;
    void (*apply)(engine::Object& parent, engine::SpriteRenderer& sprite);
  };
  const Change changes[] = {
      {"parent moved",
       [](engine::Object& p, engine::SpriteRenderer&) {
         p.transform().SetLocalPosition({-1, 0, 0});
       }},
      {"flipped about its pivot at its left edge",
       [](engine::Object&, engine::SpriteRenderer& s) { s.flipX = true; }},
      {"pivot moved",
       [](engine::Object&, engine::SpriteRenderer& s) {
         s.pivot = {1.5f, 0.5f};
       }},
      {"the sprite's own pivot (its centre)",
       [](engine::Object&, engine::SpriteRenderer& s) { s.overridePivot = false; }},
  };
  for (const Change& change : changes) {
    auto* parent = sim_.CreateObject("Parent");
    auto* o = sim_.CreateObject("Kite", parent);
    // The view reaches x = 8.89; the sprite (1 unit) lies from 9.1 to 10.1 with its pivot at
    // its left edge.
    o->transform().SetLocalPosition({9.1f, 0, 0});
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("test/red");
    sprite->overridePivot = true;
    sprite->pivot = {0, 0.5f};
    sim_.Step();
    ASSERT_FALSE(sprite->isVisible()) << change.name;
    change.apply(*parent, *sprite);
    sim_.Step();
    EXPECT_TRUE(sprite->isVisible()) << change.name;
    sim_.world().Destroy(parent);
    sim_.Step();
  }
}

TEST_F(VisibilityTest, KeptMeshBoundsFollowVerticesRewrittenInPlace) {
  auto* o = sim_.CreateObject("Wave");
  auto* mesh = o->AddComponent<engine::MeshRenderer>();
  mesh->mesh.vertices = {{20, 0}, {21, 0}, {21, 1}};
  mesh->mesh.triangles = {0, 1, 2};
  sim_.Step();
  EXPECT_FALSE(mesh->isVisible());
  mesh->mesh.vertices[0] = {0, 0};  // the same vector, one corner moved into view
  sim_.Step();
  EXPECT_TRUE(mesh->isVisible());
}

// ---- particles ---------------------------------------------------------------------------

std::vector<engine::ParticleSystem::Particle> RunSparks(std::uint64_t seed, int frames) {
  auto setup = rendertest::MakeSetup("/nonexistent");
  setup.fps = 30;
  setup.seed = seed;
  engine::testing::Sim sim(setup);
  auto* o = sim.CreateObject("Sparks");
  o->transform().SetPosition({1, 2, 0});
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->rateOverTime = 40;
  ps->bursts = {{0, 15}, {0.5f, 10}};
  ps->startSpeedMin = 1;
  ps->startSpeedMax = 4;
  ps->startLifetimeMin = 0.5f;
  ps->startLifetimeMax = 1.5f;
  ps->coneAngle = 60;
  ps->gravity = {0, -9.81f};
  ps->simulationSpace = engine::ParticleSystem::Space::World;
  sim.Step(frames);
  return ps->particles();
}

TEST(ParticleSystem, DeterministicForASeed) {
  const auto a = RunSparks(7, 20), b = RunSparks(7, 20), c = RunSparks(8, 20);
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].velocity, b[i].velocity);
    EXPECT_EQ(a[i].lifetime, b[i].lifetime);
  }
  bool differs = a.size() != c.size();
  for (std::size_t i = 0; !differs && i < a.size(); ++i)
    differs = !(a[i].position == c[i].position);
  EXPECT_TRUE(differs);
}

TEST(ParticleSystem, RateBurstsLifetimeConeAndGravity) {
  auto setup = rendertest::MakeSetup("/nonexistent");
  setup.fps = 10;
  engine::testing::Sim sim(setup);
  auto* ps = sim.CreateObject("Fountain")->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->rateOverTime = 10;
  ps->bursts = {{0, 5}};
  ps->startLifetimeMin = ps->startLifetimeMax = 1.05f;  // clear of the 1 s step boundary
  ps->startSpeedMin = ps->startSpeedMax = 2;
  ps->coneDirection = 90;
  ps->coneAngle = 0;
  ps->gravity = {0, -2};
  ps->duration = 10;
  sim.Step();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  sim.Step();  // 0.1 s: the burst and one from the rate
  EXPECT_EQ(ps->particleCount(), 6);
  sim.Step(4);  // 0.5 s
  EXPECT_EQ(ps->particleCount(), 10);
  // Straight up at 2 units/s, slowed by gravity 2: after 0.5 s, v = 1.
  EXPECT_NEAR(ps->particles().front().velocity.x, 0, 1e-5f);
  EXPECT_NEAR(ps->particles().front().velocity.y, 1, 1e-4f);
  sim.Step(10);  // 1.5 s: the first ones have died, the rate keeps ten alive
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // live particles finish
  sim.Step(11);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, PlayAndStopReachChildren) {
  auto setup = rendertest::MakeSetup("/nonexistent");
  setup.fps = 10;
  engine::testing::Sim sim(setup);
  auto* parent = sim.CreateObject("Splash");
  auto* a = parent->AddComponent<engine::ParticleSystem>();
  auto* b = sim.CreateObject("Drops", parent)->AddComponent<engine::ParticleSystem>();
  a->playOnAwake = b->playOnAwake = false;
  sim.Step();
  a->Play(false);
  EXPECT_FALSE(b->isEmitting());
  a->Play(true);
  EXPECT_TRUE(b->isEmitting());
  a->Stop(true, true);
  EXPECT_FALSE(a->isEmitting());
  EXPECT_FALSE(b->isEmitting());
  EXPECT_EQ(b->particleCount(), 0);
}

TEST(ParticleSystem, OutOfRangeRatesAndCountsStayWithinTheCap) {
  struct Case {
    float rate;
    int maxParticles;
    int burst;
    int expected;  // particles after one step
  };
  const Case cases[] = {
      {1e20f, 50, 0, 50},                                    // a rate past any integer
      {std::numeric_limits<float>::infinity(), 50, 0, 50},   //
      {std::numeric_limits<float>::quiet_NaN(), 50, 0, 0},   // owes nothing
      {-1e30f, 50, 0, 0},                                    //
      {0, std::numeric_limits<int>::max(), 200000, 100000},  // the hard cap
      {0, -5, 10, 0},                                        //
  };
  for (const Case& c : cases) {
    auto setup = rendertest::MakeSetup("/nonexistent");
    setup.fps = 10;
    engine::testing::Sim sim(setup);
    auto* ps = sim.CreateObject("Spray")->AddComponent<engine::ParticleSystem>();
    ps->rateOverTime = c.rate;
    ps->maxParticles = c.maxParticles;
    ps->bursts = {{0, c.burst}};
    ps->startLifetimeMin = ps->startLifetimeMax = 10;
    sim.Step();
    EXPECT_EQ(ps->particleCount(), c.expected) << c.rate << " " << c.maxParticles;
    sim.Step();  // and the next step owes no more than there is room for
    EXPECT_EQ(ps->particleCount(), c.expected) << c.rate << " " << c.maxParticles;
  }
}

TEST(ParticleSystem, LoopingCycleRepeatsItsBursts) {
  auto setup = rendertest::MakeSetup("/nonexistent");
  setup.fps = 10;
  engine::testing::Sim sim(setup);
  auto* ps = sim.CreateObject("Stars")->AddComponent<engine::ParticleSystem>();
  ps->rateOverTime = 0;
  ps->duration = 1;
  ps->bursts = {{0, 3}};
  ps->startLifetimeMin = ps->startLifetimeMax = 10;
  ps->looping = true;
  sim.Step(25);  // cycles begin at 0, 1 and 2 s
  EXPECT_EQ(ps->particleCount(), 9);
}

// ---- screenshot --------------------------------------------------------------------------

TEST(Screenshot, HeadlessRunWritesThePngOfTheFrameAtItsTime) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("rex_shot_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  rendertest::WriteTestAtlas(dir);
  const auto png = (dir / "shot.png").string();
  auto setup = rendertest::MakeSetup(dir.string(), 200, 100);
  setup.screenshotPath = png;
  setup.screenshotSeconds = 1;
  setup.quitAfterScreenshot = true;
  setup.fps = 10;
  engine::testing::Sim sim(setup);
  engine::RenderModule& module = sim.services().render();
  auto* cam = sim.CreateObject("Camera")->AddComponent<engine::Camera>();
  cam->backgroundColor = {0, 0, 1, 1};
  auto* o = sim.CreateObject("Red");
  o->AddComponent<engine::SpriteRenderer>()->SetSprite("test/red");
  // A routine-free mover: the sprite enters the middle of the screen at 1 s exactly.
  o->transform().SetPosition({20, 0, 0});
  sim.Step(9);
  EXPECT_FALSE(module.screenshotWritten());
  o->transform().SetPosition({0, 0, 0});
  sim.Step();
  ASSERT_TRUE(module.screenshotWritten());
  EXPECT_TRUE(sim.runtime().quitRequested());
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);
  const unsigned char* centre = pixels + (50 * w + 100) * 4;
  EXPECT_GT(centre[0], 240);
  EXPECT_LT(centre[2], 20);
  const unsigned char* corner = pixels + (5 * w + 5) * 4;
  EXPECT_LT(corner[0], 20);
  EXPECT_GT(corner[2], 240);
  stbi_image_free(pixels);
  std::filesystem::remove_all(dir);
}

}  // namespace
