/*
 * Owns the object tree through roots_ and each object's child list, looks objects up, drives the
 * Start and update hooks, and tears objects down. A behaviour that goes live joins the lists of
 * the hooks it has and, once, the start queue; RunList skips it until RunStarts has started it.
 * Destroy only queues, and FlushDestroyed does the teardown and then compacts the hook lists.
 * Hooks can change the world in the middle of most of these steps, so queues are checked again
 * before use and loops go by index.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

World::World(Runtime& runtime) : runtime_(&runtime) {}

World::~World() { DestroyAll(); }

// One kind per type, made on first request. It is boxed, so the returned reference does not depend
// on where kinds_ keeps its entries.
ComponentKind& World::KindOf(const std::type_info& type) {
  auto& kind = kinds_[&type];
  if (!kind) kind = std::make_unique<ComponentKind>(type);
  return *kind;
}

Object* World::CreateObject(std::string name, Object* parent) {
  auto object = std::make_unique<Object>(*this, std::move(name));
  Object* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  raw->RefreshActive();
  return raw;
}

std::vector<std::unique_ptr<Object>>& World::SiblingsOf(const Object& object) {
  return object.parent_ ? object.parent_->children_ : roots_;
}

// The object must be in its siblings' list. Ownership passes to the caller, so dropping the result
// destroys the object and its subtree.
std::unique_ptr<Object> World::TakeOut(Object& object) {
  auto& siblings = SiblingsOf(object);
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& p) { return p.get() == &object; });
  std::unique_ptr<Object> owned = std::move(*it);
  siblings.erase(it);
  return owned;
}

void World::Reparent(Object& object, Object* newParent) {
  // A child moved to the root stays wherever its old root lived (scene or survivors).
  const bool survivor = IsSurvivor(object);
  // Must come before parent_ changes, because SiblingsOf uses parent_ to pick the list to search.
  std::unique_ptr<Object> owned = TakeOut(object);
  object.parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(owned));
  } else {
    object.survivor_ = survivor;
    roots_.push_back(std::move(owned));
  }
  object.RefreshActive();
}

void World::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  if (object->parent_) {
    runtime_->log.Warning("DontDestroyOnLoad only works for root objects: \"" + object->name() +
                          "\"");
    return;
  }
  object->survivor_ = true;
}

// The flag counts only on the root, so a child shares the fate of the tree it is in now.
bool World::IsSurvivor(const Object& object) const {
  const Object* o = &object;
  while (o->parent_) o = o->parent_;
  return o->survivor_;
}

// ---- lookup ------------------------------------------------------------------------------

namespace {
// Depth first, parent before children. An inactive object ends the search of its whole branch, as
// nothing below it can be active.
const Object* FindActiveByName(const Object& o, std::string_view name) {
  if (!o.activeInHierarchy()) return nullptr;
  if (o.name() == name) return &o;
  for (auto& child : o.children())
    if (auto* found = FindActiveByName(*child, name)) return found;
  return nullptr;
}
}  // namespace

// A slash makes the name a path from a root: "/Menu" matches just a root called Menu, while "Menu"
// matches an active object at any depth. "Menu/Play" finds the root Menu and passes "Play" to
// Transform::Find; if that fails, the next root of the same name is tried.
Object* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    const auto slash = nameOrPath.find('/');
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (auto& root : roots_) {
      if (root->name() != rootName) continue;
      Transform* t = slash == std::string_view::npos
                         ? &root->transform()
                         : root->transform().Find(nameOrPath.substr(slash + 1));
      if (t && t->object().activeInHierarchy()) return &t->object();
    }
    return nullptr;
  }
  for (auto& root : roots_)
    if (auto* found = FindActiveByName(*root, nameOrPath)) return const_cast<Object*>(found);
  return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
  Object* found = nullptr;
  ForEachObject([&](const Object& o) {
    // The walk does not stop early, so the test on found keeps the first match.
    if (!found && o.activeInHierarchy() && o.CompareTag(tag)) found = const_cast<Object*>(&o);
  });
  return found;
}

std::vector<Object*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  ForEachObject([&](const Object& o) {
    if (o.activeInHierarchy() && o.CompareTag(tag)) out.push_back(const_cast<Object*>(&o));
  });
  return out;
}

// ---- passes ------------------------------------------------------------------------------

void World::OnBehaviourLive(Behaviour& b, bool live) {
  // The order must match the list indices, since k picks both the bit and the list.
  static constexpr std::uint8_t kBits[kListCount] = {kHookUpdate, kHookLateUpdate,
                                                     kHookFixedUpdate};
  for (int k = 0; k < kListCount; ++k) {
    if (!(b.hooks_ & kBits[k])) continue;
    if (live) {
      b.listSlot_[k] = static_cast<int>(lists_[k].size());
      lists_[k].push_back(&b);
    } else if (b.listSlot_[k] >= 0) {
      // The slot is emptied, not erased, so a RunList in progress keeps its place and the other
      // behaviours' listSlot_ values stay right. FlushDestroyed closes the gaps.
      lists_[k][b.listSlot_[k]] = nullptr;
      b.listSlot_[k] = -1;
      listsDirty_ = true;
    }
  }
  if (live && !b.started_ && !b.queuedForStart_) {
    b.queuedForStart_ = true;
    startQueue_.emplace_back(&b);
  }
}

void World::RunStarts() {
  // Starts may make new behaviours, which start in this same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i].get();
    if (!b) continue;
    b->queuedForStart_ = false;
    if (b->started_ || !b->live_) continue;  // disabled before its start: queued again on enable
    // Set before the call, so a Start that turns its behaviour off and on again does not queue it
    // a second time.
    b->started_ = true;
    Guard(*b, "Start", [b] { b->Start(); });
  }
  startQueue_.clear();
}

void World::RunList(int list, const char* hook, void (Behaviour::*call)()) {
  auto& behaviours = lists_[list];
  // Behaviours that become live during the pass wait for the next one.
  const std::size_t n = behaviours.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours[i];
    // Empty slots belong to behaviours that went off, perhaps earlier in this same pass. One that
    // is live but not started waits until RunStarts has reached it.
    if (b && b->started_) Guard(*b, hook, [b, call] { (b->*call)(); });
  }
}

void World::RunFixedUpdate() { RunList(kFixedList, "FixedUpdate", &Behaviour::FixedUpdate); }
void World::RunUpdate() { RunList(kUpdateList, "Update", &Behaviour::Update); }
void World::RunLateUpdate() { RunList(kLateList, "LateUpdate", &Behaviour::LateUpdate); }

void World::ReportException(const Component& where, const char* hook, const char* message) {
  runtime_->log.Exception(message,
                          std::string("in ") + hook + " of \"" + where.object().name() + "\"");
}

// ---- destruction -------------------------------------------------------------------------

void World::Destroy(Object* object, float delay) {
  if (!object || object->destroyed_) return;
  // The delay runs on scaled time, so it stands still while timeScale is 0. destroyRequested_ is
  // left alone here, so a later Destroy without delay still takes effect sooner.
  if (delay > 0) {
    delayed_.push_back({object, nullptr, runtime_->time.time + delay});
    return;
  }
  if (object->destroyRequested_) return;
  // Keeps repeated calls in one frame from queueing the object twice.
  object->destroyRequested_ = true;
  pendingObjects_.emplace_back(object);
}

void World::Destroy(Component* component, float delay) {
  if (!component || component->destroyed_) return;
  if (delay > 0) {
    delayed_.push_back({nullptr, component, runtime_->time.time + delay});
    return;
  }
  if (component->destroyRequested_) return;
  component->destroyRequested_ = true;
  pendingComponents_.emplace_back(component);
}

void World::TickDelayedDestroys() {
  if (delayed_.empty()) return;
  // The small slack absorbs rounding in the sums: at time 2.0 an entry due at 2.000005 fires now,
  // and one due at 2.00002 waits.
  const double now = runtime_->time.time + 1e-5;
  // Entries still waiting go to the front and due ones to the tail, both in the order they were
  // requested.
  auto due = std::stable_partition(delayed_.begin(), delayed_.end(),
                                   [now](const Delayed& d) { return d.due > now; });
  std::vector<Delayed> fire(std::make_move_iterator(due), std::make_move_iterator(delayed_.end()));
  delayed_.erase(due, delayed_.end());
  for (auto& d : fire) {
    // Without a delay this only adds to the pending lists; the teardown comes with the next
    // FlushDestroyed.
    if (d.object) Destroy(d.object.get());
    if (d.component) Destroy(d.component.get());
  }
}

// Runs the object's own components first, then its children. The size is read each turn, so
// components added by a hook are covered too.
void World::RunDestroyHooks(Object& object) {
  Scheduler& routines = runtime_->routines();
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->destroyed_) continue;
    // Set before the hook, so a hook that destroys its own component finds it already done and
    // does not run twice.
    c->destroyed_ = true;
    if (c->awoken_) Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
    if (c->isBehaviour_) {
      auto* b = static_cast<Behaviour*>(c);
      // Comes after OnDestroy, so routines and invokes started inside the hook are stopped as
      // well.
      routines.StopAll(b);
      routines.CancelInvokes(b);
    }
  }
  // Hooks may move or destroy children, which would upset a loop over children_ itself. The Refs
  // let the loop skip those already gone.
  std::vector<Ref<Object>> snapshot(object.children_.size());
  for (std::size_t i = 0; i < object.children_.size(); ++i) snapshot[i] = object.children_[i].get();
  for (auto& child : snapshot)
    if (child) RunDestroyHooks(*child);
}

// The order is mark, deactivate, run hooks, then leave the list. With eraseNow the object is freed
// before the call returns; otherwise it is just flagged and the caller must run EraseRemoved
// afterwards.
void World::DestroyObjectNow(Object& object, bool eraseNow) {
  if (object.destroyed_) return;
  // Deactivation and the destroy hooks can run game code, so this is tested after each of them
  // before the object is touched again.
  Ref<Object> alive(&object);
  // Mark the whole subtree first, so no hook can bring any of it back to life.
  ForEachObjectBelow(object, [](Object& o) { o.destroyed_ = true; });
  if (object.activeInHierarchy_) {
    object.activeInHierarchy_ = false;
    object.Deactivate();
  }
  if (!alive) return;
  RunDestroyHooks(object);
  if (!alive) return;
  if (eraseNow) {
    std::unique_ptr<Object> owned = TakeOut(object);
    owned.reset();
    return;
  }
  // Many objects going at once (a flush, a scene switch) leave their siblings' lists once each
  // instead of one erase apiece, which made big teardowns quadratic.
  object.removed_ = true;
  if (object.parent_)
    compactParents_.emplace_back(object.parent_);
  else
    compactRoots_ = true;
}

void World::EraseRemoved() {
  if (compactRoots_) {
    compactRoots_ = false;
    // Move the doomed out first: their destructors may look at the world's lists.
    std::vector<std::unique_ptr<Object>> doomed;
    for (auto& o : roots_)
      if (o->removed_) doomed.push_back(std::move(o));
    // Moving a unique_ptr out leaves null behind, so one pass closes all the gaps.
    std::erase(roots_, nullptr);
    doomed.clear();
  }
  // A parent is listed once per removed child; the later visits find nothing to do. It may itself
  // have been freed with the roots above, hence the test on each Ref.
  auto parents = std::move(compactParents_);
  compactParents_.clear();
  for (auto& parent : parents) {
    if (!parent) continue;
    std::vector<std::unique_ptr<Object>> doomed;
    for (auto& o : parent->children_)
      if (o->removed_) doomed.push_back(std::move(o));
    std::erase(parent->children_, nullptr);
    doomed.clear();
  }
}

void World::DestroyComponentNow(Component& component) {
  if (component.destroyed_) return;
  Ref<Component> alive(&component);
  // Going off the live lists comes first, so no hook list keeps a raw pointer to the component
  // after it is freed.
  if (component.live_) component.SetLive(false);
  if (!alive) return;
  component.destroyed_ = true;
  if (component.awoken_) Guard(component, "OnDestroy", [&component] { component.OnDestroy(); });
  if (!alive) return;
  if (component.isBehaviour_) {
    auto& b = static_cast<Behaviour&>(component);
    runtime_->routines().StopAll(&b);
    runtime_->routines().CancelInvokes(&b);
  }
  auto& list = component.object_->components_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it == list.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  list.erase(it);
  // Ends the lifetime before the destructor runs, so Refs already test empty while the component
  // is being taken apart.
  owned->EndLifetime();
}

void World::DestroyImmediate(Object* object) {
  if (object) DestroyObjectNow(*object, true);
}

void World::DestroyImmediate(Component* component) {
  if (component) DestroyComponentNow(*component);
}

// Must not be called from inside an update pass: compacting shortens the lists while RunList still
// counts to the old size.
void World::FlushDestroyed() {
  // OnDestroy hooks may destroy more; keep going until nothing is left.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // The list is moved out before it is walked, so requests made by hooks land in a fresh one and
    // are handled in the next round.
    auto components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& c : components)
      if (c) DestroyComponentNow(*c);
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (auto& o : objects)
      if (o) DestroyObjectNow(*o, false);
    EraseRemoved();
  }
  if (listsDirty_) {
    for (int k = 0; k < kListCount; ++k) {
      auto& list = lists_[k];
      std::erase(list, nullptr);
      // Slots shift when gaps close: with A, empty, C, the slot of C goes from 2 to 1. A stale
      // slot would make OnBehaviourLive empty the wrong entry.
      for (std::size_t i = 0; i < list.size(); ++i) list[i]->listSlot_[k] = static_cast<int>(i);
    }
    listsDirty_ = false;
  }
}

void World::DestroySceneObjects() {
  // Gathered up front, because teardown changes roots_. Roots that hooks create meanwhile are not
  // in this sweep.
  std::vector<Ref<Object>> doomed;
  for (auto& root : roots_)
    if (!root->survivor_) doomed.emplace_back(root.get());
  for (auto& o : doomed)
    if (o) DestroyObjectNow(*o, false);
  EraseRemoved();
}

// Survivors go too. The limit of eight passes ends the loop even if hooks keep making new objects.
void World::DestroyAll() {
  // OnDestroy hooks may make new objects; a few passes catch those, then the rest just goes.
  for (int pass = 0; pass < 8 && !roots_.empty(); ++pass) {
    std::vector<Ref<Object>> doomed;
    for (auto& root : roots_) doomed.emplace_back(root.get());
    for (auto& o : doomed)
      if (o) DestroyObjectNow(*o, false);
    EraseRemoved();
  }
  // Whatever is left is freed without passing through DestroyObjectNow. The queues and hook lists
  // are emptied after it, since the lists hold raw pointers to behaviours that are now gone.
  roots_.clear();
  pendingObjects_.clear();
  pendingComponents_.clear();
  delayed_.clear();
  startQueue_.clear();
  for (auto& list : lists_) list.clear();
}

}  // namespace engine
