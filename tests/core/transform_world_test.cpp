/*
 * Exercises the engine's object hierarchy, world lookups and frame loop through a headless Sim,
 * which creates objects, exposes the world, clock and runtime, and advances frames with Step. The
 * transform tests set local or world values and compare the results with hand-computed or
 * recomposed ones. The lookup tests build small trees with active and inactive branches, then
 * query them by name, path, tag and type. The loop tests count fixed steps and record the order in
 * which systems run, so they depend on how many frames were stepped before each check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Loop.h"
#include "engine/testing/Sim.h"

namespace {

using engine::Object;
using engine::Vec3;
using engine::testing::Sim;

// Compares axis by axis within 1e-4, since rotated values pass through sine and cosine. EXPECT
// rather than ASSERT lets one failure report all the axes that are off, labelled with what.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(Transform, WorldValuesComposeDownTheHierarchy) {
  Sim sim;
  Object* body = sim.CreateObject("Body");
  Object* head = sim.CreateObject("Head", body);
  body->transform().SetLocalPosition({10, 2, 0});
  body->transform().SetLocalRotation(90);
  body->transform().SetLocalScale({2, 2, 1});
  head->transform().SetLocalPosition({1, 0, -1});
  head->transform().SetLocalRotation(10);
  // (1,0) scaled by 2 -> (2,0), turned 90 degrees -> (0,2), moved -> (10,4)
  ExpectNear(head->transform().position(), {10, 4, -1}, "position");
  // Rotations add down the tree: 90 from the body plus the head's own 10.
  EXPECT_NEAR(head->transform().rotation(), 100, 1e-4f);
  ExpectNear(head->transform().lossyScale(), {2, 2, 1}, "scale");
  // The inverse undoes the steps in reverse: minus (10,2) gives (0,2), turned back 90 degrees
  // gives (2,0), divided by the scale of 2 gives (1,0).
  ExpectNear(body->transform().InverseTransformPoint({10, 4, -1}), {1, 0, -1}, "inverse");
}

TEST(Transform, NegativeScaleFlipsChildren) {
  // The T-Rex faces left with local scale (-1, 1, 1): its head must swap sides.
  Sim sim;
  Object* rex = sim.CreateObject("T-Rex");
  Object* head = sim.CreateObject("Head", rex);
  rex->transform().SetPosition({5, 0, 0});
  head->transform().SetLocalPosition({2, 1, 0});
  ExpectNear(head->transform().position(), {7, 1, 0}, "facing right");
  rex->transform().SetLocalScale({-1, 1, 1});
  // The head's offset of 2 is mirrored to -2, so x is 5 - 2 = 3, while y keeps its scale of 1.
  ExpectNear(head->transform().position(), {3, 1, 0}, "facing left");
  EXPECT_NEAR(rex->transform().right().x, -1, 1e-6f);
  // Setting a world position has to divide by the negative scale too: (0 - 5) / -1 gives a local x
  // of 5, not -5.
  head->transform().SetPosition({0, 0, 0});
  ExpectNear(head->transform().localPosition(), {5, 0, 0}, "world set through a flip");
}

TEST(Transform, SetParentKeepsWorldPlacementOrLocalValues) {
  Sim sim;
  Object* a = sim.CreateObject("A");
  Object* b = sim.CreateObject("B");
  Object* c = sim.CreateObject("C");
  a->transform().SetPosition({3, 4, 0});
  a->transform().SetLocalRotation(30);
  a->transform().SetLocalScale({2, 2, 1});
  b->transform().SetPosition({1, 1, 0});
  c->transform().SetPosition({1, 1, 0});

  // Keeping the world placement means rewriting b's locals: a is turned 30 and scaled by 2, so b
  // needs a local rotation of -30 and a scale of 0.5 to look unchanged.
  b->transform().SetParent(&a->transform(), true);
  ExpectNear(b->transform().position(), {1, 1, 0}, "kept world position");
  EXPECT_NEAR(b->transform().rotation(), 0, 1e-4f);
  ExpectNear(b->transform().lossyScale(), {1, 1, 1}, "kept world scale");

  // With false the locals stay and the world position moves instead: (1,1) doubles to (2,2), turns
  // 30 degrees to about (0.73, 2.73) and lands near (3.73, 6.73).
  c->transform().SetParent(&a->transform(), false);
  ExpectNear(c->transform().localPosition(), {1, 1, 0}, "kept local position");

  // The omitted second argument behaves like true here, as the unchanged world position shows.
  // Leaving a parent appends the object at the end of the roots.
  b->transform().SetParent(nullptr);
  ExpectNear(b->transform().position(), {1, 1, 0}, "back at the root");
  EXPECT_EQ(sim.world().roots().back().get(), b);

  a->transform().SetParent(&c->transform());  // c is a's child: refused, no loop
  EXPECT_EQ(a->parent(), nullptr);
}

TEST(Transform, ChildrenInOrderAndFoundByPath) {
  Sim sim;
  Object* root = sim.CreateObject("Cage");
  Object* sw = sim.CreateObject("Switch", root);
  Object* bar = sim.CreateObject("Bar", sw);
  Object* door = sim.CreateObject("Door", root);
  door->SetActive(false);
  EXPECT_EQ(root->transform().childCount(), 2);
  EXPECT_EQ(&root->transform().GetChild(1)->object(), door);
  EXPECT_EQ(&root->transform().Find("Switch/Bar")->object(), bar);
  EXPECT_EQ(&root->transform().Find("Door")->object(), door) << "inactive children count";
  EXPECT_EQ(root->transform().Find("Switch/Nope"), nullptr);
  // The door moves from index 1 to 0, which pushes the switch back to 1 rather than swapping in a
  // duplicate index.
  door->transform().SetAsFirstSibling();
  EXPECT_EQ(door->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(sw->transform().GetSiblingIndex(), 1);
}

TEST(Transform, ChangesAreSeenByDescendants) {
  Sim sim;
  Object* a = sim.CreateObject("A");
  Object* b = sim.CreateObject("B", a);
  // Cleared first, so that the flag seen below can come only from the parent's move and not from
  // building the hierarchy.
  b->transform().hasChanged = false;
  const auto before = b->transform().version();
  a->transform().Translate({1, 0, 0});
  EXPECT_TRUE(b->transform().hasChanged);
  EXPECT_GT(b->transform().version(), before);
}

// World values are kept between changes: every way a grandparent, parent or the child itself
// changes must show in the child's next answer, as fresh as a newly built hierarchy's.
TEST(Transform, KeptWorldValuesFollowEveryChangeUpTheHierarchy) {
  struct Change {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the objects a change
    // may touch arrive as arguments.
    void (*apply)(Object& root, Object& parent, Object& child, Object& other);
  };
  const Change changes[] = {
      {"root moved",
       [](Object& r, Object&, Object&, Object&) {
         r.transform().SetLocalPosition({4, -2, 1});
       }},
      {"root turned",
       [](Object& r, Object&, Object&, Object&) { r.transform().SetLocalRotation(75); }},
      {"root flipped",
       [](Object& r, Object&, Object&, Object&) {
         r.transform().SetLocalScale({-1, 2, 1});
       }},
      {"parent set in world",
       [](Object&, Object& p, Object&, Object&) {
         p.transform().SetPosition({-3, 3, 0});
       }},
      {"child turned in world",
       [](Object&, Object&, Object& c, Object&) { c.transform().SetRotation(200); }},
      {"parent moved under another, keeping locals",
       [](Object&, Object& p, Object&, Object& o) {
         p.transform().SetParent(&o.transform(), false);
       }},
      {"child moved to the root",
       [](Object&, Object&, Object& c, Object&) { c.transform().SetParent(nullptr, false); }},
  };
  for (const Change& change : changes) {
    // A new hierarchy for each change, so that no case inherits the effects of the one before it.
    Sim sim;
    Object* root = sim.CreateObject("Root");
    Object* parent = sim.CreateObject("Parent", root);
    Object* child = sim.CreateObject("Child", parent);
    Object* other = sim.CreateObject("Other");
    root->transform().SetLocalRotation(30);
    parent->transform().SetLocalPosition({2, 1, 0});
    parent->transform().SetLocalScale({1.5f, 1.5f, 1});
    child->transform().SetLocalPosition({1, 0, 0});
    other->transform().SetLocalPosition({-5, 0, 0});
    other->transform().SetLocalRotation(-90);
    // Asked once, so the values are kept.
    (void)child->transform().position();
    engine::Vec2 ex, ey, origin;
    child->transform().WorldAxes(ex, ey, origin);
    change.apply(*root, *parent, *child, *other);
    // What the world values must be: composed again from the locals up the hierarchy.
    Vec3 expected = child->transform().localPosition();
    float rotation = child->transform().localRotation();
    // Each ancestor scales first, then rotates, then translates; another order gives other
    // results. For "root moved", (1,0,0) becomes (3.5,1,0) under the parent, then about (6.53,
    // 0.62, 1) under the root.
    for (const engine::Transform* t = child->transform().parent(); t; t = t->parent()) {
      const float r = t->localRotation() * engine::Mathf::kDeg2Rad;
      const Vec3 s = t->localScale();
      const Vec3 scaled{expected.x * s.x, expected.y * s.y, expected.z * s.z};
      expected = {scaled.x * std::cos(r) - scaled.y * std::sin(r) + t->localPosition().x,
                  scaled.x * std::sin(r) + scaled.y * std::cos(r) + t->localPosition().y,
                  scaled.z + t->localPosition().z};
      // The plain sum holds for a flipped root as well, because the flip lives in the scale. For
      // "child turned in world" the local rotation becomes 170, and the root's 30 brings it to
      // 200.
      rotation += t->localRotation();
    }
    ExpectNear(child->transform().position(), expected, change.name);
    EXPECT_NEAR(child->transform().rotation(), rotation, 1e-4f) << change.name;
    child->transform().WorldAxes(ex, ey, origin);
    EXPECT_NEAR(origin.x, expected.x, 1e-4f) << change.name;
    EXPECT_NEAR(origin.y, expected.y, 1e-4f) << change.name;
    // The x axis is the unit right, stretched by the scale (a flip is already in both).
    const engine::Vec2 right = child->transform().right();
    // In the flipped case the world scale is -1.5 in x. Multiplying by it signed would cancel the
    // flip that right already carries, so only the size, 1.5, is used.
    const float stretch = std::fabs(child->transform().lossyScale().x);
    EXPECT_NEAR(ex.x, right.x * stretch, 1e-4f) << change.name;
    EXPECT_NEAR(ex.y, right.y * stretch, 1e-4f) << change.name;
  }
}

// ---- lookup ------------------------------------------------------------------------------

struct Animal : engine::Behaviour {};
struct Dinosaur : Animal {};
// Derives from Component directly, so type lookups are also tried on something that is not a
// Behaviour.
struct Rock : engine::Component {};

TEST(World, FindsByNamePathTagAndType) {
  Sim sim;
  Object* level = sim.CreateObject("Level");
  Object* rex = sim.CreateObject("T-Rex", level);
  rex->SetTag("Player");
  rex->AddComponent<Dinosaur>();
  Object* head = sim.CreateObject("Head", rex);
  head->SetTag("PlayerHead");
  Object* sleeping = sim.CreateObject("Di", level);
  sleeping->AddComponent<Dinosaur>();
  sleeping->SetTag("Player");
  sleeping->SetActive(false);
  sim.CreateObject("Stone")->AddComponent<Rock>();

  auto& w = sim.world();
  EXPECT_EQ(w.Find("Head"), head);
  // A bare name matches at any depth, while a path is followed from a root; the leading slash in
  // the next check is optional.
  EXPECT_EQ(w.Find("Level/T-Rex/Head"), head);
  EXPECT_EQ(w.Find("/Level/T-Rex"), rex);
  EXPECT_EQ(w.Find("Di"), nullptr) << "inactive objects are not found by name";
  EXPECT_EQ(w.Find("Level/Di"), nullptr);
  EXPECT_EQ(w.FindWithTag("Player"), rex);
  // Two objects carry the tag but the inactive one is left out, and "PlayerHead" must not match as
  // a prefix.
  EXPECT_EQ(w.FindObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(w.FindObjectOfType<Animal>(), rex->GetComponent<Dinosaur>()) << "by base class";
  EXPECT_EQ(w.FindObjectsOfType<Dinosaur>().size(), 1u);
  // Passing true adds the inactive object's component, raising the count from 1 to 2.
  EXPECT_EQ(w.FindObjectsOfType<Dinosaur>(true).size(), 2u);
  EXPECT_NE(w.FindObjectOfType<Rock>(), nullptr);
  EXPECT_EQ(w.FindObjectOfType<engine::Component>(), rex->GetComponent<Dinosaur>());
}

TEST(World, ComponentLookupUpAndDownTheHierarchy) {
  Sim sim;
  Object* rex = sim.CreateObject("T-Rex");
  auto* dino = rex->AddComponent<Dinosaur>();
  Object* body = sim.CreateObject("Body", rex);
  Object* tail = sim.CreateObject("Tail", body);
  auto* rock = tail->AddComponent<Rock>();
  EXPECT_EQ(tail->GetComponentInParent<Animal>(), dino);
  EXPECT_EQ(rex->GetComponentInChildren<Rock>(), rock);
  // Switching off the body hides the tail beneath it from the default search, although the tail's
  // own flag was not touched.
  body->SetActive(false);
  EXPECT_EQ(rex->GetComponentInChildren<Rock>(), nullptr);
  EXPECT_EQ(rex->GetComponentInChildren<Rock>(true), rock);
  // The search starts at the object itself, so the count is its own Dinosaur plus the tail's Rock.
  EXPECT_EQ(rex->GetComponentsInChildren<engine::Component>(true).size(), 2u);
  EXPECT_EQ(rock->GetComponent<Dinosaur>(), nullptr);
  EXPECT_EQ(rex->GetComponents<Animal>().size(), 1u);
}

TEST(World, SurvivorsOutliveTheSceneSwitch) {
  Sim sim;
  Object* app = sim.CreateObject("App");
  Object* manager = sim.CreateObject("MgrAudio", app);
  sim.world().DontDestroyOnLoad(app);
  Object* level = sim.CreateObject("Level");
  Object* loose = sim.CreateObject("Loose", app);
  engine::Ref<Object> levelRef(level);

  // The manager is not a root, so the call only warns; it survives below because its parent was
  // marked.
  sim.world().DontDestroyOnLoad(manager);
  EXPECT_TRUE(sim.Logged(engine::LogType::Warning,
                         "DontDestroyOnLoad only works for root objects: \"MgrAudio\""));
  loose->transform().SetParent(nullptr);  // a survivor's child keeps its root's fate

  sim.world().DestroySceneObjects();
  EXPECT_FALSE(levelRef);
  ASSERT_EQ(sim.world().roots().size(), 2u);
  EXPECT_EQ(sim.world().Find("App/MgrAudio"), manager);
  EXPECT_EQ(sim.world().Find("Loose"), loose);
}

// ---- the loop ----------------------------------------------------------------------------

struct StepCounter : engine::Behaviour {
  int steps = 0;
  float lastDelta = 0;
  void FixedUpdate() override {
    ++steps;
    lastDelta = time().deltaTime;
  }
};

TEST(Loop, FixedStepsFollowScaledTime) {
  Sim sim;  // 60 fps
  auto* counter = sim.CreateObject("C")->AddComponent<StepCounter>();
  sim.Step(60);
  // 60 frames of 1/60 s make one second, and 1 / 0.02 = 50 steps.
  EXPECT_EQ(counter->steps, 50) << "one second at 0.02 s a step";
  EXPECT_FLOAT_EQ(counter->lastDelta, 0.02f) << "deltaTime reads the step inside FixedUpdate";
  EXPECT_NEAR(sim.time().time, 1.0, 1e-5);
  EXPECT_EQ(sim.time().frameCount, 60);

  sim.time().timeScale = 0;
  sim.Step(60);
  EXPECT_EQ(counter->steps, 50) << "no physics while paused";
  EXPECT_FLOAT_EQ(sim.time().deltaTime, 0);
  // Unscaled time keeps running through the pause, reaching two seconds after 120 frames.
  EXPECT_NEAR(sim.time().unscaledTime, 2.0, 1e-5);

  sim.time().timeScale = 2;
  sim.Step(60);
  // At double speed one real second is two scaled ones: 2 / 0.02 = 100 steps on top of the earlier
  // 50.
  EXPECT_EQ(counter->steps, 150);
}

TEST(Loop, AStalledFrameTakesABoundedNumberOfSteps) {
  Sim sim;
  auto* counter = sim.CreateObject("C")->AddComponent<StepCounter>();
  // Driving the loop directly lets the test choose a frame's length.
  engine::Loop loop(sim.runtime());
  loop.Frame(30.0);  // the machine slept for half a minute
  EXPECT_LE(counter->steps, engine::Loop::kMaxFixedStepsPerFrame);
  // The scaled delta is capped at the maximum, while real time below still counts the whole 30
  // seconds.
  EXPECT_NEAR(sim.time().deltaTime, sim.time().maximumDeltaTime, 1e-6);
  EXPECT_NEAR(sim.time().realtimeSinceStartup, 30.0, 1e-9);
  const int before = counter->steps;
  loop.Frame(1.0 / 60);
  // A frame of about 0.0167 s is shorter than a 0.02 s step, so leftover time can complete one
  // step at most.
  EXPECT_LE(counter->steps - before, 1) << "the backlog was dropped, not carried";
}

}  // namespace

namespace {

TEST(Loop, SystemsMayRemoveThemselvesWithoutSkippingOthers) {
  Sim sim;
  auto& rt = sim.runtime();
  std::vector<std::string> ran;
  // Declared before the call because the lambda captures it by reference and needs the id that
  // AddSystem returns later.
  engine::Runtime::SystemId first = 0;
  first = rt.AddSystem(engine::Phase::Animate, [&] {
    ran.push_back("first");
    rt.RemoveSystem(first);
  });
  rt.AddSystem(engine::Phase::Animate, [&] {
    ran.push_back("second");
    // Render comes after Animate, so the new system already runs in the same frame. Each frame
    // adds another, hence one "added" in the first and two in the second.
    rt.AddSystem(engine::Phase::Render, [&] { ran.push_back("added"); });
  });
  sim.Step(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "added"}));
  ran.clear();
  sim.Step(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "added", "added"}));
}

TEST(World, ManyObjectsGoInOneFlushWithTheirHooks) {
  struct Counted : engine::Behaviour {
    int* destroyed;
    explicit Counted(int* d) : destroyed(d) {}
    void OnDestroy() override { ++*destroyed; }
  };
  // Declared before the Sim so that it outlives the components holding its address.
  int destroyed = 0;
  Sim sim;
  std::vector<Object*> all;
  for (int i = 0; i < 3000; ++i) {
    Object* o = sim.CreateObject("o" + std::to_string(i));
    o->AddComponent<Counted>(&destroyed);
    sim.CreateObject("child", o)->AddComponent<Counted>(&destroyed);
    all.push_back(o);
  }
  for (std::size_t i = 0; i < all.size(); i += 2) sim.world().Destroy(all[i]);
  sim.Step(1);
  // Half of the 3000 roots go, each taking its child along: 1500 * 2 = 3000 hooks.
  EXPECT_EQ(destroyed, 3000);
  EXPECT_EQ(sim.world().roots().size(), 1500u);
  EXPECT_EQ(sim.world().objectCount(), 3000u);
  EXPECT_EQ(sim.world().roots().front()->name(), "o1") << "survivors keep their order";
  sim.world().DestroySceneObjects();
  // The remaining 1500 pairs add 3000 more, without another frame being stepped.
  EXPECT_EQ(destroyed, 6000);
  EXPECT_EQ(sim.world().objectCount(), 0u);
}

}  // namespace
