/*
 * Finds the trigger overlaps of kinematic bodies with static or other kinematic bodies, which
 * Box2D makes no contacts for. KinematicSensorPass runs after each step, gathers the collider
 * pairs that overlap now and compares them with sensorPairs_ from the pass before. Pairs that are
 * new or gone are reported to the contact tracker, which Step tells to dispatch right afterwards.
 */
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Puts the smaller id in the upper half, so both orders give one key: ids 7 and 3 give (3 << 32) |
// 7 either way.
std::uint64_t PairKey(const Collider2D& a, const Collider2D& b) {
  std::uint64_t x = a.colliderId(), y = b.colliderId();
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
}

/// Every fixture whose box overlaps one child of a kinematic fixture.
struct Nearby : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

bool Overlap(b2Fixture* f, int32 fc, b2Fixture* g) {
  for (int32 gc = 0; gc < g->GetShape()->GetChildCount(); ++gc)
    if (b2TestOverlap(f->GetShape(), fc, g->GetShape(), gc, f->GetBody()->GetTransform(),
                      g->GetBody()->GetTransform()))
      return true;
  return false;
}

}  // namespace

void Physics2D::KinematicSensorPass() {
  std::map<std::uint64_t, SensorPair> now;
  Nearby nearby;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    // A disabled body has no broad-phase proxies, so GetAABB below must not be called for its
    // fixtures.
    if (!body || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    for (Collider2D* c : rb->colliders_) {
      for (b2Fixture* f : c->fixtures_) {
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
          nearby.found.clear();
          world_->QueryAABB(&nearby, f->GetAABB(child));
          for (b2Fixture* g : nearby.found) {
            b2Body* other = g->GetBody();
            // Box2D itself reports anything with a dynamic body in it.
            if (other == body || other->GetType() == b2_dynamicBody || !other->IsEnabled())
              continue;
            if (!f->IsSensor() && !g->IsSensor()) continue;
            Collider2D* oc = ColliderOf(g);
            if (!oc || oc == c || !ShouldCollide(*c, *oc)) continue;
            const std::uint64_t key = PairKey(*c, *oc);
            // The key check makes several fixtures of the same two colliders, or two kinematic
            // bodies finding each other, count as one pair. The box query gives only candidates,
            // so the shapes are tested exactly.
            if (now.contains(key) || !Overlap(f, child, g)) continue;
            now[key] = {c, oc};
          }
        }
      }
    }
  }
  for (auto& [key, pair] : now)
    if (!sensorPairs_.contains(key)) contacts_->BeginTrigger(*pair.a, *pair.b);
  for (auto& [key, pair] : sensorPairs_)
    if (!now.contains(key)) contacts_->EndTrigger(*pair.a, *pair.b);
  sensorPairs_ = std::move(now);
}

// Drops the collider's pairs without reporting an end, so the next pass holds no pointer to it.
void Physics2D::ForgetKinematicPairs(const Collider2D& c) {
  std::erase_if(sensorPairs_,
                [&](const auto& kv) { return kv.second.a == &c || kv.second.b == &c; });
}

}  // namespace engine
