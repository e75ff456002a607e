/*
 * Turns Box2D's contact callbacks into the Enter, Stay and Exit calls behaviours receive. Begin
 * and End adjust a count per collider pair and list the pair's slot as changed; Dispatch then
 * settles the listed pairs and sends Stay to those that go on. A pair that ends is only marked
 * dead, and Compact removes it later, because slots must not move while handlers run or while
 * changed slots are still listed.
 */
#include "engine/physics/ContactTracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_detail::FromB2;

namespace {

// The fixture's user data holds its collider's address; zero reads as null, which Begin and End
// ignore.
Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// A collider without a rigidbody is static, so it counts as standing still.
Vec2 BodyVelocity(const Collider2D& c) {
  const Rigidbody2D* rb = c.attachedRigidbody();
  return rb ? rb->velocity() : Vec2{};
}

/// The same collision seen from the other side.
Collision2D Flip(const Collision2D& c) {
  Collision2D f = c;
  std::swap(f.collider, f.otherCollider);
  std::swap(f.rigidbody, f.otherRigidbody);
  f.gameObject = f.collider ? &f.collider->object() : nullptr;
  // Normals and relative velocity are both measured from one side, so they change sign when the
  // sides swap.
  for (int i = 0; i < f.contactCount; ++i) f.contacts[i].normal = -f.contacts[i].normal;
  f.relativeVelocity = -f.relativeVelocity;
  return f;
}

/// Fills the contact points of `out` (seen from `self`) from a touching Box2D contact.
void FillPoints(Collision2D& out, b2Contact& contact, const Collider2D& self) {
  b2WorldManifold wm;
  contact.GetWorldManifold(&wm);
  // Box2D's normal points from fixture A to fixture B; ours points towards `self`.
  const bool selfIsA = ColliderOf(contact.GetFixtureA()) == &self;
  const Vec2 normal = selfIsA ? -FromB2(wm.normal) : FromB2(wm.normal);
  // Box2D gives at most two points per manifold.
  out.contactCount = contact.GetManifold()->pointCount;
  for (int i = 0; i < out.contactCount; ++i)
    out.contacts[i] = {FromB2(wm.points[i]), normal, wm.separations[i]};
}

Collision2D Basic(Collider2D& self, Collider2D& other) {
  Collision2D c;
  c.collider = &other;
  c.otherCollider = &self;
  c.rigidbody = other.attachedRigidbody();
  c.otherRigidbody = self.attachedRigidbody();
  c.gameObject = &other.object();
  // The other's motion as seen from self: self moving at (3, 0) towards a resting collider gives
  // (-3, 0).
  c.relativeVelocity = BodyVelocity(other) - BodyVelocity(self);
  return c;
}

// Colliders are behaviours too but switch receivesContacts off, so an object holding nothing else
// that listens has no receivers and Send can skip it.
bool HasReceivers(const Object& o) {
  for (auto& comp : o.components())
    if (comp->isBehaviour() && comp->live() &&
        static_cast<const Behaviour*>(comp.get())->receivesContacts())
      return true;
  return false;
}

}  // namespace

ContactTracker::Pair ContactTracker::MakePair(Collider2D* a, Collider2D* b, std::uint64_t key) {
  Pair p;
  p.a = a;
  p.b = b;
  p.key = key;
  return p;
}

std::uint64_t ContactTracker::Key(const Collider2D& a, const Collider2D& b) {
  std::uint64_t x = a.colliderId(), y = b.colliderId();
  // Ordering the ids gives both argument orders one key: ids 7 and 3 always yield 3 in the high
  // half and 7 in the low.
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
}

ContactTracker::Pair* ContactTracker::Find(const Collider2D& a, const Collider2D& b) {
  auto it = index_.find(Key(a, b));
  if (it == index_.end()) return nullptr;
  Pair& p = pairs_[it->second];
  return p.dead ? nullptr : &p;
}

bool ContactTracker::Touching(const Collider2D& a, const Collider2D& b) const {
  auto it = index_.find(Key(a, b));
  return it != index_.end() && !pairs_[it->second].dead && pairs_[it->second].count > 0;
}

ContactTracker::Pair& ContactTracker::Open(Collider2D& a, Collider2D& b, std::uint32_t& slot) {
  const std::uint64_t key = Key(a, b);
  auto it = index_.find(key);
  if (it != index_.end() && pairs_[it->second].dead) {
    // A pair dropped this step comes back: start it afresh in its old slot.
    pairs_[it->second] = MakePair(&a, &b, key);
  } else if (it == index_.end()) {
    it = index_.emplace(key, static_cast<std::uint32_t>(pairs_.size())).first;
    pairs_.push_back(MakePair(&a, &b, key));
  }
  slot = it->second;
  return pairs_[slot];
}

void ContactTracker::MarkChanged(Pair& p, std::uint32_t slot) {
  // The flag keeps a pair from being listed again for each further fixture contact.
  if (!p.changed) {
    p.changed = true;
    changed_.push_back(slot);
  }
}

void ContactTracker::Begin(b2Contact& contact) {
  Collider2D* a = ColliderOf(contact.GetFixtureA());
  Collider2D* b = ColliderOf(contact.GetFixtureB());
  if (!a || !b) return;
  std::uint32_t slot = 0;
  Pair& p = Open(*a, *b, slot);
  // Only the first contact of a pair not yet reported is captured. If a reported pair's fixtures
  // are rebuilt, its count goes 1, 0, 1 while told stays true, so no new Enter arises.
  if (p.count++ == 0 && !p.told) {
    p.entered = true;
    p.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    p.enter = Basic(*p.a, *p.b);
    // The points are copied now because the Box2D contact may be gone by the time Dispatch runs.
    // Triggers have no contact points to copy.
    if (!p.trigger) FillPoints(p.enter, contact, *p.a);
  }
  MarkChanged(p, slot);
}

void ContactTracker::BeginTrigger(Collider2D& a, Collider2D& b) {
  std::uint32_t slot = 0;
  Pair& p = Open(a, b, slot);
  if (p.count++ == 0 && !p.told) {
    p.entered = true;
    p.trigger = true;
    p.enter = Basic(*p.a, *p.b);
  }
  MarkChanged(p, slot);
}

void ContactTracker::EndTrigger(Collider2D& a, Collider2D& b) {
  auto it = index_.find(Key(a, b));
  if (it == index_.end()) return;
  Pair& p = pairs_[it->second];
  // A dead pair or a zero count has nothing left to end; the test keeps the count from going
  // negative.
  if (p.dead || p.count == 0) return;
  --p.count;
  MarkChanged(p, it->second);
}

void ContactTracker::End(b2Contact& contact) {
  Collider2D* a = ColliderOf(contact.GetFixtureA());
  Collider2D* b = ColliderOf(contact.GetFixtureB());
  if (!a || !b) return;
  auto it = index_.find(Key(*a, *b));
  if (it == index_.end()) return;
  Pair& p = pairs_[it->second];
  if (p.dead || p.count == 0) return;
  --p.count;
  if (!p.changed) {
    p.changed = true;
    changed_.push_back(it->second);
  }
}

// Describes the pair from a's side as it is now. Contact points are added only when `current` is
// set; an Exit has none, since the contact is over.
Collision2D ContactTracker::Describe(Pair& p, bool current) const {
  Collision2D c = Basic(*p.a, *p.b);
  if (!current || !p.a->body_) return c;
  for (b2ContactEdge* e = p.a->body_->GetContactList(); e; e = e->next) {
    b2Contact& k = *e->contact;
    if (!k.IsTouching()) continue;
    const Collider2D* ca = ColliderOf(k.GetFixtureA());
    const Collider2D* cb = ColliderOf(k.GetFixtureB());
    if ((ca == p.a && cb == p.b) || (ca == p.b && cb == p.a)) {
      FillPoints(c, k, *p.a);
      // One touching fixture pair is enough: with compound shapes, the points come from the first
      // one found.
      break;
    }
  }
  return c;
}

void ContactTracker::SendSide(Collider2D& self, Collider2D& other, const Collision2D* info,
                              bool trigger, Kind kind) {
  auto deliver = [&](Object& o) {
    // By index: a handler may add components to the object it is told about.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
      Component* comp = o.components()[i].get();
      if (!comp->isBehaviour() || !comp->live()) continue;
      auto* b = static_cast<Behaviour*>(comp);
      if (trigger) {
        switch (kind) {
          case Kind::Enter:
            world_.Guard(*b, "OnTriggerEnter2D", [&] { b->OnTriggerEnter2D(other); });
            break;
          case Kind::Stay:
            world_.Guard(*b, "OnTriggerStay2D", [&] { b->OnTriggerStay2D(other); });
            break;
          case Kind::Exit:
            world_.Guard(*b, "OnTriggerExit2D", [&] { b->OnTriggerExit2D(other); });
            break;
        }
      } else {
        switch (kind) {
          case Kind::Enter:
            world_.Guard(*b, "OnCollisionEnter2D", [&] { b->OnCollisionEnter2D(*info); });
            break;
          case Kind::Stay:
            world_.Guard(*b, "OnCollisionStay2D", [&] { b->OnCollisionStay2D(*info); });
            break;
          case Kind::Exit:
            world_.Guard(*b, "OnCollisionExit2D", [&] { b->OnCollisionExit2D(*info); });
            break;
        }
      }
    }
  };
  Object& own = self.object();
  deliver(own);
  // A collider on a child object also reports to the object carrying its rigidbody; the address
  // test avoids telling the same object twice.
  if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->object() != &own)
    deliver(rb->object());
}

// Tells both sides of a pair, but looks for listeners first, so that pairs nobody listens to cost
// no contact search.
void ContactTracker::Send(Pair& p, Kind kind) {
  auto wants = [](const Collider2D& c) {
    if (HasReceivers(c.object())) return true;
    const Rigidbody2D* rb = c.attachedRigidbody();
    return rb && &rb->object() != &c.object() && HasReceivers(rb->object());
  };
  // Copies: a handler may drop this pair (and move the pair list) while we send.
  Collider2D* a = p.a;
  Collider2D* b = p.b;
  const bool trigger = p.trigger;
  const bool wantA = wants(*a), wantB = wants(*b);
  if (!wantA && !wantB) return;
  if (trigger) {
    if (wantA) SendSide(*a, *b, nullptr, true, kind);
    if (wantB && b->live()) SendSide(*b, *a, nullptr, true, kind);
    return;
  }
  // Enter uses the data captured when contact began, Stay looks up the current points, and Exit
  // goes without points.
  const Collision2D fromA = kind == Kind::Enter ? p.enter : Describe(p, kind == Kind::Stay);
  if (wantA) SendSide(*a, *b, &fromA, false, kind);
  if (wantB) {
    const Collision2D fromB = Flip(fromA);
    SendSide(*b, *a, &fromB, false, kind);
  }
}

// Compares what behaviours were last told with the current count. A pair that was told and still
// touches needs nothing here, as Dispatch sends its Stay.
void ContactTracker::Resolve(Pair& p) {
  const bool was = p.told;
  const bool now = p.count > 0;
  const bool entered = p.entered;
  p.changed = false;
  p.entered = false;
  if (!was && now) {
    // Set before sending, so that if a handler removes one of the colliders, Forget knows an Exit
    // is owed.
    p.told = true;
    p.fresh = true;
    Send(p, Kind::Enter);
  } else if (was && !now) {
    p.told = false;
    // Marked dead before sending, so a Forget from inside a handler skips the pair and sends no
    // second Exit.
    p.dead = true;
    Send(p, Kind::Exit);
  } else if (!was && !now) {
    p.dead = true;
    if (entered) {
      // Touched and parted within one step: both are owed.
      Send(p, Kind::Enter);
      Send(p, Kind::Exit);
    }
  }
}

void ContactTracker::Dispatch() {
  // A counter rather than a flag, so a nested Dispatch leaves compaction to the outermost one.
  ++dispatching_;
  // Index loops throughout: handlers may end pairs (Forget) while we go.
  for (std::size_t i = 0; i < changed_.size(); ++i) {
    const std::uint32_t slot = changed_[i];
    // A slot can be listed twice, when its pair was dropped and reopened before this pass. The
    // first visit clears `changed`, and the second is skipped.
    if (slot < pairs_.size() && !pairs_[slot].dead && pairs_[slot].changed) {
      Resolve(pairs_[slot]);
    }
  }
  changed_.clear();
  // The length is fixed beforehand, so pairs that handlers open during this pass wait for a later
  // dispatch.
  const std::size_t n = pairs_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Pair& p = pairs_[i];
    if (p.dead || !p.told) continue;
    if (p.fresh) {
      p.fresh = false;
      continue;
    }
    if (p.count > 0) Send(p, Kind::Stay);
  }
  --dispatching_;
  if (dispatching_ == 0) Compact();
}

void ContactTracker::Forget(const Collider2D& c) {
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (p.dead || (p.a != &c && p.b != &c)) continue;
    p.dead = true;
    // A pair whose Enter was never sent is dropped silently, so behaviours see no Exit without an
    // Enter.
    if (p.told) {
      p.told = false;
      Send(p, Kind::Exit);
    }
  }
  // Otherwise the dead pairs stay until the outermost Dispatch compacts them.
  if (dispatching_ == 0 && changed_.empty()) Compact();
}

void ContactTracker::Compact() {
  // Listed slots would point at the wrong pairs after a move.
  if (!changed_.empty()) return;
  for (std::size_t i = 0; i < pairs_.size();) {
    if (!pairs_[i].dead) {
      ++i;
      continue;
    }
    index_.erase(pairs_[i].key);
    if (i + 1 != pairs_.size()) {
      // Fills the hole with the last pair and updates its index. From [dead A, B, C], C moves to
      // slot 0; i stays put, because the moved pair may be dead as well.
      pairs_[i] = pairs_.back();
      index_[pairs_[i].key] = static_cast<std::uint32_t>(i);
    }
    pairs_.pop_back();
  }
}

}  // namespace engine
