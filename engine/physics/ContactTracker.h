#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

class b2Contact;

namespace engine {

class Collider2D;
class World;

/// Which collider pairs touch, counted over their fixtures. Box2D's begin and end callbacks
/// only count here; after the step, Dispatch compares each pair with what behaviours were last
/// told and sends Enter, Stay or Exit. A pair whose fixtures were rebuilt and touch again
/// within one step therefore sends nothing but its Stay.
class ContactTracker {
 public:
  explicit ContactTracker(World& world) : world_(world) {}

  void Begin(b2Contact& contact);
  void End(b2Contact& contact);
  /// A trigger overlap Box2D does not report (found by the bridge itself).
  void BeginTrigger(Collider2D& a, Collider2D& b);
  void EndTrigger(Collider2D& a, Collider2D& b);

  /// After a step: Enter and Exit for pairs that changed, then Stay for pairs that go on.
  void Dispatch();
  /// Drops every pair of a collider that is going away, sending the exits still owed.
  void Forget(const Collider2D& c);
  bool Touching(const Collider2D& a, const Collider2D& b) const;
  std::size_t pairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    std::uint64_t key = 0;  // kept: a dead pair's colliders may be gone
    int count = 0;
    bool told = false;     // behaviours were told the pair touches
    bool entered = false;  // began since the last dispatch
    bool trigger = false;
    bool changed = false;
    bool dead = false;
    bool fresh = false;  // entered in this dispatch: its first Stay comes next step
    Collision2D enter;   // seen from a, captured when the contact began
  };
  enum class Kind { Enter, Stay, Exit };

  static Pair MakePair(Collider2D* a, Collider2D* b, std::uint64_t key);
  static std::uint64_t Key(const Collider2D& a, const Collider2D& b);
  Pair* Find(const Collider2D& a, const Collider2D& b);
  Pair& Open(Collider2D& a, Collider2D& b, std::uint32_t& slot);
  void MarkChanged(Pair& p, std::uint32_t slot);
  void Resolve(Pair& p);
  void Send(Pair& p, Kind kind);
  void SendSide(Collider2D& self, Collider2D& other, const Collision2D* info, bool trigger,
                Kind kind);
  Collision2D Describe(Pair& p, bool current) const;
  void Compact();

  World& world_;
  std::vector<Pair> pairs_;
  std::unordered_map<std::uint64_t, std::uint32_t> index_;
  std::vector<std::uint32_t> changed_;
  int dispatching_ = 0;
};

}  // namespace engine
