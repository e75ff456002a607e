/*
 * Checks when component hooks run, by stepping a Sim a set number of frames and comparing the
 * outcome with a written-out expectation. The table cases share one test body: a case's play
 * function builds objects, steps the Sim and adds marks such as "--" to the journal that the
 * Recorders write to. The plain tests below use counters, Refs and the log for re-entry, delayed
 * destruction, exceptions and changes made during an update. Start and destruction are deferred,
 * so it matters whether a Step lies between a call and the check on it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/Sim.h"
#include "tests/core/Recorder.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Object;
using engine::Ref;
using engine::testing::Sim;
using enginetest::Recorder;
using Journal = std::vector<std::string>;
using ::testing::ElementsAreArray;

// fps 100: one fixed step (0.02 s) every second frame, so frames alternate with and without
// FixedUpdate and the expectations below stay short.
struct LifecycleCase {
  const char* name;
  // Runs the scenario and may write its own marks into the journal; these must then appear in
  // expected at the same place as among the hooks.
  std::function<void(Sim&, Journal&)> play;
  std::vector<std::string> expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, HooksRunInTheEnginesOrder) {
  Journal journal;  // outlives the Sim, whose shutdown still runs hooks
  Sim sim({.fps = 100});
  GetParam().play(sim, journal);
  // Compared while the Sim is still alive, so hooks run by its shutdown are not part of the
  // expected list.
  EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, Lifecycle,
    ::testing::Values(
        LifecycleCase{"AddToActiveObject",
                      [](Sim& sim, Journal& j) {
                        // Awake and OnEnable run inside AddComponent, before the mark, while Start
                        // waits for the first frame. That frame brings the clock to 0.01 s and has
                        // no FixedUpdate; the second reaches 0.02 s and has one, ahead of its
                        // Update.
                        sim.CreateObject("A")->AddComponent<Recorder>(&j, "a");
                        j.push_back("--");
                        sim.Step(2);
                      },
                      {"a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate",
                       "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"AddToInactiveObjectThenActivate",
                      [](Sim& sim, Journal& j) {
                        Object* o = sim.CreateObject("A");
                        o->SetActive(false);
                        o->AddComponent<Recorder>(&j, "a");
                        // Nothing is recorded while the object is inactive, but the frame still
                        // uses up 0.01 s. The step after activation is thus the second frame,
                        // which is why FixedUpdate appears there, after Start.
                        sim.Step(1);
                        j.push_back("--");
                        o->SetActive(true);
                        sim.Step(1);
                      },
                      {"--", "a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                       "a.LateUpdate"}},
        LifecycleCase{"DisabledBehaviourAwakesButWaitsToStart",
                      [](Sim& sim, Journal& j) {
                        Object* o = sim.CreateObject("A");
                        auto* r = o->AddComponent<Recorder>(&j, "a");
                        // The component was enabled when added, so OnEnable has already run and
                        // this brings an OnDisable. Start has not run yet and stays pending until
                        // the component is enabled again.
                        r->SetEnabled(false);
                        // Two frames use up exactly one fixed step, so the third frame, after
                        // enabling, has no FixedUpdate.
                        sim.Step(2);
                        j.push_back("--");
                        r->SetEnabled(true);
                        sim.Step(1);
                      },
                      {"a.Awake", "a.OnEnable", "a.OnDisable", "--", "a.OnEnable", "a.Start",
                       "a.Update", "a.LateUpdate"}},
        LifecycleCase{
            "DisableStopsUpdates",
            [](Sim& sim, Journal& j) {
              auto* r = sim.CreateObject("A")->AddComponent<Recorder>(&j, "a");
              sim.Step(1);
              j.push_back("--");
              r->SetEnabled(false);
              sim.Step(2);
              r->SetEnabled(false);  // no second OnDisable
            },
            {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "--", "a.OnDisable"}},
        LifecycleCase{
            "DeactivateParentDisablesChildren",
            [](Sim& sim, Journal& j) {
              Object* p = sim.CreateObject("P");
              Object* c = sim.CreateObject("C", p);
              p->AddComponent<Recorder>(&j, "p");
              c->AddComponent<Recorder>(&j, "c");
              j.push_back("--");
              // The hooks run at once, parent first. The child keeps its own active flag and is
              // off only through its parent, as the next two marks record.
              p->SetActive(false);
              j.push_back(c->activeSelf() ? "c.self" : "c.notself");
              j.push_back(c->activeInHierarchy() ? "c.inHierarchy" : "c.notInHierarchy");
              sim.Step(2);
              j.push_back("--");
              // No step follows, so the list ends with the OnEnable calls and has no Start.
              p->SetActive(true);
            },
            {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "--", "p.OnDisable", "c.OnDisable",
             "c.self", "c.notInHierarchy", "--", "p.OnEnable", "c.OnEnable"}},
        LifecycleCase{"DestroyInUpdateTakesEffectAtEndOfFrame",
                      [](Sim& sim, Journal& j) {
                        struct SelfDestruct : engine::Behaviour {
                          Journal* j;
                          explicit SelfDestruct(Journal* journal) : j(journal) {}
                          void Update() override {
                            j->push_back("destroy");
                            // This only requests the destruction: the same frame's LateUpdate
                            // still runs, and OnDisable and OnDestroy follow at the end of the
                            // frame.
                            world().Destroy(&object());
                          }
                        };
                        Object* o = sim.CreateObject("A");
                        o->AddComponent<Recorder>(&j, "a");
                        // Added after the Recorder, so its Update comes second and "destroy" lands
                        // between a.Update and a.LateUpdate.
                        o->AddComponent<SelfDestruct>(&j);
                        Ref<Object> ref(o);
                        sim.Step(1);
                        j.push_back(ref ? "alive" : "gone");
                        // Two more frames must add nothing after "gone".
                        sim.Step(2);
                      },
                      {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "destroy", "a.LateUpdate",
                       "a.OnDisable", "a.OnDestroy", "gone"}},
        LifecycleCase{"DestroyParentDestroysChildren",
                      [](Sim& sim, Journal& j) {
                        Object* p = sim.CreateObject("P");
                        Object* c = sim.CreateObject("C", p);
                        Object* hidden = sim.CreateObject("Hidden", p);
                        hidden->SetActive(false);
                        hidden->AddComponent<Recorder>(&j, "h");  // never awake: no hooks at all
                        p->AddComponent<Recorder>(&j, "p");
                        c->AddComponent<Recorder>(&j, "c");
                        Ref<Object> child(c);
                        j.push_back("--");
                        // A request made between frames waits as well: the next frame runs in
                        // full, including the first Start, before anything is destroyed. Then
                        // every OnDisable comes before the first OnDestroy, parent ahead of child
                        // in both.
                        sim.world().Destroy(p);
                        j.push_back(child ? "child alive" : "child gone");
                        sim.Step(1);
                        j.push_back(child ? "child alive" : "child gone");
                      },
                      {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "--", "child alive",
                       "p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate",
                       "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy", "child gone"}},
        LifecycleCase{"DestroyComponentKeepsObject",
                      [](Sim& sim, Journal& j) {
                        Object* o = sim.CreateObject("A");
                        auto* r = o->AddComponent<Recorder>(&j, "a");
                        sim.world().Destroy(r);
                        // Until the frame ends, a component marked for destruction is still found
                        // by GetComponent.
                        j.push_back(o->GetComponent<Recorder>() ? "still there" : "gone");
                        sim.Step(1);
                        j.push_back(o->GetComponent<Recorder>() ? "still there" : "gone");
                      },
                      {"a.Awake", "a.OnEnable", "still there", "a.Start", "a.Update",
                       "a.LateUpdate", "a.OnDisable", "a.OnDestroy", "gone"}},
        LifecycleCase{"ObjectMadeInUpdateStartsNextFrame",
                      [](Sim& sim, Journal& j) {
                        struct Spawner : engine::Behaviour {
                          Journal* j;
                          explicit Spawner(Journal* journal) : j(journal) {}
                          void Update() override {
                            // Without this guard, each frame would create another object and the
                            // second frame would add hooks the list does not expect.
                            if (done) return;
                            done = true;
                            // Awake and OnEnable of the new component run right here, inside the
                            // spawner's Update. Its Start and updates wait for the next frame,
                            // which is the second and so has a FixedUpdate.
                            world().CreateObject("B")->AddComponent<Recorder>(j, "b");
                          }
                          bool done = false;
                        };
                        sim.CreateObject("A")->AddComponent<Spawner>(&j);
                        sim.Step(1);
                        j.push_back("--");
                        sim.Step(1);
                      },
                      {"b.Awake", "b.OnEnable", "--", "b.Start", "b.FixedUpdate", "b.Update",
                       "b.LateUpdate"}}),
    testsupport::ByName());

TEST(Lifecycle, ReactivatingInsideOnDisableDoesNotLoop) {
  // A hook that flips its own object's state must not recurse or skip its partner's hooks.
  struct Stubborn : engine::Behaviour {
    int disables = 0;
    void OnDisable() override {
      // Only the first OnDisable switches the object back on, so the first SetActive(false) below
      // returns with the object active and the second one holds. That makes two disables in all.
      if (++disables == 1) object().SetActive(true);
    }
  };
  Sim sim;
  Object* o = sim.CreateObject("A");
  auto* s = o->AddComponent<Stubborn>();
  o->SetActive(false);
  EXPECT_TRUE(o->activeInHierarchy());
  EXPECT_TRUE(s->live());
  o->SetActive(false);
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_EQ(s->disables, 2);
}

TEST(Lifecycle, RefTestsEmptyOnlyOnceTheTargetIsGone) {
  Sim sim;
  Object* o = sim.CreateObject("A");
  auto* r = o->AddComponent<engine::Behaviour>();
  Ref<Object> object(o);
  Ref<engine::Behaviour> component(r);
  // A Ref made from a Ref to a derived type has to follow the same target, so it must turn empty
  // together with the other two.
  Ref<engine::Component> base(component);
  Ref<Object> empty;
  EXPECT_FALSE(empty);
  EXPECT_TRUE(object && component && base);
  sim.world().Destroy(o);
  EXPECT_TRUE(object) << "Destroy waits for the end of the frame";
  EXPECT_TRUE(o->destroyRequested());
  // Ends the frame in which the object goes away. From here on the raw pointers o and r must not
  // be used, so the checks go through the Refs.
  sim.Step(1);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_FALSE(base);
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_EQ(sim.world().objectCount(), 0u);
}

TEST(Lifecycle, DelayedDestroyUsesScaledTime) {
  Sim sim({.fps = 4});
  Object* o = sim.CreateObject("A");
  Ref<Object> ref(o);
  // At 4 fps a frame lasts 0.25 s, so three frames make 0.75 s and the object is still there. Ten
  // paused frames add nothing, and one more at normal speed reaches 1.0 s. These values are exact
  // in binary, so no rounding shifts the last frame.
  sim.world().Destroy(o, 1.0f);
  sim.Step(3);
  EXPECT_TRUE(ref);
  sim.time().timeScale = 0;
  sim.Step(10);
  EXPECT_TRUE(ref) << "paused time never reaches the delay";
  sim.time().timeScale = 1;
  sim.Step(1);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : engine::Behaviour {
    void Update() override { throw std::runtime_error("bad update"); }
  };
  struct Counter : engine::Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
  };
  Sim sim;
  sim.CreateObject("T")->AddComponent<Thrower>();
  // Created after the thrower, so in each frame its Update comes after the exception and is
  // counted only if the pass carries on.
  auto* counter = sim.CreateObject("C")->AddComponent<Counter>();
  sim.Step(3);
  EXPECT_EQ(counter->updates, 3);
  // One exception per frame: a hook that throws is called again in the next frame and not switched
  // off.
  EXPECT_EQ(sim.CountLogged(engine::LogType::Exception), 3u);
  EXPECT_TRUE(sim.Logged(engine::LogType::Exception, "bad update"));
  EXPECT_EQ(sim.logLines().front().stackTrace, "in Update of \"T\"");
}

TEST(Lifecycle, DestroyAndCreateWhileIteratingIsSafe) {
  // Every behaviour destroys the next one and spawns a replacement; none may be skipped twice,
  // run after destruction, or crash the pass.
  struct Chain : engine::Behaviour {
    // A Ref and not a raw pointer, because the target may be gone by the next frame; it then tests
    // false and nothing is destroyed twice.
    Ref<Object> next;
    int* updates;
    explicit Chain(int* u) : updates(u) {}
    void Update() override {
      ++*updates;
      if (next) world().Destroy(next.get());
      world().CreateObject("spawn")->AddComponent<Chain>(updates);
    }
  };
  int updates = 0;
  Sim sim;
  std::vector<Chain*> chain;
  for (int i = 0; i < 50; ++i)
    chain.push_back(sim.CreateObject("c")->AddComponent<Chain>(&updates));
  // Stops one short, as the last object has no successor.
  for (int i = 0; i + 1 < 50; ++i) chain[i]->next = &chain[i + 1]->object();
  sim.Step(1);
  EXPECT_EQ(updates, 50) << "destroyed ones still run this frame, spawned ones wait";
  // Each object but the first was destroyed by the one before it, 49 in all, which leaves 1 old
  // object and 50 spawned ones.
  EXPECT_EQ(sim.world().objectCount(), 1u + 50u);
  sim.Step(1);
  // In the second frame the 51 survivors each update once. None has a live successor, so this
  // round only spawns.
  EXPECT_EQ(updates, 50 + 51);
}

}  // namespace
