// Small worlds, one behaviour each: what the contact callbacks say and where bodies end up.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/physics/PhysicsFixture.h"
#include "tests/support/TestSupport.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

struct WorldCase {
  const char* name;
  /// Builds the world and runs it; returns the object whose log is checked.
  std::function<ContactLog*(PhysicsWorld&)> run;
  Lines expected;
};

void PrintTo(const WorldCase& c, std::ostream* os) { *os << c.name; }

// Destroys whatever enters from inside the callback itself, while contacts are still being
// reported, and counts how often that happened.
class DestroyOnTrigger : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D& other) override {
    world().Destroy(&other.object());
    ++destroyed;
  }
  int destroyed = 0;
};

// Each run function builds its scene in a fresh world, steps it and returns a log that must still
// be alive when the test reads it. Summary folds repeated lines, so "Stay+ Ground" stands for two
// or more Stay calls in a row and the expectations do not depend on the number of steps.
const WorldCase kWorlds[] = {
    {"BoxRestingOnGroundEntersOnceThenStays",
     [](PhysicsWorld& w) {
       w.Ground();
       // The box is 1 high, so its bottom starts at 0.02, just above the ground's top at 0.
       auto* log = w.Box("Box", {0, 0.52f}, {1, 1})->AddComponent<ContactLog>();
       w.sim.RunFor(1.0);
       return log;
     },
     {"Enter Ground", "Stay+ Ground"}},
    {"LiftingTheBoxSendsExit",
     [](PhysicsWorld& w) {
       w.Ground();
       Object* box = w.Box("Box", {0, 0.52f}, {1, 1});
       auto* log = box->AddComponent<ContactLog>();
       w.sim.RunFor(0.5);
       // Five units up is too far to fall back within the next 0.2 seconds, so no second Enter
       // follows the Exit.
       box->transform().SetPosition({0, 5});
       w.sim.RunFor(0.2);
       return log;
     },
     {"Enter Ground", "Stay+ Ground", "Exit Ground"}},
    {"TriggerPassedThroughEntersStaysExits",
     [](PhysicsWorld& w) {
       // The last argument leaves out the Rigidbody2D, so the zone is a bare collider.
       w.Box("Zone", {0, 0}, {2, 2}, BodyType2D::Static, false)
           ->GetComponent<BoxCollider2D>()
           ->SetIsTrigger(true);
       auto* log = w.Ball("Ball", {0, 3}, 0.25f)->AddComponent<ContactLog>();
       w.sim.RunFor(2.0);
       return log;
     },
     {"TriggerEnter Zone", "TriggerStay+ Zone", "TriggerExit Zone"}},
    {"KinematicBodyThroughStaticTriggerEntersStaysExits",
     [](PhysicsWorld& w) {
       w.Box("Zone", {0, 0}, {1, 1}, BodyType2D::Static, false)
           ->GetComponent<BoxCollider2D>()
           ->SetIsTrigger(true);
       Object* mover = w.Box("Mover", {-2, 0}, {0.5f, 0.5f}, BodyType2D::Kinematic);
       // The two shapes overlap while the mover's centre is within 0.5 + 0.25 = 0.75 of the
       // zone's. From x = -2 at 4 units a second it enters after about 0.31 s and leaves after
       // about 0.69 s, so one second covers the whole pass.
       mover->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
       auto* log = mover->AddComponent<ContactLog>();
       w.sim.RunFor(1.0);
       return log;
     },
     {"TriggerEnter Zone", "TriggerStay+ Zone", "TriggerExit Zone"}},
    {"KinematicTriggerOverStaticGroundEnters",
     [](PhysicsWorld& w) {
       auto* log = w.Ground()->AddComponent<ContactLog>();
       // The sweeper has no velocity and already reaches 0.25 below the ground's top, so the Enter
       // comes from an overlap present at the start, not from movement.
       Object* mover = w.Box("Sweeper", {-2, 0}, {0.5f, 0.5f}, BodyType2D::Kinematic);
       mover->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
       w.sim.RunFor(0.2);
       // No step runs after this, so the expected TriggerExit has to be sent by the deactivation
       // itself.
       mover->SetActive(false);
       return log;
     },
     {"TriggerEnter Sweeper", "TriggerStay+ Sweeper", "TriggerExit Sweeper"}},
    {"DisablingAnOverlappedColliderSendsExit",
     [](PhysicsWorld& w) {
       Object* zone = w.Box("Zone", {0, 0}, {2, 2}, BodyType2D::Static, false);
       zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
       Object* ball = w.Ball("Ball", {0, 0}, 0.25f);
       // Without gravity the ball stays inside the zone, so the Exit can come just from disabling
       // the collider.
       ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
       auto* log = ball->AddComponent<ContactLog>();
       w.sim.RunFor(0.2);
       zone->GetComponent<BoxCollider2D>()->SetEnabled(false);
       w.sim.RunFor(0.2);
       return log;
     },
     {"TriggerEnter Zone", "TriggerStay+ Zone", "TriggerExit Zone"}},
    {"SwitchingIsTriggerSendsExitThenTheOtherKind",
     [](PhysicsWorld& w) {
       w.Ground();
       Object* box = w.Box("Box", {0, 0.52f}, {1, 1});
       // Without gravity the box keeps its 0.02 gap above the ground, and Enter is still expected:
       // so small a gap counts as contact.
       box->GetComponent<Rigidbody2D>()->SetGravityScale(0);
       auto* log = box->AddComponent<ContactLog>();
       w.sim.RunFor(0.2);
       box->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
       // At 0.3 the box's bottom is at -0.2, which gives the new trigger a real overlap with the
       // ground instead of the small gap it had before.
       box->transform().SetPosition({0, 0.3f});
       w.sim.RunFor(0.1);
       return log;
     },
     {"Enter Ground", "Stay+ Ground", "Exit Ground", "TriggerEnter Ground", "TriggerStay+ Ground"}},
    {"IgnoredPairPassesThrough",
     [](PhysicsWorld& w) {
       Object* ground = w.Ground();
       Object* box = w.Box("Box", {0, 1}, {1, 1});
       // Set before the first step, so that no contact between the two can begin and the log stays
       // empty.
       Physics2D::IgnoreCollision(*box->GetComponent<Collider2D>(),
                                  *ground->GetComponent<Collider2D>());
       auto* log = box->AddComponent<ContactLog>();
       w.sim.RunFor(1.5);
       // An empty log would also fit a box that never moved; this shows that it fell through the
       // ground.
       EXPECT_LT(box->transform().position().y, -3.0f);
       return log;
     },
     {}},
    {"IgnoringLayersPassesThrough",
     [](PhysicsWorld& w) {
       Object* ground = w.Ground();
       ground->SetLayer(8);
       Object* box = w.Box("Box", {0, 1}, {1, 1});
       box->SetLayer(9);
       // Layers are ignored through this world's physics object, whereas the collider pair in the
       // case before is ignored through a static call.
       w.physics->IgnoreLayerCollision(8, 9);
       auto* log = box->AddComponent<ContactLog>();
       w.sim.RunFor(1.5);
       EXPECT_LT(box->transform().position().y, -3.0f);
       return log;
     },
     {}},
    {"CompoundBodyReportsToTheChildAndTheBody",
     [](PhysicsWorld& w) {
       w.Ground();
       Object* body = w.sim.CreateObject("Body");
       body->transform().SetPosition({0, 2});
       body->AddComponent<Rigidbody2D>();
       // The part has a collider but no Rigidbody2D of its own, so its shape belongs to the
       // parent's body and both objects hear about the contact.
       Object* part = w.sim.CreateObject("Part", body);
       part->transform().SetLocalPosition({1, 0});
       part->AddComponent<BoxCollider2D>();
       auto* bodyLog = body->AddComponent<ContactLog>();
       auto* partLog = part->AddComponent<ContactLog>();
       w.sim.RunFor(1.5);
       // Just one log can be returned for the table's check, so the part's log is checked here.
       EXPECT_EQ(partLog->Summary(), (Lines{"Enter Ground", "Stay+ Ground"}));
       EXPECT_NEAR(part->transform().position().x, 1.0f, 0.05f);
       return bodyLog;
     },
     {"Enter Ground", "Stay+ Ground"}},
    {"GroundHearsTheChildObject",
     [](PhysicsWorld& w) {
       // The ground's log names the object that holds the touching collider, Part, and not the
       // parent that holds the body.
       auto* log = w.Ground()->AddComponent<ContactLog>();
       Object* body = w.sim.CreateObject("Body");
       body->transform().SetPosition({0, 2});
       body->AddComponent<Rigidbody2D>();
       Object* part = w.sim.CreateObject("Part", body);
       part->AddComponent<BoxCollider2D>();
       w.sim.RunFor(1.0);
       return log;
     },
     {"Enter Part", "Stay+ Part"}},
    {"DestroyingInTriggerEnterIsSafe",
     [](PhysicsWorld& w) {
       Object* zone = w.Box("Zone", {0, 0}, {4, 1}, BodyType2D::Static, false);
       zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
       // The killer is added before the log, and the log still expects a TriggerEnter for both
       // balls. A destroyed object's collider must therefore stay usable until the remaining
       // handlers have been called.
       auto* killer = zone->AddComponent<DestroyOnTrigger>();
       auto* log = zone->AddComponent<ContactLog>();
       w.Ball("A", {-1, 2}, 0.25f);
       w.Ball("B", {1, 2}, 0.25f);
       // Both balls start at the same height, so they enter together: both Enter lines come before
       // the Exits, and destruction leaves no room for a Stay.
       w.sim.RunFor(1.0);
       EXPECT_EQ(killer->destroyed, 2);
       EXPECT_EQ(w.sim.world().Find("A"), nullptr);
       EXPECT_EQ(w.sim.world().Find("B"), nullptr);
       return log;
     },
     {"TriggerEnter A", "TriggerEnter B", "TriggerExit A", "TriggerExit B"}},
};

class Worlds : public ::testing::TestWithParam<WorldCase> {};

TEST_P(Worlds, ContactsAsExpected) {
  // The world owns the object that holds the log, so it has to outlive the comparison below.
  PhysicsWorld w;
  ContactLog* log = GetParam().run(w);
  EXPECT_EQ(log->Summary(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Physics, Worlds, ::testing::ValuesIn(kWorlds), testsupport::ByName());

TEST(Physics, KinematicSwitchMidFallStopsGravity) {
  PhysicsWorld w;
  Object* box = w.Box("Box", {0, 5}, {1, 1});
  w.sim.RunFor(0.3);
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->SetBodyType(BodyType2D::Kinematic);
  // A kinematic body ignores gravity but keeps moving at its velocity, so the speed gained in the
  // fall has to be cleared as well.
  rb->SetVelocity({0, 0});
  const float y = box->transform().position().y;
  // Makes sure the box had begun to fall; otherwise the final check would prove nothing.
  EXPECT_LT(y, 5.0f);
  w.sim.RunFor(1.0);
  EXPECT_FLOAT_EQ(box->transform().position().y, y);
}

TEST(Physics, MovedParentCarriesChildCollider) {
  PhysicsWorld w;
  Object* parent = w.sim.CreateObject("Parent");
  Object* child = w.sim.CreateObject("Child", parent);
  child->transform().SetLocalPosition({2, 0});
  auto* box = child->AddComponent<BoxCollider2D>();
  w.sim.Step();
  EXPECT_EQ(w.physics->OverlapPoint({2, 0}), box);
  parent->transform().SetPosition({10, 0});
  // No step runs between the move and this query, so the query itself must take account of the
  // parent's new position.
  EXPECT_EQ(w.physics->OverlapPoint({12, 0}), box);
  EXPECT_EQ(w.physics->OverlapPoint({2, 0}), nullptr);
  // And a body dropped onto it lands where the child now is.
  Object* ball = w.Ball("Ball", {12, 2}, 0.25f);
  w.sim.RunFor(1.5);
  // The child's box has its top at 0.5, and the ball's radius of 0.25 puts its centre at 0.75.
  EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.05f);
}

TEST(Physics, HingeWithLimitsStopsAtItsLimit) {
  PhysicsWorld w;
  Object* lever = w.Box("Lever", {2, 0}, {4, 0.2f});
  auto* hinge = lever->AddComponent<HingeJoint2D>();
  // The anchor is in the lever's own space: the lever is 4 long and centred at x = 2, so -2 is its
  // left end, which lies at the world origin.
  hinge->SetAnchor({-2, 0});
  hinge->SetUseLimits(true);
  hinge->SetLimits({-30, 30});
  w.sim.RunFor(2.0);
  // Gravity pulls the free right end down, which is a negative angle, so the lever comes to rest
  // at the lower limit.
  EXPECT_NEAR(hinge->jointAngle(), -30.0f, 1.5f);
  EXPECT_NEAR(lever->transform().rotation(), -30.0f, 1.5f);
  // The pinned end stays where it was.
  const Vec3 end = lever->transform().TransformPoint({-2, 0});
  EXPECT_NEAR(end.x, 0.0f, 0.02f);
  EXPECT_NEAR(end.y, 0.0f, 0.02f);
}

TEST(Physics, HingeMotorTurnsTheLever) {
  PhysicsWorld w;
  Object* lever = w.Box("Lever", {0, 0}, {4, 0.2f});
  lever->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  auto* hinge = lever->AddComponent<HingeJoint2D>();
  hinge->SetUseMotor(true);
  hinge->SetMotor({90, 1000});
  w.sim.RunFor(1.0);
  // A motor speed of 90 degrees a second for one second gives a quarter turn.
  EXPECT_NEAR(hinge->jointAngle(), 90.0f, 3.0f);
}

TEST(Physics, QueriesFindColliders) {
  PhysicsWorld w;
  Object* ground = w.Ground();
  // Without a Rigidbody2D the ball stays at its place, so the positions below are exact.
  Object* ball = w.Ball("Ball", {3, 2}, 0.5f, false);
  ball->SetLayer(3);
  RaycastHit2D hit = w.physics->Raycast({0, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->object(), ground);
  // The ray starts at y = 5 and the ground's top is at 0. The ball spans x from 2.5 to 3.5 and is
  // not in its way.
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  // The centres are 0.8 apart and the radii add up to 0.9, so the circles overlap by 0.1.
  EXPECT_EQ(w.physics->OverlapCircle({3.8f, 2}, 0.4f), ball->GetComponent<Collider2D>());
  // The mask has the bit of layer 3 cleared, which leaves out the ball, and the circle's lowest
  // point at 1.6 is clear of the ground.
  EXPECT_EQ(w.physics->OverlapCircle({3.8f, 2}, 0.4f, ~(1u << 3)), nullptr);
  EXPECT_EQ(w.physics->OverlapPoint({3, 2}), ball->GetComponent<Collider2D>());
  EXPECT_TRUE(ball->GetComponent<Collider2D>()->OverlapPoint({3.2f, 2.2f}));
}

TEST(Physics, DeactivatedObjectLeavesAndComesBack) {
  PhysicsWorld w;
  w.Ground();
  Object* box = w.Box("Box", {0, 0.52f}, {1, 1});
  auto* log = box->AddComponent<ContactLog>();
  w.sim.RunFor(0.3);
  box->SetActive(false);
  // The Exit has to be in the log as soon as SetActive returns, without another step.
  EXPECT_EQ(log->lines.back(), "Exit Ground");
  w.sim.RunFor(0.3);
  // While inactive the box is not simulated, so it has not moved from its resting height.
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
  box->SetActive(true);
  w.sim.RunFor(0.3);
  EXPECT_EQ(log->Summary(),
            (Lines{"Enter Ground", "Stay+ Ground", "Exit Ground", "Enter Ground", "Stay+ Ground"}));
}

TEST(Physics, CollisionDescribesTheOtherSide) {
  PhysicsWorld w;
  Object* ground = w.Ground();
  auto* log = w.Box("Box", {0, 1}, {1, 1})->AddComponent<ContactLog>();
  // Overrides just the Enter handler, to copy the collision into the inherited field; the test
  // reads it after the run, when the callback's argument is gone.
  struct Keep : ContactLog {
    void OnCollisionEnter2D(const Collision2D& c) override { last = c; }
  };
  auto* keep = log->object().AddComponent<Keep>();
  w.sim.RunFor(1.0);
  EXPECT_EQ(keep->last.gameObject, ground);
  // From the receiver's view gameObject is the other object, while otherCollider is the receiver's
  // own collider.
  EXPECT_EQ(&keep->last.otherCollider->object(), &log->object());
  // The normal is read from the contacts, so there has to be at least one before going on.
  ASSERT_GT(keep->last.contactCount, 0);
  EXPECT_NEAR(keep->last.normal().y, 1.0f, 1e-3f);  // from the ground towards the box
  EXPECT_GT(keep->last.relativeVelocity.y, 0.5f);   // the ground comes up at the falling box
}

TEST(Physics, FreezeAndMovePosition) {
  PhysicsWorld w;
  Object* box = w.Box("Box", {0, 3}, {1, 1});
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->SetConstraints(kFreezePositionY);
  rb->SetVelocity({1, 0});
  w.sim.RunFor(1.0);
  EXPECT_FLOAT_EQ(box->transform().position().y, 3.0f);
  EXPECT_NEAR(box->transform().position().x, 1.0f, 0.05f);

  Object* k = w.Box("Mover", {0, -3}, {1, 1}, BodyType2D::Kinematic);
  // The move is carried out within one step and leaves no speed behind: the second step must find
  // the body still at x = 2.
  k->GetComponent<Rigidbody2D>()->MovePosition({2, -3});
  w.sim.Step();
  EXPECT_NEAR(k->transform().position().x, 2.0f, 1e-4f);
  w.sim.Step();
  EXPECT_NEAR(k->transform().position().x, 2.0f, 1e-4f);
}

TEST(Physics, DegenerateShapeIsLeftOutWithAWarning) {
  PhysicsWorld w;
  Object* o = w.sim.CreateObject("Flat");
  o->AddComponent<BoxCollider2D>()->SetSize({0, 1});
  w.sim.Step();
  // A box of zero width has no area to build a shape from; it is reported with a single warning
  // and the step goes on.
  EXPECT_EQ(w.sim.CountLogged(LogType::Warning), 1u);
  auto* poly = w.sim.CreateObject("L")->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});  // concave
  // The first point lies in the L's upper arm and the second in its notch, so the outline has to
  // be followed as drawn, inner corner included.
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
}

TEST(Physics, SameRunTwiceIsTheSame) {
  auto run = [] {
    PhysicsWorld w;
    w.Ground();
    // Each box is 0.1 further right and 1.1 higher than the last, so the tower leans and has gaps
    // to fall through. That gives many contacts whose order could change the result.
    for (int i = 0; i < 10; ++i) w.Box("B", {0.1f * i, 1.0f + 1.1f * i}, {1, 1});
    w.sim.RunFor(2.0);
    return w.sim.Digest();
  };
  // Both runs build their own world with the same frame rate and seed, so their digests must
  // match.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST(Physics, SurvivorsKeepTheirBodiesThroughASceneSwitch) {
  PhysicsWorld w;
  w.Ground();
  Object* keeper = w.Box("Keeper", {0, 3}, {1, 1});
  w.sim.world().DontDestroyOnLoad(keeper);
  w.sim.RunFor(0.2);
  // Counted after some steps, when the bodies exist, so that the drop by one below is the
  // ground's.
  const std::size_t before = w.physics->bodyCount();
  w.sim.world().DestroySceneObjects();
  EXPECT_EQ(w.physics->bodyCount(), before - 1);  // the ground's body went with it
  const float y = keeper->transform().position().y;
  w.sim.RunFor(0.5);
  EXPECT_LT(keeper->transform().position().y, y - 0.5f);  // still falling: nothing to land on
}

TEST(Physics, ReparentedColliderJoinsTheBody) {
  PhysicsWorld w;
  Object* body = w.sim.CreateObject("Body");
  body->transform().SetPosition({0, 5});
  body->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  Object* part = w.Box("Part", {2, 5}, {1, 1}, BodyType2D::Static, false);
  w.sim.Step();
  // The step before this lets the part exist as a separate static collider first, so the change of
  // parent has to move it over to the body.
  part->transform().SetParent(&body->transform());
  body->GetComponent<Rigidbody2D>()->SetVelocity({0, -1});
  w.sim.RunFor(1.0);
  EXPECT_EQ(part->GetComponent<Collider2D>()->attachedRigidbody(),
            body->GetComponent<Rigidbody2D>());
  // The body moves down one unit a second from y = 5 for one second and carries the part along; x
  // stays at 2 because reparenting keeps the world position.
  EXPECT_NEAR(part->transform().position().y, 4.0f, 0.05f);
  EXPECT_NEAR(part->transform().position().x, 2.0f, 1e-3f);
}

/// On entering a trigger: switches its own body to kinematic and wakes a sleeping collider.
class SwitchOnTrigger : public Behaviour {
 public:
  // Runs while contacts are being reported, so physics has to accept a new body type and a newly
  // enabled collider from inside a handler.
  void OnTriggerEnter2D(Collider2D&) override {
    GetComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
    GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    if (wall) wall->SetEnabled(true);
  }
  Collider2D* wall = nullptr;
};

TEST(Physics, HandlersMaySwitchBodiesAndEnableColliders) {
  PhysicsWorld w;
  w.Box("Zone", {0, 0}, {2, 1}, BodyType2D::Static, false)
      ->GetComponent<BoxCollider2D>()
      ->SetIsTrigger(true);
  Object* wallObject = w.Box("Wall", {5, 0}, {1, 4}, BodyType2D::Static, false);
  auto* wall = wallObject->GetComponent<BoxCollider2D>();
  wall->SetEnabled(false);
  Object* ball = w.Ball("Ball", {0, 2}, 0.25f);
  ball->AddComponent<SwitchOnTrigger>()->wall = wall;
  w.sim.RunFor(1.0);
  EXPECT_TRUE(ball->GetComponent<Rigidbody2D>()->isKinematic());
  const float y = ball->transform().position().y;
  // The ball touches the zone with its centre at 0.75 and would leave it at -0.75, so this shows
  // that it stopped before passing through.
  EXPECT_GT(y, -0.8f);
  w.sim.RunFor(0.5);
  EXPECT_FLOAT_EQ(ball->transform().position().y, y);
  // The wall was disabled before the first step, so finding it here proves that enabling it from
  // the handler took effect.
  EXPECT_EQ(w.physics->OverlapPoint({5, 1}), wall);
}

}  // namespace
}  // namespace physics_test
