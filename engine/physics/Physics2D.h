#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsTypes.h"

class b2World;
class b2Body;
class b2Contact;
class b2Joint;

namespace engine {

class Collider2D;
class Rigidbody2D;
class HingeJoint2D;
class ContactTracker;

/// The physics world of a run, over Box2D. Make one per runtime (it provides itself as the
/// `Physics2D` service and steps in Phase::Physics); components find it through the runtime.
///
/// Each step: bring bodies and fixtures in line with the components and transforms, step
/// Box2D, write bodies back to transforms, then send the contacts that were queued during the
/// step. Box2D's world is never changed from inside its callbacks.
class Physics2D {
 public:
  explicit Physics2D(Runtime& runtime);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  /// The runtime's physics, or null when it has none.
  static Physics2D* Of(Runtime& runtime) { return runtime.Get<Physics2D>(); }

  Runtime& runtime() const { return runtime_; }

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);
  /// Off by default only in benchmarks; bodies at rest fall asleep and cost nothing.
  void SetAllowSleeping(bool on);

  /// One step of `dt` seconds (the loop calls it each fixed step).
  void Step(float dt);
  /// Catches up with components and transforms now; queries do this themselves.
  void Sync();
  /// Makes the bodies of a scene that has just woken and finds their first contacts, without
  /// moving anything or telling anyone: what a scene's first step would otherwise do all at
  /// once in the middle of play. Runs by itself at the end of a scene's first frame when no
  /// step has come since it woke; the contacts it finds are reported by the first step, with
  /// the velocities of then, so a scene nothing moves before its first step plays the same
  /// with or without it.
  void Settle();
  /// On by default; off only to show that settling changes nothing.
  void SetSettleOnLoad(bool on) { settleOnLoad_ = on; }

  /// Two colliders never touch while ignored (current contacts end and send their exits).
  static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e6f,
                       std::uint32_t layerMask = kAllLayers);
  Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers);
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, std::uint32_t layerMask = kAllLayers);
  Collider2D* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers);
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                            std::uint32_t layerMask = kAllLayers);

  std::size_t bodyCount() const;

  // The components' side of the bridge.
  void Register(Rigidbody2D& rb);
  void Unregister(Rigidbody2D& rb);
  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  void Register(HingeJoint2D& j);
  void Unregister(HingeJoint2D& j);
  /// A rigidbody came or went: colliders look for their body again.
  void TopologyChanged() { ++epoch_; }
  bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
  b2World& world() { return *world_; }
  void ForgetJoint(b2Joint* joint);
  void DestroyFixtures(Collider2D& c);
  void DestroyBody(Rigidbody2D& rb);
  /// Drops the collider's contacts, sending the exits still owed while both sides live.
  void ForgetContacts(Collider2D& c);
  bool Touching(const Collider2D& a, const Collider2D& b) const;

 private:
  struct Listener;

  void SyncBody(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  void SyncJoint(HingeJoint2D& j);
  void BuildFixtures(Collider2D& c, b2Body* body);
  void BeforeStep(float dt);
  void SceneWoke();
  void SettleAfterWake();
  /// Begins found while settling, told to the tracker at the first step.
  void SendSettledBegins();
  void AfterStep();
  /// Box2D makes no contacts between two bodies that are not dynamic, but a kinematic body
  /// passing a trigger still enters it: those overlaps are found here after each step.
  void KinematicSensorPass();
  void ForgetKinematicPairs(const Collider2D& c);
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T& item);

  Runtime& runtime_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<ContactTracker> contacts_;
  b2Body* ground_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<HingeJoint2D*> joints_;
  std::set<std::pair<std::uint32_t, std::uint32_t>> ignoredPairs_;
  struct SensorPair {
    Collider2D* a;
    Collider2D* b;
  };
  std::map<std::uint64_t, SensorPair> sensorPairs_;  // found by KinematicSensorPass
  std::uint32_t layerMasks_[kLayerCount];
  std::uint64_t epoch_ = 1;
  std::uint32_t nextColliderId_ = 1;
  Runtime::SystemId system_ = 0;
  Runtime::SystemId settleSystem_ = 0;
  std::uint32_t loadedHandler_ = 0;
  bool stepping_ = false;
  bool settling_ = false;
  bool settleOnLoad_ = true;
  bool settlePending_ = false;
  std::int64_t wokeAtFrame_ = 0;
  std::int64_t wokeAtStep_ = 0;
  std::vector<b2Contact*> settledBegins_;
};

}  // namespace engine
