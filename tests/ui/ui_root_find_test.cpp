// Finding the UI root answers from the awake roots the UI input keeps: the answer must be the
// one a walk of the scene gives, as roots come, go, sleep and wake.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/testing/Sim.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::Object;
using engine::UIRoot;

TEST(UIRootFind, AnswersAsAWalkOfTheSceneWould) {
  engine::testing::Sim sim({.fps = 60});
  engine::World& world = sim.runtime().world();
  auto walked = [&] { return world.FindObjectOfType<UIRoot>(); };
  ASSERT_NE(sim.runtime().Get<engine::UIRoots>(), nullptr);

  EXPECT_EQ(UIRoot::Find(sim.runtime()), nullptr);
  Object* first = sim.CreateObject("First");
  UIRoot* a = first->AddComponent<UIRoot>();
  EXPECT_EQ(UIRoot::Find(sim.runtime()), a);

  first->SetActive(false);  // asleep: not found, as by the walk
  EXPECT_EQ(UIRoot::Find(sim.runtime()), walked());
  EXPECT_EQ(UIRoot::Find(sim.runtime()), nullptr);
  first->SetActive(true);

  Object* second = sim.CreateObject("Second");
  UIRoot* b = second->AddComponent<UIRoot>();
  EXPECT_EQ(UIRoot::Find(sim.runtime()), walked());
  EXPECT_EQ(UIRoot::Find(sim.runtime()), a);

  world.DestroyImmediate(first);
  EXPECT_EQ(UIRoot::Find(sim.runtime()), b);
  world.DestroyImmediate(b);
  EXPECT_EQ(UIRoot::Find(sim.runtime()), nullptr);
  EXPECT_EQ(sim.runtime().Get<engine::UIRoots>()->all().size(), 0u);
}

}  // namespace
