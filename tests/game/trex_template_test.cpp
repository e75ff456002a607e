// The player T-Rex template as the built game ships it: its parts, tags, physics, particle
// systems and skeleton with every animation the controller asks for.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "GameSim.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SkeletonRenderer.h"

namespace {

using engine::LogType;
using engine::Object;

// Every animation of the T-Rex controller's table, in its order.
// clang-format off
constexpr const char* kAnimations[] = {
    "huxi",          "dahaqian",     "ditouwen",      "huxizayan",      "huxizayansichukan",
    "huxizayanyuyanzuzhuan",         "paoXIU2",       "houtui2",        "tuishitou",
    "paoZhuang",     "paoZhuang3",   "Ashiyan",       "paoZhuang4",     "chi",
    "ladongyaogan1", "paotiao2",     "paotiao3",      "paotiao4",       "tiaohenghua",
    "tiaohenghua2",  "beiza",        "shenglihoujiao", "zhandouhoujiao", "yaoshengzi1-5",
    "yaoshengzi1-6", "yaoshengzi2",  "yaoshengzi4"};
// clang-format on

/// The built game's content with physics and rendering, and one T-Rex made from the template.
struct RexWorld {
  gametest::GameSim game{
      {.dataDir = gametest::BuiltData(), .screenWidth = 640, .screenHeight = 360}};
  Object* rex = nullptr;

  explicit RexWorld(bool withGround = false) {
    if (withGround) {
      Object* ground = sim().CreateObject("Ground");
      ground->transform().SetPosition({0, -0.5f, 0});
      ground->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Static);
      ground->AddComponent<engine::BoxCollider2D>()->SetSize({40, 1});
    }
    rex = sim().content().scenes().Instantiate("Prefabs/T-Rex");
    if (rex) rex->transform().SetPosition({0, withGround ? 0.3f : 0.0f, 0});
  }
  engine::testing::Sim& sim() { return game.sim(); }
  static Object* FindIn(Object* root, const std::string& name) {
    if (root->name() == name) return root;
    for (const auto& child : root->children())
      if (Object* found = FindIn(child.get(), name)) return found;
    return nullptr;
  }
};

TEST(TRexTemplate, LoadsWithoutWarningsAndHasEveryPart) {
  RexWorld w;
  ASSERT_NE(w.rex, nullptr);
  w.sim().Step(2);
  EXPECT_EQ(w.sim().CountLogged(LogType::Warning), 0u);
  EXPECT_EQ(w.sim().CountLogged(LogType::Error), 0u);
  for (const auto& line : w.sim().logLines())
    EXPECT_TRUE(line.type != LogType::Warning && line.type != LogType::Error) << line.message;

  // A copy is named after the template's root object, "T-Rex".
  EXPECT_EQ(w.rex->name(), "T-Rex(Clone)");
  EXPECT_EQ(w.rex->tag(), "Player");

  struct Part {
    const char* name;
    const char* tag;  // nullptr: any
  };
  for (const Part& part :
       {Part{"HeadTrigger", "PlayerHead"}, Part{"Body", "PlayerBody"}, Part{"Hand", "PlayerBody"},
        Part{"EatPosition", nullptr}, Part{"RopePosition", nullptr}, Part{"FootParticle", nullptr},
        Part{"SnowParticle", nullptr}, Part{"bone33", nullptr}}) {
    Object* o = RexWorld::FindIn(w.rex, part.name);
    ASSERT_NE(o, nullptr) << part.name;
    if (part.tag) {
      EXPECT_EQ(o->tag(), part.tag) << part.name;
    }
  }
  // The controller finds the head bone by name in the scene, so it must be unique there.
  EXPECT_EQ(w.sim().world().Find("bone33"), RexWorld::FindIn(w.rex, "bone33"));
}

TEST(TRexTemplate, BodyAndCollidersAreWhatTheControllerExpects) {
  RexWorld w;
  ASSERT_NE(w.rex, nullptr);
  auto* body = w.rex->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->gravityScale(), 1.5f);
  EXPECT_NE(body->constraints() & engine::kFreezeRotation, 0);
  EXPECT_EQ(body->bodyType(), engine::BodyType2D::Dynamic);
  EXPECT_FALSE(w.rex->GetComponents<engine::Collider2D>().empty());

  auto* head = RexWorld::FindIn(w.rex, "HeadTrigger")->GetComponent<engine::Collider2D>();
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->isTrigger());
  // The head reaches ahead of the body, so it meets a wall before the body does.
  EXPECT_GT(RexWorld::FindIn(w.rex, "HeadTrigger")->transform().localPosition().x, 1.0f);

  // The hand only pushes while pushing: the controller switches it on.
  auto* hand = RexWorld::FindIn(w.rex, "Hand")->GetComponent<engine::Collider2D>();
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->enabled());
  EXPECT_FALSE(hand->isTrigger());

  const auto bodyParts = RexWorld::FindIn(w.rex, "Body")->GetComponents<engine::Collider2D>();
  ASSERT_FALSE(bodyParts.empty());
  for (auto* c : bodyParts) EXPECT_FALSE(c->isTrigger());

  // Particle systems wait for the controller instead of puffing at birth.
  for (const char* name : {"EatPosition", "FootParticle", "SnowParticle"}) {
    auto* ps = RexWorld::FindIn(w.rex, name)->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr) << name;
    EXPECT_FALSE(ps->playOnAwake) << name;
  }
  w.sim().Step(3);
  for (const char* name : {"EatPosition", "FootParticle", "SnowParticle"})
    EXPECT_EQ(
        RexWorld::FindIn(w.rex, name)->GetComponent<engine::ParticleSystem>()->particleCount(), 0)
        << name;
}

TEST(TRexTemplate, StandsOnTheGroundOnItsFeetAndUpright) {
  RexWorld w(true);
  ASSERT_NE(w.rex, nullptr);
  w.sim().RunFor(1.5);
  const engine::Vec3 p = w.rex->transform().position();
  // The ground's top is y = 0: the feet (the root) come to rest on it, not sunk or floating.
  EXPECT_NEAR(p.y, 0.0f, 0.06f);
  EXPECT_NEAR(p.x, 0.0f, 0.05f);
  EXPECT_NEAR(w.rex->transform().rotation(), 0.0f, 0.01f);
  EXPECT_NEAR(w.rex->GetComponent<engine::Rigidbody2D>()->velocity().y, 0.0f, 0.05f);
}

TEST(TRexTemplate, SkeletonHasTheHeadBoneAndEveryAnimation) {
  RexWorld w;
  ASSERT_NE(w.rex, nullptr);
  auto* anim = w.rex->GetComponentInChildren<engine::SkeletonAnimation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_NE(anim->object().GetComponent<engine::SkeletonRenderer>(), nullptr);
  const engine::SkeletonData* data = anim->skeleton();
  ASSERT_NE(data, nullptr);
  EXPECT_GE(data->FindBone("bone33"), 0);
  EXPECT_EQ(data->animations.size(), std::size(kAnimations));
  for (const char* name : kAnimations) {
    const engine::AnimationData* clip = data->FindAnimation(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->duration, 0.1f) << name;
    EXPECT_FALSE(clip->bones.empty()) << name;
  }
  EXPECT_EQ(anim->animationName, "huxi");
}

}  // namespace
