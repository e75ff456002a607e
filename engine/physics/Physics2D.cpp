/*
 * Keeps a Box2D world in line with the engine's rigidbodies, colliders and hinge joints, steps it
 * and answers spatial queries. Components register in lists, and Sync then creates or updates
 * their Box2D objects: bodies first, then colliders, then joints. Step runs Sync, turns requested
 * moves into velocities, advances the world, writes the poses back to the transforms and has the
 * contact tracker dispatch. Listener feeds that tracker from Box2D's callbacks. Recorded transform
 * versions tell a move made from outside apart from one the step wrote itself.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scenes.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ShapePiece;
using physics_detail::ToB2;

namespace {

// Reads back the pointer that BuildFixtures stores in each fixture it creates; a fixture without
// one gives null.
Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Signed area by the shoelace formula, positive for counterclockwise points. The unit square
// (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float PolygonArea(const std::vector<Vec2>& p) {
  float area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return 0.5f * area;
}

/// Box2D asserts on degenerate shapes (and Debian keeps asserts on): check before handing over.
bool ValidPiece(const ShapePiece& piece) {
  switch (piece.kind) {
    case ShapePiece::Polygon: {
      // With Box2D's usual slop of 0.005, points must lie at least 0.01 apart and the area must
      // exceed 0.0001. Each pair of points is compared, not just neighbours, because Box2D welds
      // close points wherever they stand in the list. The area is taken without its sign, so
      // either winding passes.
      const std::size_t n = piece.points.size();
      if (n < 3 || n > b2_maxPolygonVertices) return false;
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
          if (Vec2::Distance(piece.points[i], piece.points[j]) < 2 * b2_linearSlop) return false;
      return std::fabs(PolygonArea(piece.points)) > 4 * b2_linearSlop * b2_linearSlop;
    }
    case ShapePiece::Circle: return piece.points.size() == 1 && piece.radius > b2_linearSlop;
    case ShapePiece::Segment:
      return piece.points.size() == 2 &&
             Vec2::Distance(piece.points[0], piece.points[1]) > 2 * b2_linearSlop;
  }
  return false;
}

b2Vec2 WorldPos(const Transform& t) { return ToB2(t.position().xy()); }
float WorldAngle(const Transform& t) { return t.rotation() * Mathf::kDeg2Rad; }

b2BodyType ToB2(BodyType2D type) {
  switch (type) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

/// Pose of `t` in the frame of `frame` (position rotated into it, rotation relative).
void RelativePose(const Transform& t, const Transform& frame, Vec2& pos, float& rot) {
  // Turning by the negative frame angle takes the world offset into the frame. With the frame at
  // (1,0) turned 90 degrees and t at (1,2), the offset (0,2) becomes (2,0). Scale plays no part in
  // it.
  const b2Rot r(-WorldAngle(frame));
  pos = FromB2(b2Mul(r, WorldPos(t) - WorldPos(frame)));
  rot = t.rotation() - frame.rotation();
}

// Compares squared length, so 1e-10 means a distance of 1e-5. The Vec3 version below looks at x
// and y only, as depth does not affect the 2D shapes.
bool Near(Vec2 a, Vec2 b) { return (a - b).SqrLength() < 1e-10f; }
bool Near(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f; }

}  // namespace

/// Box2D's callbacks, all forwarded: contacts are only counted, never acted on here.
struct Physics2D::Listener : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit Listener(Physics2D& p) : physics(p) {}
  void BeginContact(b2Contact* contact) override {
    // Contacts found by the zero-length settling step are held back here, and SendSettledBegins
    // passes them on in the first real step.
    if (physics.settling_)
      physics.settledBegins_.push_back(contact);
    else
      physics.contacts_->Begin(*contact);
  }
  void EndContact(b2Contact* contact) override {
    // A settled contact that ends before the first step was never told: nothing to end.
    if (!physics.settledBegins_.empty()) {
      auto it = std::find(physics.settledBegins_.begin(), physics.settledBegins_.end(), contact);
      if (it != physics.settledBegins_.end()) {
        physics.settledBegins_.erase(it);
        return;
      }
    }
    physics.contacts_->End(*contact);
  }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    // Checked before a contact is made, and again for refiltered fixtures. A fixture without a
    // collider touches nothing.
    return ca && cb && physics.ShouldCollide(*ca, *cb);
  }
  // Box2D calls this when destroying a body takes its joints along, but not for an explicit
  // DestroyJoint. Without it, joint_ would be left pointing at freed memory.
  void SayGoodbye(b2Joint* joint) override { physics.ForgetJoint(joint); }
  void SayGoodbye(b2Fixture*) override {}
  Physics2D& physics;
};

Physics2D::Physics2D(Runtime& runtime)
    : runtime_(runtime),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(*this)),
      contacts_(std::make_unique<ContactTracker>(runtime.world())) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(listener_.get());
  world_->SetDestructionListener(listener_.get());
  b2BodyDef def;
  // A static body without fixtures at the origin. SyncJoint uses it as body A for hinges that have
  // no connected body.
  ground_ = world_->CreateBody(&def);
  std::fill(std::begin(layerMasks_), std::end(layerMasks_), kAllLayers);
  IgnoreLayerCollision(kUiLayer, kUiLayer);
  for (int layer = 0; layer < kLayerCount; ++layer) IgnoreLayerCollision(kUiLayer, layer);
  runtime.Provide<Physics2D>(this);
  system_ = runtime.AddSystem(Phase::Physics, [this] { Step(runtime_.time.fixedDeltaTime); });
  settleSystem_ = runtime.AddSystem(Phase::SceneSwitch, [this] { SettleAfterWake(); });
  if (Scenes* scenes = runtime.Get<Scenes>())
    loadedHandler_ = scenes->OnLoaded([this](const std::string&) { SceneWoke(); });
}

Physics2D::~Physics2D() {
  // The systems and the load handler capture this, so they have to go before the object does.
  runtime_.RemoveSystem(system_);
  runtime_.RemoveSystem(settleSystem_);
  if (Scenes* scenes = runtime_.Get<Scenes>(); scenes && loadedHandler_)
    scenes->RemoveOnLoaded(loadedHandler_);
  settledBegins_.clear();
  // Withdraws the service only if it is still this instance, so one provided later stays in place.
  if (runtime_.Get<Physics2D>() == this) runtime_.Provide<Physics2D>(nullptr);
  // The components outlive us (the world goes later): leave them with no Box2D pointers.
  for (Collider2D* c : colliders_) {
    c->physics_ = nullptr;
    c->fixtures_.clear();
    c->body_ = c->ownBody_ = nullptr;
    c->rigidbody_ = nullptr;
    c->slot_ = -1;
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->physics_ = nullptr;
    rb->body_ = nullptr;
    rb->colliders_.clear();
    rb->slot_ = -1;
  }
  for (HingeJoint2D* j : joints_) {
    j->physics_ = nullptr;
    j->joint_ = nullptr;
    j->slot_ = -1;
  }
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
  world_.reset();
}

Vec2 Physics2D::gravity() const { return FromB2(world_->GetGravity()); }
void Physics2D::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }
void Physics2D::SetAllowSleeping(bool on) { world_->SetAllowSleeping(on); }
std::size_t Physics2D::bodyCount() const {
  return static_cast<std::size_t>(world_->GetBodyCount());
}

// ---- registration -----------------------------------------------------------------------

template <class T>
void Physics2D::RemoveFrom(std::vector<T*>& list, T& item) {
  // Swaps the last entry into the gap, so removal takes constant time but does not keep the order.
  // Removing A from [A, B, C] leaves [C, B], with C's slot_ now 0. A stale or foreign slot fails
  // the check and changes nothing.
  const int slot = item.slot_;
  if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != &item) return;
  list[slot] = list.back();
  list[slot]->slot_ = slot;
  list.pop_back();
  // Must come last: when the item is itself the final entry, the line that renumbers the moved
  // entry has just written its old slot back.
  item.slot_ = -1;
}

void Physics2D::Register(Rigidbody2D& rb) {
  // A slot of 0 or more means already registered, so a second call adds no duplicate. The Box2D
  // body is not made here but in the next SyncBody.
  if (rb.slot_ >= 0) return;
  rb.physics_ = this;
  rb.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&rb);
}

void Physics2D::Unregister(Rigidbody2D& rb) {
  // Goes first because it also detaches the colliders, which look for another body or get a static
  // one of their own at the next Sync.
  DestroyBody(rb);
  RemoveFrom(bodies_, rb);
}

void Physics2D::Register(Collider2D& c) {
  if (c.slot_ >= 0) return;
  c.physics_ = this;
  // The id is kept when a collider is disabled and enabled again, so pairs in ignoredPairs_ go on
  // applying to it. 0 stands for no id yet.
  if (c.id_ == 0) c.id_ = nextColliderId_++;
  c.slot_ = static_cast<int>(colliders_.size());
  c.shapeDirty_ = true;
  colliders_.push_back(&c);
}

void Physics2D::Unregister(Collider2D& c) {
  // The order matters: destroying fixtures can still send EndContact to the tracker for this
  // collider, so the tracker is told to forget it only afterwards. The fixtures must also go
  // before ownBody_, because destroying that body would free them and leave fixtures_ dangling.
  DestroyFixtures(c);
  if (c.ownBody_) {
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  if (c.rigidbody_) {
    std::erase(c.rigidbody_->colliders_, &c);
    // The body has lost a shape, so the next Sync has to work out its mass again.
    c.rigidbody_->massDirty_ = true;
    c.rigidbody_ = nullptr;
  }
  ForgetKinematicPairs(c);
  contacts_->Forget(c);
  RemoveFrom(colliders_, c);
}

void Physics2D::Register(HingeJoint2D& j) {
  if (j.slot_ >= 0) return;
  j.physics_ = this;
  j.dirty_ = true;
  j.slot_ = static_cast<int>(joints_.size());
  joints_.push_back(&j);
}

void Physics2D::Unregister(HingeJoint2D& j) {
  if (j.joint_) world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
  RemoveFrom(joints_, j);
}

void Physics2D::ForgetJoint(b2Joint* joint) {
  auto* j = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer);
  // The comparison guards against clearing a newer joint. Marking it dirty lets SyncJoint build a
  // replacement once both bodies exist again.
  if (j && j->joint_ == joint) {
    j->joint_ = nullptr;
    j->dirty_ = true;
  }
}

void Physics2D::DestroyFixtures(Collider2D& c) {
  // Box2D ends the fixture's contacts at once (EndContact, outside the step): the tracker
  // counts them and sorts out what to send afterwards.
  for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
  c.fixtures_.clear();
  c.body_ = nullptr;
}

void Physics2D::DestroyBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Velocities live in Box2D while the body exists. They are copied back here so that SyncBody can
  // start a recreated body with the same motion.
  rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * Mathf::kRad2Deg;
  for (Collider2D* c : rb.colliders_) {
    // Fixtures are released one by one before the body goes, since DestroyBody would free them and
    // leave the colliders with dangling pointers. The cleared rigidbody_ and the dirty shape make
    // SyncCollider attach each collider afresh.
    DestroyFixtures(*c);
    c->rigidbody_ = nullptr;
    c->shapeDirty_ = true;
  }
  rb.colliders_.clear();
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  TopologyChanged();
}

// ---- filtering --------------------------------------------------------------------------

bool Physics2D::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
  // A layer outside the range is clamped to the nearest valid one, which keeps the array index and
  // the shift valid. For layers 3 and 5, bit 5 of layerMasks_[3] decides; one side is enough
  // because IgnoreLayerCollision keeps both in step.
  const int la = std::clamp(a.object().layer(), 0, kLayerCount - 1);
  const int lb = std::clamp(b.object().layer(), 0, kLayerCount - 1);
  if (!(layerMasks_[la] & (1u << lb))) return false;
  if (ignoredPairs_.empty()) return true;
  // Ignored pairs are stored with the smaller id first, so the order of the arguments makes no
  // difference.
  auto key = std::minmax(a.id_, b.id_);
  return !ignoredPairs_.contains({key.first, key.second});
}

// Works on the physics that a belongs to, or the runtime's if a is not registered, and does
// nothing if there is none. Refiltering a alone is enough, because a contact between the two also
// belongs to one of a's fixtures.
void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  Physics2D* p = a.physics_ ? a.physics_ : Of(a.runtime());
  if (!p) return;
  // Ids are given at registration; a collider not yet enabled gets its id now.
  if (a.id_ == 0) a.id_ = p->nextColliderId_++;
  if (b.id_ == 0) b.id_ = p->nextColliderId_++;
  auto key = std::minmax(a.id_, b.id_);
  if (ignore)
    p->ignoredPairs_.insert({key.first, key.second});
  else
    p->ignoredPairs_.erase({key.first, key.second});
  // Box2D asks the filter again only for refiltered fixtures; current contacts end in the step.
  for (b2Fixture* f : a.fixtures_) f->Refilter();
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
  // A collider that never got an id has 0 here and matches nothing, since IgnoreCollision gives
  // both colliders an id before storing the pair.
  auto key = std::minmax(a.id_, b.id_);
  return ignoredPairs_.contains({key.first, key.second});
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerB < 0 || layerA >= kLayerCount || layerB >= kLayerCount) return;
  // Changes the bit on both sides so the table stays symmetric: for layers 2 and 5, bit 5 of mask
  // 2 and bit 2 of mask 5. Fixtures on either layer are then refiltered, because Box2D would
  // otherwise keep the contacts it has already accepted.
  if (ignore) {
    layerMasks_[layerA] &= ~(1u << layerB);
    layerMasks_[layerB] &= ~(1u << layerA);
  } else {
    layerMasks_[layerA] |= 1u << layerB;
    layerMasks_[layerB] |= 1u << layerA;
  }
  for (Collider2D* c : colliders_)
    if (c->builtLayer_ == layerA || c->builtLayer_ == layerB)
      for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerB < 0 || layerA >= kLayerCount || layerB >= kLayerCount) return false;
  return !(layerMasks_[layerA] & (1u << layerB));
}

// ---- keeping Box2D in line with the components ------------------------------------------

void Physics2D::Sync() {
  // Box2D objects must not be created or destroyed while the world is locked, so a call from
  // inside a step callback does nothing.
  if (stepping_ || world_->IsLocked()) return;
  // Bodies come first because colliders attach to body_, and mass comes after the colliders
  // because attaching them sets massDirty_. Joints come last, as their anchors are worked out from
  // the final body poses.
  for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) rb->ApplyMass();
  for (std::size_t i = 0; i < joints_.size(); ++i) SyncJoint(*joints_[i]);
}

void Physics2D::SyncBody(Rigidbody2D& rb) {
  const Transform& t = rb.transform();
  if (!rb.body_) {
    b2BodyDef def;
    def.type = ToB2(rb.bodyType_);
    def.position = WorldPos(t);
    def.angle = WorldAngle(t);
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * Mathf::kDeg2Rad;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    // Only rotation can be frozen by Box2D itself. Frozen position axes are held by BeforeStep and
    // AfterStep.
    def.fixedRotation = (rb.constraints_ & kFreezeRotation) != 0;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.syncedVersion_ = t.version();
    rb.massDirty_ = true;
    TopologyChanged();
    return;
  }
  // AfterStep records the version after its own writes, so a difference here means the transform
  // was moved from elsewhere. The body is then placed there directly and woken, as a sleeping body
  // would not react to its new surroundings.
  if (t.version() != rb.syncedVersion_) {
    rb.body_->SetTransform(WorldPos(t), WorldAngle(t));
    rb.body_->SetAwake(true);
    rb.syncedVersion_ = t.version();
  }
}

void Physics2D::SyncCollider(Collider2D& c) {
  const Transform& t = c.transform();
  const bool moved = t.version() != c.syncedVersion_;
  Rigidbody2D* want = c.rigidbody_;
  // The search up the parents is repeated only when something could have changed its answer: a
  // move, a new epoch_ or a missing body.
  if (moved || c.attachEpoch_ != epoch_ || !c.body_) {
    want = c.object().GetComponentInParent<Rigidbody2D>();
    // A rigidbody without a Box2D body, such as one not registered, cannot carry fixtures, so the
    // collider gets a static body of its own.
    if (want && !want->body_) want = nullptr;
    c.attachEpoch_ = epoch_;
  }
  bool rebuild = c.shapeDirty_ || want != c.rigidbody_ || !c.body_;
  if (!rebuild && moved) {
    // Scale is baked into the shapes, so a change of scale needs new fixtures.
    if (!Near(t.lossyScale(), c.builtScale_)) {
      rebuild = true;
    } else if (want) {
      // A collider on the rigidbody's own object cannot shift against it. One on a child can, but
      // a rebuild is needed only if the relative pose changed: when the parent moves from (0,0) to
      // (5,0) and the child from (1,0) to (6,0), the offset is still (1,0) and the fixtures stay.
      if (&want->object() != &c.object()) {
        Vec2 pos;
        float rot;
        RelativePose(t, want->transform(), pos, rot);
        rebuild = !Near(pos, c.builtRelPos_) || std::fabs(rot - c.builtRelRot_) > 1e-4f;
      }
    } else if (c.ownBody_) {
      // A static collider keeps its fixtures and only has its body moved.
      c.ownBody_->SetTransform(WorldPos(t), WorldAngle(t));
    }
  }
  if (rebuild) {
    // The old fixtures belong to c.body_, so they go before that body may be destroyed or
    // exchanged below.
    DestroyFixtures(c);
    if (c.rigidbody_ && c.rigidbody_ != want) {
      std::erase(c.rigidbody_->colliders_, &c);
      c.rigidbody_->massDirty_ = true;
    }
    b2Body* target;
    if (want) {
      if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
      }
      // On a rebuild for the same rigidbody the collider is in the list already, and adding it
      // again would make a duplicate.
      if (c.rigidbody_ != want) want->colliders_.push_back(&c);
      want->massDirty_ = true;
      target = want->body_;
      RelativePose(t, want->transform(), c.builtRelPos_, c.builtRelRot_);
    } else {
      if (!c.ownBody_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = WorldPos(t);
        def.angle = WorldAngle(t);
        c.ownBody_ = world_->CreateBody(&def);
      } else {
        c.ownBody_->SetTransform(WorldPos(t), WorldAngle(t));
      }
      target = c.ownBody_;
    }
    c.rigidbody_ = want;
    BuildFixtures(c, target);
    c.builtScale_ = t.lossyScale();
    c.builtLayer_ = c.object().layer();
    c.shapeDirty_ = false;
  } else if (c.object().layer() != c.builtLayer_) {
    // A layer affects only filtering, not shape, so the existing fixtures are kept and just asked
    // about again.
    c.builtLayer_ = c.object().layer();
    for (b2Fixture* f : c.fixtures_) f->Refilter();
  }
  c.syncedVersion_ = t.version();
}

void Physics2D::BuildFixtures(Collider2D& c, b2Body* body) {
  std::vector<ShapePiece> pieces;
  const Collider2D::ShapeFrame frame{&c, &body->GetTransform()};
  c.BuildPieces(pieces, frame);
  // Set even if no piece turns out valid; otherwise SyncCollider would take the missing body as a
  // reason to rebuild, and warn, at each Sync.
  c.body_ = body;
  bool warned = false;
  for (const ShapePiece& piece : pieces) {
    if (!ValidPiece(piece)) {
      if (!warned)
        runtime_.log.Warning("Collider on \"" + c.object().name() +
                             "\" has a degenerate shape; part of it is left out");
      warned = true;
      continue;
    }
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge;
    b2FixtureDef def;
    std::vector<b2Vec2> pts;
    for (Vec2 p : piece.points) pts.push_back(ToB2(p));
    switch (piece.kind) {
      case ShapePiece::Polygon:
        polygon.Set(pts.data(), static_cast<int32>(pts.size()));
        def.shape = &polygon;
        break;
      case ShapePiece::Circle:
        circle.m_p = pts[0];
        circle.m_radius = piece.radius;
        def.shape = &circle;
        break;
      case ShapePiece::Segment:
        edge.SetTwoSided(pts[0], pts[1]);
        def.shape = &edge;
        break;
    }
    def.density = c.density_;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    // CreateFixture copies the shape, so the local shape objects may end with this pass of the
    // loop.
    c.fixtures_.push_back(body->CreateFixture(&def));
  }
}

void Physics2D::SyncJoint(HingeJoint2D& j) {
  Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
  Rigidbody2D* connected = j.connectedBody_.get();
  b2Body* bodyB = own ? own->body_ : nullptr;
  b2Body* bodyA = connected ? connected->body_ : ground_;
  // A connected rigidbody without a body yet, or a hinge whose object has none, leaves no joint;
  // the next Sync tries again. Box2D does not allow a joint between a body and itself.
  if (!bodyA || !bodyB || bodyA == bodyB) {
    if (j.joint_) world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    return;
  }
  // The body pointers are compared as well as dirty_, so a joint is also rebuilt when a rigidbody
  // was added, removed or connected in another way.
  if (j.joint_ && !j.dirty_ && j.builtA_ == bodyA && j.builtB_ == bodyB) return;
  if (j.joint_) world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;

  const b2Vec2 worldAnchor = ToB2(j.transform().TransformPoint(Vec3(j.anchor_)).xy());
  b2RevoluteJointDef def;
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  def.localAnchorB = bodyB->GetLocalPoint(worldAnchor);
  if (j.autoConfigureConnectedAnchor) {
    // Both local anchors come from the same world point, so the new joint starts without pulling
    // the bodies. The result is also written back in the connected object's space, where
    // connectedAnchor() can read it.
    def.localAnchorA = bodyA->GetLocalPoint(worldAnchor);
    j.connectedAnchor_ =
        connected ? connected->transform().InverseTransformPoint(Vec3(FromB2(worldAnchor))).xy()
                  : FromB2(worldAnchor);
  } else {
    // Goes through the transform, which includes scale, and only then into body space, which has
    // none. Without a connected body the value is already a world point.
    const Vec2 w = connected ? connected->transform().TransformPoint(Vec3(j.connectedAnchor_)).xy()
                             : j.connectedAnchor_;
    def.localAnchorA = bodyA->GetLocalPoint(ToB2(w));
  }
  // Makes the current pose the zero angle. With A at 10 and B at 40 degrees the reference is 30,
  // so the joint reads 0 now and 15 once B reaches 55. A rebuild in mid-swing therefore moves the
  // zero, and the limits with it.
  def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
  def.enableLimit = j.useLimits_;
  def.lowerAngle = std::min(j.limits_.min, j.limits_.max) * Mathf::kDeg2Rad;
  def.upperAngle = std::max(j.limits_.min, j.limits_.max) * Mathf::kDeg2Rad;
  def.enableMotor = j.useMotor_;
  def.motorSpeed = j.motor_.motorSpeed * Mathf::kDeg2Rad;
  def.maxMotorTorque = j.motor_.maxMotorTorque;
  def.collideConnected = j.enableCollision;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&j);
  j.joint_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&def));
  j.builtA_ = bodyA;
  j.builtB_ = bodyB;
  j.dirty_ = false;
}

// ---- the step ---------------------------------------------------------------------------

void Physics2D::BeforeStep(float dt) {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b) continue;
    if (rb->moving_) {
      rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
      // A requested move becomes the velocity that covers the distance in one step, so contacts
      // still act along the way: 0.5 units at a dt of 0.02 gives 25 units per second. AfterStep
      // puts the saved velocity back.
      b->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(b->GetPosition())) / dt));
      b->SetAwake(true);
    }
    if (rb->rotating_) {
      rb->savedAngular_ = b->GetAngularVelocity();
      // The difference is taken in degrees, the unit of rotateTarget_, and turned into radians per
      // second for Box2D.
      const float delta = Mathf::DeltaAngle(b->GetAngle() * Mathf::kRad2Deg, rb->rotateTarget_);
      b->SetAngularVelocity(delta * Mathf::kDeg2Rad / dt);
      b->SetAwake(true);
    }
    // Comes after the move above, so a frozen axis stays still even when a move was requested
    // along it.
    if (rb->constraints_ & kFreezePosition) {
      rb->frozenPosition_ = FromB2(b->GetPosition());
      b2Vec2 v = b->GetLinearVelocity();
      if (rb->constraints_ & kFreezePositionX) v.x = 0;
      if (rb->constraints_ & kFreezePositionY) v.y = 0;
      b->SetLinearVelocity(v);
    }
  }
}

void Physics2D::AfterStep() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() == b2_staticBody) continue;
    if (rb->moving_) {
      b->SetLinearVelocity(ToB2(rb->savedVelocity_));
      rb->moving_ = false;
    }
    if (rb->rotating_) {
      b->SetAngularVelocity(rb->savedAngular_);
      rb->rotating_ = false;
    }
    // Contacts can push a frozen axis during the step, so its position and velocity are reset
    // afterwards. The transform of the body is set only if the position really differs.
    if (rb->constraints_ & kFreezePosition) {
      b2Vec2 p = b->GetPosition();
      b2Vec2 v = b->GetLinearVelocity();
      if (rb->constraints_ & kFreezePositionX) p.x = rb->frozenPosition_.x, v.x = 0;
      if (rb->constraints_ & kFreezePositionY) p.y = rb->frozenPosition_.y, v.y = 0;
      if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
      b->SetLinearVelocity(v);
    }
    // A sleeping or disabled body has not moved, so its transform is left alone and its version
    // does not change.
    if (!b->IsAwake() || !b->IsEnabled()) continue;
    Transform& t = rb->transform();
    const b2Vec2 p = b->GetPosition();
    // Keeps the object's z, since Box2D knows only x and y.
    t.SetPosition({p.x, p.y, t.position().z});
    t.SetRotation(b->GetAngle() * Mathf::kRad2Deg);
    // Recording the versions after the write keeps the next Sync from taking this step's own
    // result for an outside move. The attached colliders are included because their world poses
    // follow the rigidbody.
    rb->syncedVersion_ = t.version();
    for (Collider2D* c : rb->colliders_) c->syncedVersion_ = c->transform().version();
  }
}

// ---- settling a woken scene --------------------------------------------------------------

void Physics2D::SceneWoke() {
  settlePending_ = true;
  wokeAtFrame_ = runtime_.time.frameCount;
  wokeAtStep_ = runtime_.time.fixedStepCount;
}

void Physics2D::SettleAfterWake() {
  // At the end of the scene's first frame: its Starts have placed what they place, and the
  // next thing to touch the bodies is the first step. A scene woken within a frame (an
  // asynchronous load) has its first frame still to come.
  if (!settlePending_ || runtime_.time.frameCount <= wokeAtFrame_) return;
  settlePending_ = false;
  // A step came first (a frame long enough for one): the contacts are made already.
  if (!settleOnLoad_ || runtime_.time.fixedStepCount != wokeAtStep_) return;
  Settle();
}

void Physics2D::Settle() {
  if (stepping_ || world_->IsLocked()) return;
  Sync();
  // A zero-length step finds the new pairs and their contacts, and solves and moves nothing.
  // Forces given before it stay for the first real step.
  const bool clearForces = world_->GetAutoClearForces();
  world_->SetAutoClearForces(false);
  // stepping_ turns any Sync called from a callback into a no-op, and settling_ makes Listener
  // queue the begins instead of passing them on.
  stepping_ = settling_ = true;
  world_->Step(0, 8, 3);
  stepping_ = settling_ = false;
  world_->SetAutoClearForces(clearForces);
}

void Physics2D::SendSettledBegins() {
  // Told where the step would have found them, just before it solves: the bodies' velocities
  // and the contact points are those of that moment, as they would have been.
  const std::vector<b2Contact*> begun = std::move(settledBegins_);
  // The list must be empty before the real step, because EndContact searches it first and would
  // swallow the end of a contact that has now been reported.
  settledBegins_.clear();
  for (b2Contact* contact : begun)
    if (contact->IsTouching()) contacts_->Begin(*contact);
}

void Physics2D::Step(float dt) {
  // A step without time would make BeforeStep divide by zero.
  if (dt <= 0) return;
  Sync();
  BeforeStep(dt);
  // Comes after Sync, which may destroy fixtures and so take their contacts out of the list, and
  // before the world step, which could end contacts that were never reported.
  if (!settledBegins_.empty()) SendSettledBegins();
  stepping_ = true;
  world_->Step(dt, 8, 3);
  stepping_ = false;
  AfterStep();
  // Needs the poses the step has just produced, and has to run before Dispatch so that its
  // triggers go out with the contacts of the same step.
  KinematicSensorPass();
  contacts_->Dispatch();
}

void Physics2D::ForgetContacts(Collider2D& c) {
  ForgetKinematicPairs(c);
  contacts_->Forget(c);
}
bool Physics2D::Touching(const Collider2D& a, const Collider2D& b) const {
  return contacts_->Touching(a, b);
}

// ---- queries ----------------------------------------------------------------------------

namespace {

bool InMask(const Collider2D& c, std::uint32_t mask) {
  const int layer = c.object().layer();
  // A layer outside the range matches no mask, unlike in ShouldCollide, where it is clamped.
  return layer >= 0 && layer < kLayerCount && (mask & (1u << layer));
}

struct ClosestRay : b2RayCastCallback {
  std::uint32_t mask;
  RaycastHit2D hit;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    Collider2D* c = ColliderOf(f);
    // Returning -1 makes Box2D skip this fixture and carry on with the ray at its present length.
    if (!c || !InMask(*c, mask)) return -1;
    hit.collider = c;
    hit.point = FromB2(point);
    hit.normal = FromB2(normal);
    hit.fraction = fraction;
    // Cuts the ray off at this hit, so later reports can only be nearer ones and the last one
    // stored is the closest.
    return fraction;
  }
};

template <class Test>
struct Collect : b2QueryCallback {
  Collect(std::uint32_t m, Test t) : mask(m), test(t) {}
  std::uint32_t mask;
  Test test;
  std::vector<Collider2D*> found;
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = ColliderOf(f);
    // A collider with several fixtures is listed once. The exact test comes last because it costs
    // the most.
    if (c && InMask(*c, mask) && std::find(found.begin(), found.end(), c) == found.end() &&
        test(*f))
      found.push_back(c);
    return true;
  }
};

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                std::uint32_t layerMask) {
  // Brings transforms changed since the last step into Box2D first, so the query sees them.
  Sync();
  const Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0 || distance <= 0) return {};
  ClosestRay cb;
  cb.mask = layerMask;
  world_->RayCast(&cb, ToB2(origin), ToB2(origin + dir * distance));
  // The ray has length distance, so a fraction of 0.25 on a ray of 8 means a hit at 2.
  if (cb.hit.collider) cb.hit.distance = cb.hit.fraction * distance;
  return cb.hit;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, std::uint32_t layerMask) {
  Sync();
  const b2Vec2 p = ToB2(point);
  auto test = [p](b2Fixture& f) { return f.TestPoint(p); };
  Collect<decltype(test)> cb(layerMask, test);
  b2AABB box;
  // A tiny box around the point picks the candidates and TestPoint decides. Box2D's edge shapes
  // contain no points, so segment pieces are never found this way.
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  world_->QueryAABB(&cb, box);
  return cb.found;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  // Gives the first collider the tree query reports, which need not be the nearest or the topmost.
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius,
                                                     std::uint32_t layerMask) {
  Sync();
  b2CircleShape circle;
  circle.m_radius = std::max(radius, 0.0f);
  b2Transform at;
  at.Set(ToB2(center), 0);
  // The box query also returns fixtures near the corners that the circle does not reach, so each
  // child shape is tested against the circle itself.
  auto test = [&](b2Fixture& f) {
    for (int32 child = 0; child < f.GetShape()->GetChildCount(); ++child)
      if (b2TestOverlap(&circle, 0, f.GetShape(), child, at, f.GetBody()->GetTransform()))
        return true;
    return false;
  };
  Collect<decltype(test)> cb(layerMask, test);
  b2AABB box;
  box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
  box.upperBound = ToB2(center) + b2Vec2(radius, radius);
  world_->QueryAABB(&cb, box);
  return cb.found;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask) {
  auto all = OverlapCircleAll(center, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
