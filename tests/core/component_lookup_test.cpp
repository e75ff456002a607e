// Component lookups remember per class what it is and is not: the answers must stay those of
// a cast for every object of the class, asked in any order, by exact class and by base.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/testing/Sim.h"

namespace {

using engine::Behaviour;
using engine::Object;

struct Shape : Behaviour {};
struct Square : Shape {};
struct Sound : Behaviour {};

TEST(ComponentLookup, LearntAnswersMatchACastForEveryObjectOfTheClass) {
  engine::testing::Sim sim({.fps = 60});
  Object* a = sim.CreateObject("A");
  Square* aSquare = a->AddComponent<Square>();
  Object* b = sim.CreateObject("B");
  Sound* bSound = b->AddComponent<Sound>();
  Square* bSquare = b->AddComponent<Square>();
  Object* child = sim.CreateObject("Child", b);
  Sound* childSound = child->AddComponent<Sound>();

  // Twice: the first round learns, the second answers from what was learnt.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(a->GetComponent<Square>(), aSquare);
    EXPECT_EQ(a->GetComponent<Shape>(), aSquare);
    EXPECT_EQ(a->GetComponent<Sound>(), nullptr);
    EXPECT_EQ(b->GetComponent<Shape>(), bSquare);  // past the Sound, which is none
    EXPECT_EQ(b->GetComponent<Sound>(), bSound);
    EXPECT_EQ(b->GetComponents<Behaviour>().size(), 2u);
    EXPECT_EQ(child->GetComponentInParent<Shape>(), bSquare);
    EXPECT_EQ(b->GetComponentsInChildren<Sound>().size(), 2u);
    EXPECT_EQ(sim.runtime().world().FindObjectOfType<Sound>(), bSound);
    EXPECT_EQ(child->GetComponent<Sound>(), childSound);
  }

  // A destroyed component is not found, whatever was learnt about its class.
  sim.runtime().world().DestroyImmediate(bSquare);
  EXPECT_EQ(b->GetComponent<Shape>(), nullptr);
  EXPECT_EQ(a->GetComponent<Shape>(), aSquare);
}

}  // namespace
